#pragma once

#include "engine/json.h"
#include "social/social_sdk.h"

#include <functional>
#include <optional>
#include <string>

namespace social {

class AbstractSocialAdapter;
class SocialNetwork;

// What every adapter is constructed with.
struct SocialAdapterParams {
    using InitCallbackFn = std::function<void(AbstractSocialAdapter*)>;

    bool IsLocal = false;
    // The language code to use when the frame variables hold none.
    std::string Locale = "en";
    // The variables the hosting page passed to the game.
    engine::json::Json IframeVars = engine::json::Json::object();
    // The owner; may be null in tests.
    SocialNetwork* Network = nullptr;
    // Called once, one frame after the adapter finished its own initialisation.
    InitCallbackFn InitCallback;
    SocialSdk Sdk;

    SocialAdapterParams& AddInitCallBack(InitCallbackFn callback) {
        InitCallback = std::move(callback);
        return *this;
    }
    SocialAdapterParams& AddLocale(std::string locale) {
        Locale = std::move(locale);
        return *this;
    }
    // None leaves the current object.
    SocialAdapterParams& AddIframeVars(const std::optional<engine::json::Json>& vars) {
        if (vars) {
            IframeVars = *vars;
        }
        return *this;
    }
};

} // namespace social
