/*
 * Converts the banner size between its enum, its name and JSON; reading accepts a number or a
 * name, while writing produces the number.
 */
#include "core/ad_size_type.h"

#include <array>
#include <cstdint>

namespace core {

namespace {
// Indexed by enum value, so the order must match the enum: entry 1 is SmartBanner. The array's
// size is also the upper bound for numbers accepted below.
constexpr std::array<std::string_view, 3> NAMES = {"Standard", "SmartBanner", "AnchoredAdaptive"};
} // namespace

std::string_view AdSizeTypeName(AdSizeType type) {
    // A negative value becomes a huge unsigned index, so the single upper check covers it too.
    auto index = static_cast<std::size_t>(type);
    return index < NAMES.size() ? NAMES[index] : std::string_view("Unknown");
}

std::optional<AdSizeType> ParseAdSizeType(const engine::json::Json& json) {
    // A number stored as floating point, such as 1.0, matches neither branch and gives nullopt.
    if (json.is_number_integer() || json.is_number_unsigned()) {
        auto value = json.get<std::int64_t>();
        if (value >= 0 && value < static_cast<std::int64_t>(NAMES.size())) {
            return static_cast<AdSizeType>(value);
        }
        return std::nullopt;
    }
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        for (std::size_t i = 0; i < NAMES.size(); ++i) {
            if (engine::json::EqualsIgnoreCase(text, NAMES[i])) {
                return static_cast<AdSizeType>(i);
            }
        }
    }
    return std::nullopt;
}

} // namespace core

void engine::json::ValueCodec<core::AdSizeType>::Read(const Json& json, core::AdSizeType& out, const Path& path) {
    std::optional<core::AdSizeType> type = core::ParseAdSizeType(json);
    if (!type) {
        ThrowTypeMismatch(path, "banner size 0..2 or \"Standard\", \"SmartBanner\", \"AnchoredAdaptive\"", json);
    }
    out = *type;
}

engine::json::Json engine::json::ValueCodec<core::AdSizeType>::Write(core::AdSizeType value) {
    // A size read as "smartbanner" is written back as 1, which Read accepts.
    return Json(static_cast<int>(value));
}
