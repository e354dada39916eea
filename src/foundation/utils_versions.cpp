/*
 * Turns dotted version texts into single weighted integers and decides whether the application is
 * new enough. GetIntVersion weighs the parts from the right and throws on a bad one, while
 * ConvertVersion reads at most three from the left, logs what is wrong and returns what it has so
 * far. CheckValidVersion compares two ConvertVersion results and keeps the last accepted text in a
 * static, which later calls consult first until ForgetValidVersion clears it.
 */
#include "foundation/utils_versions.h"

#include "engine/engine.h"
#include "foundation/engine_log.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace foundation::Utils {

namespace {

// Empty parts are kept, so "1..2" gives three parts and an empty text gives one; ParsePart then
// reports them. The parts are views into the text, which must outlive them.
std::vector<std::string_view> SplitDots(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

// An empty error means success; otherwise the value is 0 and must not be used.
struct PartResult {
    std::int32_t value = 0;
    std::string error;
};

// A whole 32-bit number, blanks around it and a sign allowed.
PartResult ParsePart(std::string_view part) {
    constexpr std::string_view SPACE = " \t\r\n";
    const auto first = part.find_first_not_of(SPACE);
    std::string_view digits = first == std::string_view::npos
                                  ? std::string_view()
                                  : part.substr(first, part.find_last_not_of(SPACE) - first + 1);
    // std::from_chars accepts a minus sign but no plus, so the plus is taken off here. A lone "+"
    // is left in place and fails as not a number.
    if (digits.size() > 1 && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Comparing the end catches trailing characters, as in "1a". For a number too long for 64 bits
    // from_chars still moves past its digits, so it gets through to the "too large" test below.
    if (digits.empty() || error == std::errc::invalid_argument || end != digits.data() + digits.size()) {
        return {0, fmt::format("\"{}\" is not a whole number", part)};
    }
    if (error == std::errc::result_out_of_range || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return {0, fmt::format("\"{}\" is too large", part)};
    }
    return {static_cast<std::int32_t>(value), {}};
}

std::optional<std::string>& ValidatedVersion() {
    static std::optional<std::string> version;
    return version;
}

} // namespace

std::int32_t GetIntVersion(std::string_view version) {
    const std::vector<std::string_view> parts = SplitDots(version);
    std::uint32_t sum = 0;
    std::uint32_t weight = 1;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        PartResult part = ParsePart(*it);
        if (!part.error.empty()) {
            throw std::invalid_argument(fmt::format("version \"{}\": {}", version, part.error));
        }
        sum += static_cast<std::uint32_t>(part.value) * weight;
        weight *= 1000u;
    }
    return static_cast<std::int32_t>(sum);
}

std::int64_t ConvertVersion(std::optional<std::string_view> ver) {
    if (!ver) {
        EngineLog::Error("[Utlis] Version Error Is Null");
        return 0;
    }
    const std::vector<std::string_view> parts = SplitDots(*ver);
    if (parts.size() >= 4) {
        EngineLog::Warning("[Utlis] Version Format Too Long");
    }
    // At least three, so that a short version weighs the same as one padded with zeros. "1.2" gets
    // the weights 1000000 and 1000, just as "1.2.0" does.
    const std::size_t weighted = std::max<std::size_t>(parts.size(), 3);
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < 3 && i < parts.size(); ++i) {
        PartResult part = ParsePart(parts[i]);
        std::int64_t weight = 1;
        // Raises 1000 to the power weighted - 1 - i. 1000^6 still fits in 64 bits and 1000^7 does
        // not, so a text of eight parts fails at its first part and gives 0.
        for (std::size_t k = 0; k + 1 + i < weighted && part.error.empty(); ++k) {
            if (__builtin_mul_overflow(weight, std::int64_t{1000}, &weight)) {
                part.error = "too many parts";
            }
        }
        std::int64_t term = 0;
        // The term first takes the product and then the new total. The sum itself changes only
        // after each check has passed, so an error returns the parts before it: "1.x.3" gives
        // 1000000.
        if (part.error.empty() && (__builtin_mul_overflow(std::int64_t{part.value}, weight, &term) ||
                                   __builtin_add_overflow(sum, term, &term))) {
            part.error = "the version number is too large";
        }
        if (!part.error.empty()) {
            EngineLog::Error("[Utlis] Version Error Format: " + part.error);
            return sum;
        }
        sum = term;
    }
    return sum;
}

bool CheckValidVersion(std::string_view ver, std::string_view app_version) {
    std::optional<std::string>& validated = ValidatedVersion();
    // The texts are compared, not the numbers: after "1.2" is accepted, "1.2.0" is converted and
    // compared again although it has the same value. Only the latest accepted text is kept.
    if (validated && *validated == ver) {
        return true;
    }
    if (ConvertVersion(app_version) < ConvertVersion(ver)) {
        return false;
    }
    // An owned copy, since the characters behind the view may not outlive this call.
    validated = std::string(ver);
    return true;
}

bool CheckValidVersion(std::string_view ver) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        throw std::logic_error("CheckValidVersion needs a current engine for the application version");
    }
    return CheckValidVersion(ver, engine->Device().app_version);
}

void ForgetValidVersion() {
    ValidatedVersion().reset();
}

} // namespace foundation::Utils
