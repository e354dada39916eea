#pragma once

#include "core/keyed_dictionary.h"

#include <string>

namespace core {

// Particle effect templates (their template paths) by unit type code.
class ParticlesDictionary : public KeyedDictionary<std::string, std::string> {
public:
    ParticlesDictionary() : KeyedDictionary("ParticlesDictionary") {}
    const std::string* Get(const std::string& unit_type) const {
        return KeyedDictionary::Get(unit_type, [](const std::string& key) { return "\"" + key + "\""; });
    }
};

} // namespace core
