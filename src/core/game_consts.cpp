/*
 * Picks the server address and social network values for the current build and fills the per-start
 * constants object. The static functions read the build settings anew on each call, while a
 * constructed object keeps its own copies of the strings it was given.
 */
#include "core/game_consts.h"

#include "core/build_settings.h"

#include <vector>

namespace core {

namespace {

constexpr std::string_view FACEBOOK_APP_ID = "4820193746501827";
constexpr std::string_view STORE_PAGE = "https://play.google.com/store/apps/details?id=";

// Splits at each dot and joins the parts from last to first: "a.b.c" becomes "c.b.a". Text without
// a dot comes back unchanged.
std::string ReverseDotParts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    std::string reversed;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!reversed.empty()) {
            reversed += '.';
        }
        reversed.append(*it);
    }
    return reversed;
}

} // namespace

// Computed during static initialization, so initializers of statics in other source files must not
// depend on it.
const std::string GameConsts::GOOGLE_SIGN_IN_CLIENT_ID_IOS_REVERSE = ReverseDotParts(GOOGLE_SIGN_IN_CLIENT_ID_IOS);

std::string GameConsts::ServerEntryPoint() {
    return ServerEntryPoint(BuildSettings::ServerType(), BuildConfiguration::Current());
}

std::string GameConsts::ServerEntryPoint(ServerTypeEnum type, const BuildConfiguration& configuration) {
    switch (type) {
    case ServerTypeEnum::Release:
        return configuration.ReleaseServerEntryPoint;
    case ServerTypeEnum::Test:
        return configuration.TestServerEntryPoint;
    }
    // Reached only by a value outside the two enumerators handled above.
    return {};
}

std::string GameConsts::UpdateStaticEntryPoint() {
    return BuildConfiguration::Current().TestServerEntryPoint;
}

std::string GameConsts::FacebookAppId() {
    switch (BuildSettings::ServerType()) {
    case ServerTypeEnum::Release:
    case ServerTypeEnum::Test:
        return std::string(FACEBOOK_APP_ID);
    }
    return {};
}

std::string GameConsts::NeedSocialNetwork(std::string_view language) {
    // An exact, case-sensitive match: "RU" or "ru-RU" gives "fb_2".
    return language == "ru" ? "vk" : "fb_2";
}

GameConsts::GameConsts() : GameConsts(BuildConfiguration::Current()) {}

// The project number stays empty and both GDPR addresses stay unset here.
GameConsts::GameConsts(const BuildConfiguration& configuration)
    : AppId(DEF_PACKAGE_NAME), UpdateLink(std::string(STORE_PAGE) + std::string(DEF_PACKAGE_NAME)),
      Attribution{std::string(DEF_PACKAGE_NAME), configuration.AttributionDevKey} {}

} // namespace core
