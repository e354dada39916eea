#pragma once

#include "engine/promise.h"
#include "network/sn_user_info_response.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace network {
class BaseApiResponse;
}

namespace player {
class PlayerContext;
}

namespace ui {
class AbstractWindow;
class WindowsController;
} // namespace ui

namespace mobile {

// The names a social network gives for its user.
struct ConnectorProfile {
    std::string first_name;
    std::string last_name;
};

// What the connector needs of the current social adapter.
class ISocialConnectorAdapter {
public:
    virtual ~ISocialConnectorAdapter() = default;
    virtual engine::Promise<void> Login() = 0;
    virtual void Logout() = 0;
    // Null when the network gives no profile.
    virtual engine::Promise<std::shared_ptr<const ConnectorProfile>> GetProfile() = 0;
    // Empty when the network has none.
    virtual std::string AccessToken() const = 0;
};

// What the connector reaches of the game besides the player context; a missing one is skipped.
struct SocialConnectorServices {
    std::function<ISocialConnectorAdapter*()> adapter;
    std::function<ui::WindowsController*()> windows;
    std::function<std::string(const std::string& key, const std::vector<std::string>& parameters)> localize;
    // Opens an info window (closable, no close cross, others left open, minimised) with one green square button
    // that only closes it; null when the window service refused it.
    std::function<ui::AbstractWindow*(const std::string& title, const std::string& text, const std::string& button)>
        open_info;
};

// Links the game's account to a social network and unlinks it: logs in through the current adapter, asks the
// server for the network's user, carries the player's name over, reloads and confirms after the reload. Its static
// part keeps the advert profile the server's answers carry. Main thread only.
class MobileSocialConnector {
public:
    static constexpr const char* TAG = "[MobileSocialConnector] ";
    using AdvertProfile = std::pair<std::string, network::SnUserInfoResponse>;

    // Both must outlive the connector.
    MobileSocialConnector(player::PlayerContext& context, const SocialConnectorServices& services);
    ~MobileSocialConnector();

    // Resolves once the chain settled: after a success the reload has begun; a failure is logged and logs the adapter
    // out.
    engine::Promise<void> Connect(const std::string& need_sn);
    engine::Promise<void> Disconnect();

    engine::Promise<std::shared_ptr<const ConnectorProfile>> LoadUserInfoFromSocialNetwork();
    engine::Promise<void> SaveNameAndAvatarBeforeReload(const std::shared_ptr<const ConnectorProfile>& profile);
    engine::Promise<void> CheckSocialUser(const std::shared_ptr<const network::SnUserInfoResponse>& user);
    // Null when the network is one whose user the server is not asked for.
    engine::Promise<std::shared_ptr<const network::SnUserInfoResponse>> GetUserFromSocialNetwork();

    static void UpdateAdvertProfile(const network::BaseApiResponse& response);
    static engine::Promise<void> CheckAdvertProfile() { return engine::Promise<void>::Resolved(); }
    static const std::optional<AdvertProfile>& ServerAdvertProfile() { return ServerAdvertProfileSlot(); }
    static bool IsLoading();
    static std::optional<engine::Promise<void>>& UserLoadingPromise();

    const std::string& NeedSn() const { return _needSn; }
    const std::string& OldUid() const { return _oldUid; }
    bool IsLocal() const { return _isLocal; }

private:
    static std::optional<AdvertProfile>& ServerAdvertProfileSlot();
    ISocialConnectorAdapter* Adapter() const;
    engine::Promise<void> CloseAllScreens(const std::string& tag) const;
    // Registers the confirmation to show after the reload.
    void OpenConfirmationOnRestart() const;

    player::PlayerContext& m_context;
    const SocialConnectorServices& m_services;
    std::string _needSn;
    std::string _oldUid;
    bool _isLocal = false;
    // Steps of a running chain check it: the connector may be gone by then.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace mobile
