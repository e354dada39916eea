#pragma once

#include "network/base_response.h"

namespace network {

// The social-network user of "auth.php", also the value type of "profiles" in game answers. Keys are the member
// names and always written.
class SnUserInfoResponse : public BaseResponse {
public:
    std::optional<std::string> uid;
    std::optional<std::string> auth_key;
    std::optional<std::string> fn;
    int32_t level = 0;
    int32_t rt = 0;
    int32_t exp = 0;
    int32_t money = 0;
    std::optional<std::string> avatar;

    static const engine::json::Fields<SnUserInfoResponse>& JsonFields();
};

} // namespace network
