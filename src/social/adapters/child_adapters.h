#pragma once

#include "engine/sdk/sign_in.h"
#include "social/adapters/abstract_social_adapter.h"
#include "social/adapters/mobile_adapter.h"
#include "social/web/vk_api.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Prefs;
}

namespace social {

// The preference store of the engine, or null without one.
engine::Prefs* SocialPrefs();

// A child of the mobile adapter: keeps its owner.
class MobileChildAdapter : public AbstractSocialAdapter {
public:
    MobileChildAdapter(std::string class_name, std::string sn, SocialAdapterParams parameters, IMultiAdapter& owner)
        : AbstractSocialAdapter(std::move(class_name), std::move(sn), std::move(parameters)), _mobileAdapter(owner) {}

protected:
    IMultiAdapter& _mobileAdapter;
};

// VK through the game's VK client.
class VKMobileAdapter : public MobileChildAdapter {
public:
    static constexpr const char* FIELDS = "first_name,last_name,sex,photo_medium_rec,photo_rec,photo_big,bdate";
    static constexpr int PAGE_SIZE = 500;

    VKMobileAdapter(SocialAdapterParams parameters, IMultiAdapter& owner);
    ~VKMobileAdapter() override;

    std::optional<std::string> AccessToken() const override;
    int MaxCountFriendsFromNetwork() const override { return PAGE_SIZE; }
    engine::Promise<void> Login() override;
    void Logout() override;
    ProfilesPromise GetFriends(int cur_page) override;
    ProfilesPromise GetAppFriends() override;
    engine::Promise<SocialProfile> GetProfile() override;
    bool IsMobile() const override { return true; }
    void Free() override;

    // The profiles of an answer (empty, with its log line, for an error or a malformed answer).
    static std::vector<SocialProfile> ParseUsers(const VKRequest& request, bool* failed = nullptr);

private:
    void Init();
    void RemoveListeners();
    // Calls the method; the callback gets the finished request, on this adapter only while it is alive.
    void CallApi(std::string url, std::function<void(VKRequest&)> done);

    VkApi* m_api = nullptr;
    int m_logged_in_listener = 0;
    int m_denied_listener = 0;
};

// Google sign-in.
class GSIMobileAdapter : public MobileChildAdapter {
public:
    GSIMobileAdapter(SocialAdapterParams parameters, IMultiAdapter& owner);
    static std::unique_ptr<GSIMobileAdapter> OfSaved(SocialAdapterParams parameters, IMultiAdapter& owner);

    // The signed-in user's id (the game server's check relies on it).
    std::optional<std::string> AccessToken() const override;
    engine::Promise<void> Login() override;
    void Logout() override;
    ProfilesPromise GetAppFriends() override;
    engine::Promise<SocialProfile> GetProfile() override;
    bool IsShareAvailable() const override { return false; }
    // Rejects: sharing does not go through Google sign-in.
    engine::Promise<void> Share(const std::string& link) override;

private:
    std::optional<engine::sdk::GoogleUser> m_user;
};

// Apple sign-in.
class AppleMobileAdapter : public MobileChildAdapter {
public:
    AppleMobileAdapter(SocialAdapterParams parameters, IMultiAdapter& owner);
    static std::unique_ptr<AppleMobileAdapter> OfSaved(SocialAdapterParams parameters, IMultiAdapter& owner);

    std::optional<std::string> AccessToken() const override;
    engine::Promise<void> Login() override;
    void Logout() override;
    engine::Promise<SocialProfile> GetProfile() override;
    bool IsMobile() const override { return true; }

private:
    std::optional<engine::sdk::AppleUser> m_user;
};

// The OK or Mail.ru code log-in: only records the choice.
class CodeMobileAdapter : public MobileChildAdapter {
public:
    // The first letter is the Cyrillic es (U+0441), as stored.
    static constexpr const char* SnKey = "\xD1\x81ode_mobile_adapter_sn";

    CodeMobileAdapter(SocialAdapterParams parameters, IMultiAdapter& owner, std::optional<std::string> cur_sn);
    static std::unique_ptr<CodeMobileAdapter> OfSaved(SocialAdapterParams parameters, IMultiAdapter& owner);

    engine::Promise<void> Login() override;
    void Logout() override;
    bool IsMobile() const override { return true; }

    std::string CurSn;
};

} // namespace social
