/*
 * Computes the corrected weight of one element and writes the log lines for bad input to a draw.
 * CorrectedWeight gets its exponent from BoundedPowExponent, so the power stays finite however
 * long a run lasts.
 */
#include "match/random_weight.h"

#include "core/game_logger.h"

#include <cmath>
#include <fmt/format.h>

namespace match {

float FloorAt(float value, float floor) {
    return value > floor ? value : floor;
}

int BoundedPowExponent(float pow_koef, int attempts) {
    const double magnitude = std::fabs(static_cast<double>(pow_koef));
    // The negated test also sends a NaN koef this way, ahead of the logarithm below.
    if (!(magnitude > 1.0)) {
        return attempts;
    }
    // For a koef of 1.5 the bound is 170, so 200 attempts give 170 and 5 stay 5.
    const double bound = std::floor(std::log(MAX_POW_FACTOR) / std::log(magnitude));
    return bound < static_cast<double>(attempts) ? static_cast<int>(bound) : attempts;
}

float CorrectedWeight(float target, float deviation, float alpha, float pow_koef, int attempts) {
    const int exponent = BoundedPowExponent(pow_koef, attempts);
    const auto factor = static_cast<float>(std::pow(static_cast<double>(pow_koef), static_cast<double>(exponent)));
    const float correction = 1.0f - alpha * deviation * factor;
    return FloorAt(target * FloorAt(correction, MIN_WEIGHT), MIN_WEIGHT);
}

void ReportNonFiniteChance(float value) {
    core::GameLogger::warning(fmt::format(
        "[RandomAlgorithm] chance {} is not a finite number; the base chances must sum to more than 0", value));
}

void ReportNoElements() {
    core::GameLogger::error("[RandomAlgorithm] there are no elements to choose from");
}

} // namespace match
