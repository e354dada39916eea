/*
 * Wraps a JSON value of settings in a request. The value is moved from the operation's constructor
 * into the request's single member, and JsonFields names the key that it is written under.
 */
#pragma once

#include "network/base_api_operation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace network {

// The request of "settings_set".
class SettingsSetRequest : public ApiRequest<SettingsSetRequest> {
public:
    explicit SettingsSetRequest(engine::json::Json settings) : JsonRequest(ACTION_WORD) { vars = std::move(settings); }

    static constexpr const char* ACTION_WORD = "settings_set";

    // Holds whatever JSON the caller built, unchecked and unmerged: {"sound":0} is written as
    // "vars":{"sound":0}, with nothing added for settings not mentioned.
    engine::json::Json vars;

    static const engine::json::Fields<SettingsSetRequest>& JsonFields() {
        static const engine::json::Fields<SettingsSetRequest> fields = [] {
            engine::json::Fields<SettingsSetRequest> f;
            AddFields(f);
            f.Field("vars", &SettingsSetRequest::vars);
            return f;
        }();
        return fields;
    }
};

// Saves the player's server-kept settings; sent in the batch.
class SettingsSetOperation : public BaseApiOperation<SettingsSetRequest, BaseApiResponse> {
public:
    using Request = SettingsSetRequest;
    // The request is built with ACTION_WORD, not with this constant, so the two texts have to be
    // kept equal.
    static constexpr const char* ACTION = "settings_set";

    explicit SettingsSetOperation(engine::json::Json settings) {
        auto request = std::make_shared<SettingsSetRequest>(std::move(settings));
        SetRequestObject(std::move(request));
    }
    const char* ClassName() const override { return "SettingsSetOperation"; }
};

} // namespace network
