/*
 * Joins a social network token given by the caller with the identity of the current player. The
 * constructor sets the token, network, flag and uid, and Fill adds the rest from the request
 * context. Empty texts become unset optionals, which the field rules then leave out of the JSON.
 */
#pragma once

#include "network/base_request.h"
#include "network/json_rules.h"
#include "network/request_context.h"

#include <cstdint>
#include <optional>
#include <string>

namespace network {

// The request of "auth.php": a social network's token and the device's registration values, all left out when
// default.
class SnAuthRequest : public JsonRequest<SnAuthRequest, BaseRequest> {
public:
    SnAuthRequest(std::optional<std::string> token, std::optional<std::string> network, int32_t info_flag,
                  std::optional<std::string> given_uid)
        : auth_token(std::move(token)), auth_sn(std::move(network)), info(info_flag), uid(std::move(given_uid)) {}

    std::optional<std::string> code;
    std::optional<std::string> auth_token;
    std::optional<std::string> sn;
    std::optional<std::string> auth_sn;
    int32_t info = 0;
    std::optional<std::string> uid;
    std::optional<std::string> auth_key;
    std::optional<std::string> muid;
    std::optional<std::string> mauth_key;

    static const engine::json::Fields<SnAuthRequest>& JsonFields() {
        using JsonRules::Dv;
        using Text = std::optional<std::string>;
        static const engine::json::Fields<SnAuthRequest> fields =
            engine::json::Fields<SnAuthRequest>()
                .Field("code", &SnAuthRequest::code, Dv<Text>())
                .Field("auth_token", &SnAuthRequest::auth_token, Dv<Text>())
                .Field("sn", &SnAuthRequest::sn, Dv<Text>())
                .Field("auth_sn", &SnAuthRequest::auth_sn, Dv<Text>())
                .Field("info", &SnAuthRequest::info, Dv<int32_t>())
                .Field("uid", &SnAuthRequest::uid, Dv<Text>())
                .Field("auth_key", &SnAuthRequest::auth_key, Dv<Text>())
                .Field("muid", &SnAuthRequest::muid, Dv<Text>())
                .Field("mauth_key", &SnAuthRequest::mauth_key, Dv<Text>());
        return fields;
    }

protected:
    void Fill(const IRequestContext& context) override {
        sn = context.SocialNetwork();
        // Without a player the four identity members keep what they had, so a request can go out
        // with the token alone.
        if (const std::optional<PlayerIdentity> player = context.Player()) {
            // Turns an empty text into an unset optional; otherwise the key would be written with
            // "" as its value.
            auto non_empty = [](const std::string& value) {
                return value.empty() ? std::nullopt : std::optional<std::string>(value);
            };
            // A uid from the constructor wins: given "5" while the player has "9", the request
            // keeps "5". A uid filled here also stays on a second call, while the three keys below
            // are replaced each time.
            if (!uid) {
                uid = non_empty(player->Uid);
            }
            auth_key = non_empty(player->AuthKey);
            muid = non_empty(player->Muid);
            mauth_key = non_empty(player->MauthKey);
        }
    }
};

} // namespace network
