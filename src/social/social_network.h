#pragma once

#include "engine/component.h"
#include "engine/error.h"
#include "engine/json.h"
#include "engine/promise.h"
#include "engine/sdk/fake_hosting_page.h"
#include "engine/sdk/fake_protected_storage.h"
#include "engine/sdk/fake_sign_in.h"
#include "engine/sdk/fake_vk_login.h"
#include "engine/sdk/screen_capture.h"
#include "engine/sdk/windows_store_sign_in.h"
#include "social/actions/social_actions.h"
#include "social/social_adapter_params.h"
#include "social/social_sdk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace social {

class AbstractSocialAdapter;

// The social-network service as the start-up chain, the request service and the preloader see it.
class ISocialNetwork {
public:
    virtual ~ISocialNetwork() = default;

    // Creates the adapter of the current code; on_ready runs once when it is ready.
    virtual void Init(const std::string& locale, std::function<void()> on_ready) = 0;
    // Frees and drops the adapter.
    virtual void Free() = 0;
    // The current network code ("sn" of every request).
    virtual std::string NetworkCode() const = 0;
    virtual bool CanSaveProgress() const = 0;
    virtual bool IsLoggedIn() const = 0;
    // The currency code of the cached social profile; none without one.
    virtual std::optional<std::string> ProfileCurrency() const { return std::nullopt; }
};

// The network the game runs under, and its one adapter. A component on the root's object; the current code is
// process-wide and survives reloads.
//
// A code without an adapter (or frame variables without "sn") logs the warning and calls the init callback with none
// one frame later: the game runs without social features.
class SocialNetwork : public engine::Component, public ISocialNetwork {
public:
    static constexpr const char* ODNOKLASSNIKI = "ok";
    static constexpr const char* VKONTAKTE = "vk";
    static constexpr const char* YANDEX = "yg";
    static constexpr const char* FACEBOOK = "fb";
    static constexpr const char* FACEBOOK_2 = "fb_2";
    static constexpr const char* MOJMIR = "mm";
    static constexpr const char* NK = "nk";
    static constexpr const char* DRAUGIEM = "dg";
    static constexpr const char* KONGREGATE = "kg";
    static constexpr const char* DRAUGAS = "dgs";
    static constexpr const char* YABAGE = "yb";
    static constexpr const char* SPIELAFFE = "sl";
    static constexpr const char* BIGFISH = "bf";
    static constexpr const char* HYVES = "hv";
    static constexpr const char* FOTOSTRANA = "fs";
    static constexpr const char* WASD = "wd";
    static constexpr const char* NICONICO = "nn";
    static constexpr const char* YAHOO = "yh";
    static constexpr const char* WYSEPLAY = "wp";
    static constexpr const char* RAMBLER = "rb";
    static constexpr const char* PLINGA = "qv";
    static constexpr const char* GAMES_MAIL_RU = "gmr";
    static constexpr const char* APPLE = "apple";
    static constexpr const char* MOBILE_FB = "mfb";
    static constexpr const char* IOS = "ios";
    static constexpr const char* AND_RU = "and_ru";
    static constexpr const char* AND_HW = "and_hw";
    static constexpr const char* MOBILE_SITE = "msite";
    static constexpr const char* WINDOWS_STORE = "wnds";
    static constexpr const char* AND_AMZ = "and_amz";
    static constexpr const char* OKMM = "mscode";
    static constexpr const char* GOOGLE_PLAY_GAMES = "gpg";
    static constexpr const char* GOOGLE_SIGN_IN = "gsi";
    static constexpr const char* HUAWEI_SIGN_IN = "hsi";
    static constexpr const char* LOCAL = "local";
    static constexpr const char* NONE = "none";
    static constexpr const char* SITE = "site";

    static constexpr bool NeedAppleSignIn = false;
    static constexpr bool NeedSoc = true;
    static constexpr bool NeedRusSoc = false;
    static constexpr bool HaveNotify = true;
    static constexpr bool NeedSupport = true;
    static constexpr bool NeedGPG = true;
    static constexpr bool NeedGSI = true;
    static constexpr bool NeedHSI = false;
    static constexpr bool NeedVK = false;
    static constexpr bool CurrencyIsText = true;

    // frame_vars: what the hosting page passed (none in the phone build).
    explicit SocialNetwork(std::optional<engine::json::Json> frame_vars = std::nullopt);
    ~SocialNetwork() override;

    // The current code; "and_ru" until an Init with frame variables replaces it.
    static const std::string& Network();
    static void SetNetwork(std::string code);

    static bool CanSaveProgressFlag() { return false; }
    static bool NeedCustomWebIap();
    static bool IsFacebook();
    static bool IsSocialAdvAvailable();
    // Whether the current root's adapter is a local one; false without a root or adapter.
    static bool IsLocal();
    static bool IsDirectGames();
    // The component of the current root, when there is one.
    static SocialNetwork* Current();

    void Init(const std::string& locale, const std::optional<engine::json::Json>& iframe_vars,
              SocialAdapterParams::InitCallbackFn on_init_callback);
    engine::Promise<engine::json::Json> Request(const ISocialAction& action);
    bool IsMobile() const;

    AbstractSocialAdapter* Adapter() const { return m_adapter.get(); }

    // The platform services the adapters use; the recording fakes unless replaced.
    void SetSdk(SocialSdk sdk);
    const SocialSdk& Sdk() const { return m_sdk; }
    engine::sdk::FakeHostingPage& DefaultPage() { return m_default_page; }
    engine::sdk::FakeVkLoginBridge& DefaultVkLogin() { return m_default_vk_login; }
    engine::sdk::FakeVkTokenStore& DefaultVkTokens() { return m_default_vk_tokens; }
    engine::sdk::FakeGoogleSignIn& DefaultGoogle() { return m_default_google; }

    // ISocialNetwork
    void Init(const std::string& locale, std::function<void()> on_ready) override;
    void Free() override;
    std::string NetworkCode() const override { return Network(); }
    bool CanSaveProgress() const override { return CanSaveProgressFlag(); }
    bool IsLoggedIn() const override;
    std::optional<std::string> ProfileCurrency() const override;

    void Awake() override;
    void OnDestroy() override;

private:
    std::optional<engine::json::Json> m_frame_vars;
    std::unique_ptr<AbstractSocialAdapter> m_adapter;
    engine::sdk::FakeHostingPage m_default_page;
    engine::sdk::FakeScreenCapture m_default_screen;
    engine::sdk::FakeVkLoginBridge m_default_vk_login;
    engine::sdk::FakeVkTokenStore m_default_vk_tokens;
    engine::sdk::FakeGoogleSignIn m_default_google;
    engine::sdk::FakeAppleSignIn m_default_apple;
    engine::sdk::FakeWindowsStoreSignIn m_default_windows_sign_in;
    engine::sdk::FakeProtectedStorage m_default_protected_storage;
    SocialSdk m_sdk;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace social
