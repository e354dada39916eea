#pragma once

#include "engine/json.h"
#include "social/social_profile.h"

#include <optional>
#include <string>
#include <vector>

namespace social {

// Readers of fields in the networks' answers and page messages, which are outside input: a field of the wrong type
// reads as absent.

// A bool as the networks write it: "True" or "False".
inline const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// A field read as a bool; none when absent or no bool.
inline std::optional<bool> BoolField(const engine::json::Json& data, const char* key) {
    const engine::json::Json* field = engine::json::Find(data, key);
    if (field == nullptr || !field->is_boolean()) {
        return std::nullopt;
    }
    return field->get<bool>();
}

// A value's text: a string as it stands, another value as its JSON text, none or null as "".
inline std::string TextOf(const engine::json::Json* value) {
    if (value == nullptr || value->is_null()) {
        return "";
    }
    return value->is_string() ? value->get<std::string>() : engine::json::Dump(*value);
}

// The texts of an array of ids (numbers as their decimal text); anything else gives an empty list.
inline std::vector<std::string> IdList(const engine::json::Json* value) {
    std::vector<std::string> ids;
    if (value == nullptr || !value->is_array()) {
        return ids;
    }
    for (const engine::json::Json& id : *value) {
        if (id.is_string() || id.is_number_integer()) {
            ids.push_back(TextOf(&id));
        }
    }
    return ids;
}

// Sets the profile's fields from a user object, each only when its key is present: Uid from uid_key, FirstName from
// "first_name", LastName from "last_name", Avatar from avatar_key (none: not read).
inline void ReadProfileFields(const engine::json::Json& user, SocialProfile& profile, const char* uid_key,
                              const char* avatar_key) {
    const std::pair<const char*, std::string SocialProfile::*> fields[] = {
        {uid_key, &SocialProfile::Uid},
        {"first_name", &SocialProfile::FirstName},
        {"last_name", &SocialProfile::LastName},
        {avatar_key, &SocialProfile::Avatar},
    };
    for (const auto& [key, member] : fields) {
        if (const engine::json::Json* value = key != nullptr ? engine::json::Find(user, key) : nullptr) {
            profile.*member = TextOf(value);
        }
    }
}

} // namespace social
