/*
 * Supplies the user id, auth key and start data of the local profile, read from the current build
 * configuration on each call.
 */
#include "core/local_social_settings.h"

#include "core/game_consts.h"

namespace core {

const std::string& LocalSocialSettings::LocalUid() {
    return BuildConfiguration::Current().LocalUid;
}

const std::string& LocalSocialSettings::LocalAuthKey() {
    return BuildConfiguration::Current().LocalAuthKey;
}

engine::json::Json LocalSocialSettings::GetFakeInitData() {
    return GetFakeInitData(BuildConfiguration::Current(), GameConsts::ServerEntryPoint());
}

// Depends only on its arguments and the class constants, so start data can be built for another
// configuration or server; the overload above passes the current ones.
engine::json::Json LocalSocialSettings::GetFakeInitData(const BuildConfiguration& configuration,
                                                        std::string_view server) {
    engine::json::Json data = engine::json::Json::object();
    data["sn"] = SOCIAL_NETWORK;
    data["viewer_id"] = configuration.LocalUid;
    data["auth_key"] = configuration.LocalAuthKey;
    data["locale"] = Locale;
    data["isLocal"] = true;
    data["server"] = server;
    return data;
}

} // namespace core
