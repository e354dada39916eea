#pragma once

#include "engine/json_fields.h"
#include "network/json_rules.h"
#include "network/server_remote_user.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace network {

class IRequestContext;

// The answer of every exchange with the server.
class BaseResponse {
public:
    BaseResponse() = default;
    BaseResponse(const BaseResponse&) = default;
    BaseResponse& operator=(const BaseResponse&) = default;
    virtual ~BaseResponse() = default;

    // Empty or missing means success.
    std::optional<std::string> Error;
    std::optional<std::string> Warning;
    // The lowest app version the server accepts.
    std::optional<std::string> Version;
    int64_t TimeStamp = 0;
    // The account's current session key; compared by the answer application, never adopted.
    std::optional<int32_t> Ssk;
    // A session key the game adopts as its own.
    std::optional<int32_t> Fstssk;
    std::optional<bool> ProfileChanged;
    std::optional<ServerRemoteUser> RemoteProfile;

    const std::string& ErrorText() const;
    const std::string& WarningText() const;

    // After every successful parse: hands "tm" to the game clock and adopts "fstssk" as the session key.
    virtual void OnParsed(std::string_view original_json, IRequestContext& context);

    static const engine::json::Fields<BaseResponse>& JsonFields();
    template <class T> static void AddFields(engine::json::Fields<T>& fields);
};

template <class T> void BaseResponse::AddFields(engine::json::Fields<T>& fields) {
    using JsonRules::Dv;
    using Text = std::optional<std::string>;
    fields.Field("error", &BaseResponse::Error, Dv<Text>())
        .Field("warn", &BaseResponse::Warning, Dv<Text>())
        .Field("fv", &BaseResponse::Version, Dv<Text>())
        .Field("tm", &BaseResponse::TimeStamp, Dv<int64_t>())
        .Field("ssk", &BaseResponse::Ssk, Dv<std::optional<int32_t>>())
        .Field("fstssk", &BaseResponse::Fstssk, Dv<std::optional<int32_t>>())
        .Field("profile_changed", &BaseResponse::ProfileChanged, Dv<std::optional<bool>>())
        .Field("remote_profile", &BaseResponse::RemoteProfile, Dv<std::optional<ServerRemoteUser>>());
}

} // namespace network
