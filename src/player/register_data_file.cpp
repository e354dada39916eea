/*
 * Converts the registration record to and from a JSON object through two helpers, Put and Take,
 * which treat the four members alike.
 */
#include "player/register_data_file.h"

#include <fmt/format.h>

namespace player {

namespace {

// An unset value writes no key, while a set but empty text is written as an empty string.
void Put(engine::json::Json& json, std::string_view key, const std::optional<std::string>& value) {
    if (value) {
        json[std::string(key)] = *value;
    }
}

void Take(const engine::json::Json& json, std::string_view key, std::optional<std::string>& slot,
          std::vector<std::string>& problems) {
    const engine::json::Json* value = engine::json::Find(json, key);
    // An absent key and an explicit null both leave the slot unset and are not reported as
    // problems.
    if (value == nullptr || value->is_null()) {
        return;
    }
    // A number under "uid", for example, adds one problem line and leaves Uid unset; the other
    // members are still read.
    if (!value->is_string()) {
        problems.push_back(fmt::format("\"{}\" is {}, not text", key, engine::json::TypeName(*value)));
        return;
    }
    slot = value->get<std::string>();
}

} // namespace

engine::json::Json RegisterDataFile::ToJson() const {
    engine::json::Json json = engine::json::Json::object();
    Put(json, UID, Uid);
    Put(json, AUTH_KEY, AuthKey);
    Put(json, MOBILE_UID, MobileUid);
    Put(json, MOBILE_AUTH_KEY, MobileAuthKey);
    return json;
}

RegisterDataFile RegisterDataFile::FromJson(const engine::json::Json& json, std::vector<std::string>& problems) {
    RegisterDataFile file;
    Take(json, UID, file.Uid, problems);
    Take(json, AUTH_KEY, file.AuthKey, problems);
    Take(json, MOBILE_UID, file.MobileUid, problems);
    Take(json, MOBILE_AUTH_KEY, file.MobileAuthKey, problems);
    return file;
}

} // namespace player
