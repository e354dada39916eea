#pragma once

#include "core/build_configuration.h"
#include "engine/json.h"

#include <string>
#include <string_view>

namespace core {

// The identity of the local profile, used when the game runs without a social network (editor and offline
// runs). The user id and auth key come from the build configuration: development builds fall back to the
// development profile, release builds have none unless configured.
class LocalSocialSettings {
public:
    static constexpr std::string_view SOCIAL_NETWORK = "vk";
    static constexpr std::string_view Locale = "ru";

    static const std::string& LocalUid();
    static const std::string& LocalAuthKey();

    // The start data a social-network adapter would otherwise receive from its network, in this key order:
    // "sn", "viewer_id", "auth_key", "locale", "isLocal", "server". It carries the auth key: never log it.
    static engine::json::Json GetFakeInitData();
    static engine::json::Json GetFakeInitData(const BuildConfiguration& configuration, std::string_view server);
};

} // namespace core
