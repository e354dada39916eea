/*
 * Exchanges a mobile identity for the player's game uid and auth key. Unlike the action-based
 * operations, it derives from Operation directly and names its target through GetRequestFile
 * instead of an action word. The constructor fills the identity, PrepareToSend adds the app
 * version, and the answer arrives as two optional texts.
 */
#pragma once

#include "network/base_request.h"
#include "network/base_response.h"
#include "network/json_rules.h"
#include "network/operation.h"
#include "network/request_context.h"

#include <optional>
#include <string>

namespace network {

// The request of "get_profile.php".
class GetProfileRequest : public JsonRequest<GetProfileRequest, BaseRequest> {
public:
    // Moves straight into the members. The three leading strings have one type, so their order
    // (network, uid, key) is the caller's responsibility.
    GetProfileRequest(std::string social_network, std::string mobile_uid, std::string mobile_auth_key,
                      std::optional<std::string> hardware)
        : sn(std::move(social_network)), muid(std::move(mobile_uid)), mauth_key(std::move(mobile_auth_key)),
          hw(std::move(hardware)) {}

    std::string sn;
    std::string muid;
    std::string mauth_key;
    std::optional<std::string> hw;
    // Not a constructor argument: it stays empty until PrepareToSend has run.
    std::string ver;

    // Must run before the request is turned into JSON, or "ver" goes out empty. It overwrites the
    // value on each call, so a repeated send takes the version from the context again.
    void PrepareToSend(const IRequestContext& context) override { ver = context.AppVersion(); }

    static const engine::json::Fields<GetProfileRequest>& JsonFields() {
        // There is no AddFields call here, so the table holds these five keys and nothing
        // inherited.
        static const engine::json::Fields<GetProfileRequest> fields =
            engine::json::Fields<GetProfileRequest>()
                .Field("sn", &GetProfileRequest::sn)
                .Field("muid", &GetProfileRequest::muid)
                .Field("mauth_key", &GetProfileRequest::mauth_key)
                .Field("hw", &GetProfileRequest::hw, JsonRules::Dv<std::optional<std::string>>())
                .Field("ver", &GetProfileRequest::ver);
        return fields;
    }
};

// The answer of "get_profile.php": the player's game uid and auth key.
class GetProfileResponse : public BaseResponse {
public:
    // Both are optional, so a caller must check that they hold a value before using them; an
    // answer may leave either one unset.
    std::optional<std::string> uid;
    std::optional<std::string> auth_key;

    static const engine::json::Fields<GetProfileResponse>& JsonFields() {
        static const engine::json::Fields<GetProfileResponse> fields = [] {
            engine::json::Fields<GetProfileResponse> f;
            // The answer, unlike the request, does include its inherited fields.
            AddFields(f);
            f.Field("uid", &GetProfileResponse::uid).Field("auth_key", &GetProfileResponse::auth_key);
            return f;
        }();
        return fields;
    }
};

// Logs the device's mobile identity in and fetches the game uid.
class GetProfileOperation : public Operation<GetProfileRequest, GetProfileResponse> {
public:
    using Request = GetProfileRequest;
    using Response = GetProfileResponse;
    static constexpr const char* REQUEST_FILE = "get_profile.php";

    // The hardware text may be left out; it then reaches the request as nullopt.
    GetProfileOperation(std::string social_network, std::string mobile_uid, std::string mobile_auth_key,
                        std::optional<std::string> hardware = std::nullopt) {
        SetRequestObject(std::make_shared<GetProfileRequest>(std::move(social_network), std::move(mobile_uid),
                                                             std::move(mobile_auth_key), std::move(hardware)));
    }
    const char* ClassName() const override { return "GetProfileOperation"; }
    std::string GetRequestFile() const override { return REQUEST_FILE; }
};

} // namespace network
