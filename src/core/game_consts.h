#pragma once

#include "core/build_configuration.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The constants of the build: server entry points, the product's package and store identifiers, the social
// networks' application ids, the sign-in client ids and the attribution settings. The start-up chain creates one
// object on every start; the static members read the current build settings.
class GameConsts {
public:
    // What the attribution partner starts with.
    struct AttributionSettings {
        std::string AppId;
        std::string DevKey;
    };

    static constexpr std::string_view IAPPrefixDefault = "aa_";
    static constexpr std::string_view DEF_PACKAGE_NAME = "com.brantholm.mergedefence";
    static constexpr std::string_view IOS_PACKAGE_NAME = DEF_PACKAGE_NAME;
    static constexpr std::string_view HMS_PACKAGE_NAME = "com.brantholm.mergedefence.huawei";
    static constexpr std::string_view AMAZON_PACKAGE_NAME = "com.brantholm.mergedefence.amazon";
    static constexpr std::string_view GOOGLE_SIGN_IN_CLIENT_ID_ANDROID =
        "604182735519-7kq2hd0v9sm4tn1a6xfr3pb8ceu5lwgj.apps.googleusercontent.com";
    static constexpr std::string_view GOOGLE_SIGN_IN_CLIENT_ID_IOS =
        "604182735519-r2m8vbx5kt0qp7c1yjh4dl9ns6wefa3u.apps.googleusercontent.com";
    // The iOS client id with its dot-separated parts in reverse order: the URL scheme form.
    static const std::string GOOGLE_SIGN_IN_CLIENT_ID_IOS_REVERSE;
    static constexpr std::string_view WINDOWS_STORE_PACKAGE_IDENTITY_NAME = "Brantholm.MergeDefence";
    static constexpr std::string_view WINDOWS_STORE_PRODUCT_ID = "9NBRANTHOLM1";
    static constexpr std::string_view WINDOWS_STORE_PACKAGE_PUBLISHER_ID = "CN=4F6A2C1E-8B3D-4E7A-9C5F-0D2B6E8A1F3C";
    static constexpr std::string_view WINDOWS_STORE_NOTIFICATION_TITLE = "Brantholm";
    static constexpr std::string_view WINDOWS_STORE_NOTIFICATION_ICON = "Assets/StoreLogo.png";

    static constexpr std::string_view BuildNameForModel = "main";
    static constexpr std::int32_t VkAppId = 7315482;
    static constexpr std::string_view GoogleSignInClientId = GOOGLE_SIGN_IN_CLIENT_ID_ANDROID;

    // Base address of the game server, ending in "/", for the current server type; empty for any other type
    // (the request service then has no server).
    static std::string ServerEntryPoint();
    static std::string ServerEntryPoint(ServerTypeEnum type, const BuildConfiguration& configuration);
    // The test server's address whatever the server type.
    static std::string UpdateStaticEntryPoint();
    // The same for the test and the release server; empty for any other type.
    static std::string FacebookAppId();
    // "vk" for Russian, else "fb_2".
    static std::string NeedSocialNetwork(std::string_view language);

    GameConsts();
    explicit GameConsts(const BuildConfiguration& configuration);

    std::string AppId;
    std::string UpdateLink;
    std::string GCMProjectNumber;
    std::optional<std::string> GDPRUrl1;
    std::optional<std::string> GDPRUrl2;
    // Holds the developer key: never log it.
    AttributionSettings Attribution;
};

} // namespace core
