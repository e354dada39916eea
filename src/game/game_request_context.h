#pragma once

#include "network/request_context.h"

namespace game {

class Game;

// What requests and answers read of the running game: the current player's registration, the social-network code,
// the session key, the game clock and the device.
class GameRequestContext : public network::IRequestContext {
public:
    explicit GameRequestContext(Game& game) : m_game(game) {}

    std::optional<network::PlayerIdentity> Player() const override;
    std::string SocialNetwork() const override;
    std::string AppVersion() const override;
    std::optional<int32_t> SessionKey() const override;
    void SetSessionKey(std::optional<int32_t> key) override;
    int64_t UtcNowSeconds() const override;
    int64_t ServerTime() const override;
    void UpdateServerTime(int64_t server_now) override;
    std::string LastWindow() const override;
    bool NetworkReachable() const override { return true; }
    engine::json::Json DeviceInfo(bool with_diagonal) const override;
    std::string DeviceModel() const override;
    // The attribution partner's conversion record and device id; null and empty without the partner.
    engine::json::Json AttributionData() const override;
    std::string AttributionId() const override;

private:
    Game& m_game;
};

} // namespace game
