#pragma once

#include "engine/json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace player {

// The content of the registration file "register_data.json": one compact JSON object of texts, members in this
// order and each written only when set. It holds credentials, so it is never logged.
struct RegisterDataFile {
    static constexpr std::string_view UID = "uid";
    static constexpr std::string_view AUTH_KEY = "auth_key";
    static constexpr std::string_view MOBILE_UID = "muid";
    static constexpr std::string_view MOBILE_AUTH_KEY = "mauth_key";

    std::optional<std::string> Uid;
    std::optional<std::string> AuthKey;
    std::optional<std::string> MobileUid;
    std::optional<std::string> MobileAuthKey;

    engine::json::Json ToJson() const;
    // The members that are texts; `problems` gets one line per member of another kind (never its value).
    static RegisterDataFile FromJson(const engine::json::Json& json, std::vector<std::string>& problems);

    bool operator==(const RegisterDataFile&) const = default;
};

} // namespace player
