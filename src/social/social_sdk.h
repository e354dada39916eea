#pragma once

#include <functional>
#include <string>

namespace engine::sdk {
class IAppleSignIn;
class IGoogleSignIn;
class IHostingPage;
class IProtectedStorage;
class IScreenCapture;
class IVkLoginBridge;
class IVkTokenStore;
class IWindowsStoreSignIn;
} // namespace engine::sdk

namespace social {

// The platform services the adapters sign in and talk through. Borrowed: the owner (the social-network component,
// or a test) keeps them alive longer than any adapter. A missing one leaves the feature that needs it unavailable.
struct SocialSdk {
    engine::sdk::IHostingPage* page = nullptr;
    engine::sdk::IScreenCapture* screen = nullptr;
    engine::sdk::IVkLoginBridge* vk_login = nullptr;
    engine::sdk::IVkTokenStore* vk_tokens = nullptr;
    engine::sdk::IGoogleSignIn* google = nullptr;
    engine::sdk::IAppleSignIn* apple = nullptr;
    engine::sdk::IWindowsStoreSignIn* windows_sign_in = nullptr;
    engine::sdk::IProtectedStorage* protected_storage = nullptr;
    // The in-memory log text, for the page's "getLogString".
    std::function<std::string()> current_log;
};

} // namespace social
