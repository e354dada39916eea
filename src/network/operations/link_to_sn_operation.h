/*
 * Sends an account's token through the shared SnAuthRequest and reads back the player's identity,
 * progress and files. The operation derives from Operation directly and names its own server file
 * instead of an action word. The uid given here takes priority over the one that SnAuthRequest
 * would otherwise fill in from the current player.
 */
#pragma once

#include "network/base_response.h"
#include "network/file_with_version_data.h"
#include "network/operation.h"
#include "network/operations/sn_auth_request.h"
#include "network/server_user.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace network {

// The answer of linking a social network.
class LinkToSNResponse : public BaseResponse {
public:
    // The optional fields start empty, which lets a reader tell a value that never came from an
    // empty text; the three numbers start at 0 and cannot show that difference.
    std::optional<std::string> uid;
    std::optional<std::string> auth_key;
    std::optional<std::string> fn;
    std::optional<std::string> avatar;
    int32_t level = 0;
    int32_t rt = 0;
    int32_t exp = 0;
    std::optional<std::map<std::string, FileWithVersionData>> files;
    std::optional<ServerUser> profile;

    static const engine::json::Fields<LinkToSNResponse>& JsonFields() {
        using R = LinkToSNResponse;
        static const engine::json::Fields<R> fields = [] {
            engine::json::Fields<R> f;
            AddFields(f);
            // Each Field call returns the list, so the calls chain; the key text, not the member
            // name, is what must match the answer.
            f.Field("uid", &R::uid)
                .Field("auth_key", &R::auth_key)
                .Field("fn", &R::fn)
                .Field("avatar", &R::avatar)
                .Field("level", &R::level)
                .Field("rt", &R::rt)
                .Field("exp", &R::exp)
                .Field("files", &R::files)
                .Field("profile", &R::profile, JsonRules::Dv<std::optional<ServerUser>>());
            return f;
        }();
        return fields;
    }
};

// Links the player to a social network; no part of the game sends it.
class LinkToSNOperation : public Operation<SnAuthRequest, LinkToSNResponse> {
public:
    using Request = SnAuthRequest;
    using Response = LinkToSNResponse;
    static constexpr const char* REQUEST_FILE = "auth.php";

    LinkToSNOperation(std::string current_uid, std::string auth_token, std::string auth_sn) {
        // The arguments go by position: token, network, info flag, uid. The flag 0 is the default
        // of "info", so that key is left out. The uid is always set here, even when the string is
        // empty, so SnAuthRequest::Fill does not replace it.
        SetRequestObject(
            std::make_shared<SnAuthRequest>(std::move(auth_token), std::move(auth_sn), 0, std::move(current_uid)));
    }
    const char* ClassName() const override { return "LinkToSNOperation"; }
    std::string GetRequestFile() const override { return REQUEST_FILE; }
};

} // namespace network
