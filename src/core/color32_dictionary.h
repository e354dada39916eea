/*
 * Finds colours by string key, handing the keyed dictionary a formatter that puts the key in
 * double quotes, so tank becomes "tank".
 */
#pragma once

#include "engine/math_types.h"
#include "core/keyed_dictionary.h"

#include <string>

namespace core {

// Colours by unit type code.
class Color32Dictionary : public KeyedDictionary<std::string, engine::Color32> {
public:
    Color32Dictionary() : KeyedDictionary("Color32Dictionary") {}
    const engine::Color32* Get(const std::string& unit_type) const {
        return KeyedDictionary::Get(unit_type, [](const std::string& key) { return "\"" + key + "\""; });
    }
};

} // namespace core
