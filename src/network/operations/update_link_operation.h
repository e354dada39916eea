/*
 * Asks the server's "update_link.php" page about the account link and, on demand, for the profile.
 * Unlike the action-based operations it derives from Operation directly and names its own request
 * file. The caller chooses only need_profile; Fill takes the identity values and the social
 * network from the request context. The answer may bring a ServerUser in profile.
 */
#pragma once

#include "network/base_request.h"
#include "network/base_response.h"
#include "network/json_rules.h"
#include "network/operation.h"
#include "network/request_context.h"
#include "network/server_user.h"

#include <memory>
#include <optional>
#include <string>

namespace network {

// The request of "update_link.php", all keys left out when default.
class UpdateLinkRequest : public JsonRequest<UpdateLinkRequest, BaseRequest> {
public:
    explicit UpdateLinkRequest(bool need_profile_record) : need_profile(need_profile_record) {}

    std::optional<std::string> uid;
    std::optional<std::string> auth_key;
    std::optional<std::string> muid;
    std::optional<std::string> mauth_key;
    bool need_profile = false;
    std::optional<std::string> sn;

    static const engine::json::Fields<UpdateLinkRequest>& JsonFields() {
        using JsonRules::Dv;
        using Text = std::optional<std::string>;
        using R = UpdateLinkRequest;
        // The keys carry the Dv rule, so an empty optional or a false need_profile is left out of
        // the JSON. A request with only a uid and need_profile true therefore writes two keys.
        static const engine::json::Fields<R> fields = engine::json::Fields<R>()
                                                          .Field("uid", &R::uid, Dv<Text>())
                                                          .Field("auth_key", &R::auth_key, Dv<Text>())
                                                          .Field("muid", &R::muid, Dv<Text>())
                                                          .Field("mauth_key", &R::mauth_key, Dv<Text>())
                                                          .Field("need_profile", &R::need_profile, Dv<bool>())
                                                          .Field("sn", &R::sn, Dv<Text>());
        return fields;
    }

protected:
    // Copies the context's values into the record, so whatever was set in these members by hand
    // before is overwritten. Without a player the four identity members keep what they had, which
    // is nothing on a fresh record.
    void Fill(const IRequestContext& context) override {
        // Turns an empty text into an absent one: PlayerIdentity uses "" for a value not known
        // yet, and as nullopt the key is left out instead of being sent as "".
        auto non_empty = [](const std::string& value) {
            return value.empty() ? std::nullopt : std::optional<std::string>(value);
        };
        if (const std::optional<PlayerIdentity> player = context.Player()) {
            uid = non_empty(player->Uid);
            auth_key = non_empty(player->AuthKey);
            muid = non_empty(player->Muid);
            mauth_key = non_empty(player->MauthKey);
        }
        // Outside the player test, so the social network is sent even when no player is known.
        sn = non_empty(context.SocialNetwork());
    }
};

// The answer of "update_link.php".
class UpdateLinkResponse : public BaseResponse {
public:
    // Filled only when the answer holds a profile; test it before use.
    std::optional<ServerUser> profile;

    static const engine::json::Fields<UpdateLinkResponse>& JsonFields() {
        static const engine::json::Fields<UpdateLinkResponse> fields = [] {
            engine::json::Fields<UpdateLinkResponse> f;
            AddFields(f);
            f.Field("profile", &UpdateLinkResponse::profile, JsonRules::Dv<std::optional<ServerUser>>());
            return f;
        }();
        return fields;
    }
};

// Refreshes the account link; no part of the game sends it.
class UpdateLinkOperation : public Operation<UpdateLinkRequest, UpdateLinkResponse> {
public:
    using Request = UpdateLinkRequest;
    using Response = UpdateLinkResponse;
    static constexpr const char* REQUEST_FILE = "update_link.php";

    explicit UpdateLinkOperation(bool need_profile) {
        SetRequestObject(std::make_shared<UpdateLinkRequest>(need_profile));
    }
    const char* ClassName() const override { return "UpdateLinkOperation"; }
    std::string GetRequestFile() const override { return REQUEST_FILE; }
};

} // namespace network
