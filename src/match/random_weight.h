#pragma once

namespace match {

// The arithmetic of one corrected draw, kept out of the templates so it is compiled, logged and tested once.

// Floor of every corrected weight: an element keeps at least this share of its target, and any element, even
// one with base chance 0, at least this weight.
inline constexpr float MIN_WEIGHT = 0.001f;

// The run-length power never exceeds this. A plain power of 1.5 overflows a float after about 220 draws with the
// same sign of deviation, and one infinite weight turns every normalised weight into NaN. Once the power is this
// large the under-drawn elements outweigh the rest by so much that capping it leaves the choice as it was, and the
// cap leaves room for the products and sums that follow.
inline constexpr double MAX_POW_FACTOR = 1e30;

// value when it is above floor, else floor; a weight that is not a number takes the floor.
float FloorAt(float value, float floor);

// The exponent used for pow_koef ^ attempts: attempts itself, bounded so that |pow_koef| ^ exponent stays within
// MAX_POW_FACTOR. A koef of magnitude 1 or less never grows and is not bounded.
int BoundedPowExponent(float pow_koef, int attempts);

// max(target * max(1 - alpha * deviation * pow_koef ^ attempts, MIN_WEIGHT), MIN_WEIGHT), all in float, with the
// exponent bounded by BoundedPowExponent.
float CorrectedWeight(float target, float deviation, float alpha, float pow_koef, int attempts);

// The log line for a chance that was stored although it is not a finite number.
void ReportNonFiniteChance(float value);

// The log line for a draw from an empty list.
void ReportNoElements();

} // namespace match
