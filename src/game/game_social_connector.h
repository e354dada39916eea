#pragma once

#include "mobile/social/mobile_social_connector.h"

#include <memory>

namespace player {
class PlayerContext;
}

namespace game {

// The connector's adapter calls on the social network's current adapter; none while the network has no adapter.
class GameSocialConnectorAdapter : public mobile::ISocialConnectorAdapter {
public:
    engine::Promise<void> Login() override;
    void Logout() override;
    engine::Promise<std::shared_ptr<const mobile::ConnectorProfile>> GetProfile() override;
    std::string AccessToken() const override;
};

// The root's social connector with what it reaches: the real adapter, the windows, the texts, the info window.
class GameSocialConnector {
public:
    explicit GameSocialConnector(player::PlayerContext& context);

    mobile::MobileSocialConnector& Connector() { return m_connector; }

private:
    GameSocialConnectorAdapter m_adapter;
    mobile::SocialConnectorServices m_services;
    mobile::MobileSocialConnector m_connector;
};

} // namespace game
