#pragma once

#include "engine/json_fields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace network {

// Another player's short profile ("remote_profile"); read, not acted on. Null members are left out.
struct ServerRemoteUser {
    std::optional<std::string> uid;
    std::optional<std::string> auth_key;
    int32_t level = 0;
    std::optional<std::string> fn;
    int32_t rt = 0;
    int32_t exp = 0;
    std::optional<std::string> avatar;
    int32_t money = 0;

    static const engine::json::Fields<ServerRemoteUser>& JsonFields();
};

} // namespace network
