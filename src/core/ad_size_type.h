#pragma once

#include "engine/json_fields.h"

#include <optional>
#include <string_view>

namespace core {

// Size of the banner advert.
enum class AdSizeType {
    Standard = 0,
    SmartBanner = 1,
    AnchoredAdaptive = 2,
};

std::string_view AdSizeTypeName(AdSizeType type);
// By number or by name; nullopt for anything else.
std::optional<AdSizeType> ParseAdSizeType(const engine::json::Json& json);

} // namespace core

// Data files may name the size or give its number; a value outside the list is an error rather than an enum
// holding a size no banner code knows.
template <> struct engine::json::ValueCodec<core::AdSizeType> {
    static void Read(const Json& json, core::AdSizeType& out, const Path& path);
    static Json Write(core::AdSizeType value);
};
