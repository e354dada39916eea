#pragma once

#include "core/keyed_dictionary.h"
#include "core/sprite_asset.h"

#include <string>

namespace core {

// Sprites by unit type code: card backs, card icons and icon backs of unit views and windows.
class SpriteDictionary : public KeyedDictionary<std::string, SpriteAsset> {
public:
    SpriteDictionary() : KeyedDictionary("SpriteDictionary") {}
    const SpriteAsset* Get(const std::string& unit_type) const {
        return KeyedDictionary::Get(unit_type, [](const std::string& key) { return "\"" + key + "\""; });
    }
};

} // namespace core
