#pragma once

#include "mobile/advertising/social_advertising.h"

namespace game {

// The web-host advert partner's view of the game's social network: its advertising actions go to the current
// adapter through SocialNetwork::Request, its page calls through the page bridge. Without a social network every
// request rejects.
class GameSocialAdverts : public mobile::ISocialAdverts {
public:
    engine::Promise<engine::json::Json> Request(const std::string& state, const engine::json::Json& params) override;
    bool IsPageAvailable() const override;
    void CallPage(const std::string& function) override;
};

} // namespace game
