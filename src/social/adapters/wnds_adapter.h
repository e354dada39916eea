#pragma once

#include "engine/http_client.h"
#include "social/adapters/abstract_social_adapter.h"

#include <optional>
#include <string>
#include <vector>

namespace social {

// The Windows-store adapter ("wnds"): the player logs in through Facebook, and the profile and friends come from the
// Graph API. The access token is kept across runs in the platform's protected storage, never in plain preferences
// or logs; a token found in the plain preferences (where older builds kept it) moves into protected storage.
class WNDSAdapter : public AbstractSocialAdapter {
public:
    static constexpr const char* GRAPH_API_URL = "https://graph.facebook.com/v11.0/";
    static constexpr const char* OAUTH_EXCEPTION = "OAuthException";
    static constexpr const char* WNDS_FB_TOKEN = "wnds_fb_token";
    static constexpr const char* FIELDS = "id,first_name,last_name,picture,email";

    // The logged-in state, shared by every instance.
    static engine::ReactiveProperty<bool>& IS_LOGGED();

    explicit WNDSAdapter(SocialAdapterParams parameters);
    ~WNDSAdapter() override;

    std::optional<std::string> AccessToken() const override { return _accessToken; }
    engine::ReactiveProperty<bool>& IsLoggedIn() override { return IS_LOGGED(); }
    engine::Promise<void> Login() override;
    void Logout() override;
    ProfilesPromise GetFriends(int cur_page) override;
    ProfilesPromise GetAppFriends() override;
    engine::Promise<SocialProfile> GetProfile() override;
    void Free() override;

    // A Graph call with the token; an "OAuthException" logs the player out, starts a new log-in and rejects.
    engine::Promise<engine::json::Json> ApiRequest(const std::string& path);
    // A GET to the Graph API; resolves with the parsed object, or none on a failure. Never rejects.
    engine::Promise<engine::json::Json> SendRequest(const std::string& path);
    static std::vector<SocialProfile> CreateProfiles(const engine::json::Json& list);
    static SocialProfile CreateProfile(const engine::json::Json& user);

    // The Windows notification manager's calls: this build has no local notifications.
    void CancelAllLocalNotifications() {}
    void SendLocalNotification(const std::string& message, int64_t timestamp, int id) {
        (void)message;
        (void)timestamp;
        (void)id;
    }

private:
    void CreateAdapter();
    std::optional<std::string> LoadToken();
    void StoreToken(const std::string& token);
    void WaitForSignIn(engine::Promise<void> promise);
    ProfilesPromise List(const std::string& path);

    std::string _fields = FIELDS;
    std::vector<std::string> _scope = {"public_profile", "email"};
    std::optional<std::string> _accessToken;
    std::vector<engine::HttpRequestId> m_in_flight;
};

} // namespace social
