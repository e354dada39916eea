#pragma once

#include "network/operation.h"
#include "network/operations/sn_auth_request.h"
#include "network/sn_user_info_response.h"

#include <memory>
#include <optional>
#include <string>

namespace network {

// Asks the server for the user of a social network, given that network's access token.
class GetSNUserInfoOperation : public Operation<SnAuthRequest, SnUserInfoResponse> {
public:
    using Request = SnAuthRequest;
    using Response = SnUserInfoResponse;
    static constexpr const char* REQUEST_FILE = "auth.php";

    GetSNUserInfoOperation(std::string auth_token, std::string auth_sn) {
        SetRequestObject(std::make_shared<SnAuthRequest>(std::move(auth_token), std::move(auth_sn), 1, std::nullopt));
    }
    const char* ClassName() const override { return "GetSNUserInfoOperation"; }
    std::string GetRequestFile() const override { return REQUEST_FILE; }
};

} // namespace network
