/*
 * Sends changes to the player's profile under the "uname" action. The caller creates a
 * UserNameRequest, sets just the members it wants to change and gives it to UserNameOperation. One
 * record type serves several uses, so what a request means depends on which members are set.
 */
#pragma once

#include "network/base_api_operation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace network {

// The request of "uname": names, ids and the language; "avatar_id" and "frame_id" are always written.
class UserNameRequest : public ApiRequest<UserNameRequest> {
public:
    UserNameRequest() : JsonRequest("uname") {}

    std::optional<std::string> fn;
    std::optional<std::string> ln;
    std::optional<std::string> advert_id;
    std::optional<std::string> fcm_token;
    std::optional<std::string> af_id;
    std::optional<std::string> lang;
    // Without the Dv rule these two ids are written as null when unset, while an unset text key
    // disappears from the JSON.
    std::optional<int32_t> avatar_id;
    std::optional<int32_t> frame_id;
    // Because of its Dv rule a value of 0 is left out, so the receiver cannot tell 0 from a value
    // that was not set.
    int32_t tz = 0;

    static const engine::json::Fields<UserNameRequest>& JsonFields() {
        using JsonRules::Dv;
        using Text = std::optional<std::string>;
        static const engine::json::Fields<UserNameRequest> fields = [] {
            engine::json::Fields<UserNameRequest> f;
            AddFields(f);
            f.Field("fn", &UserNameRequest::fn, Dv<Text>())
                .Field("ln", &UserNameRequest::ln, Dv<Text>())
                .Field("advert_id", &UserNameRequest::advert_id, Dv<Text>())
                .Field("fcm_token", &UserNameRequest::fcm_token, Dv<Text>())
                .Field("af_id", &UserNameRequest::af_id, Dv<Text>())
                .Field("lang", &UserNameRequest::lang, Dv<Text>())
                .Field("avatar_id", &UserNameRequest::avatar_id)
                .Field("frame_id", &UserNameRequest::frame_id)
                .Field("tz", &UserNameRequest::tz, Dv<int32_t>());
            return f;
        }();
        return fields;
    }
};

// Saves profile fields: names and portrait (with the input lock), or the language and the device ids (batch).
class UserNameOperation : public BaseApiOperation<UserNameRequest> {
public:
    using Request = UserNameRequest;
    static constexpr const char* ACTION = "uname";

    // Takes a record that is already filled in. It is shared, not copied, so changes made through
    // another pointer to it before sending still reach the request.
    explicit UserNameOperation(std::shared_ptr<UserNameRequest> request) { SetRequestObject(std::move(request)); }
    const char* ClassName() const override { return "UserNameOperation"; }
};

} // namespace network
