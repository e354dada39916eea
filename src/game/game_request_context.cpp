#include "game/game_request_context.h"

#include "engine/engine.h"
#include "foundation/game_time.h"
#include "game/game.h"
#include "mobile/analytics/mobile_analytics.h"
#include "social/social_network.h"
#include "player/server_logs.h"
#include "player/user_data.h"
#include "player/user_register_data.h"

namespace game {

// No value means that no player is loaded; callers must tell this apart from an identity.
std::optional<network::PlayerIdentity> GameRequestContext::Player() const {
    const player::UserData* user = m_game.m_user_holder.Value();
    if (user == nullptr) {
        return std::nullopt;
    }
    return user->RegisterData().Identity();
}

std::string GameRequestContext::SocialNetwork() const {
    // A network supplied through the services wins over the game's own component, which is asked
    // only when none was supplied.
    const ISocialNetwork* social =
        m_game.m_services.social ? m_game.m_services.social.get() : m_game.m_social.Get();
    return social != nullptr ? social->NetworkCode() : std::string();
}

// JSON null covers both missing analytics and analytics without the partner.
engine::json::Json GameRequestContext::AttributionData() const {
    const mobile::MobileAnalytics* analytics = Game::Analytics();
    const mobile::AppsFlyerPartner* partner = analytics != nullptr ? analytics->AppsFlyer() : nullptr;
    return partner != nullptr ? partner->ConversionData() : engine::json::Json(nullptr);
}

std::string GameRequestContext::AttributionId() const {
    const mobile::MobileAnalytics* analytics = Game::Analytics();
    const mobile::AppsFlyerPartner* partner = analytics != nullptr ? analytics->AppsFlyer() : nullptr;
    return partner != nullptr ? partner->AppsFlyerId() : std::string();
}

std::string GameRequestContext::AppVersion() const {
    return m_game.GetEngine().Device().app_version;
}

std::optional<int32_t> GameRequestContext::SessionKey() const {
    return Game::SessionKey();
}

void GameRequestContext::SetSessionKey(std::optional<int32_t> key) {
    Game::SetSessionKey(key);
}

// The engine clock's time in whole seconds, independent of the server-fed clock behind ServerTime.
int64_t GameRequestContext::UtcNowSeconds() const {
    return m_game.GetEngine().GetClock().UtcNowMs() / 1000;
}

// Zero means that there is no game clock yet, not a moment in time.
int64_t GameRequestContext::ServerTime() const {
    return m_game.m_game_time ? m_game.m_game_time->ServerTime() : 0;
}

// A server time arriving before the game clock exists is dropped, not kept for later.
void GameRequestContext::UpdateServerTime(int64_t server_now) {
    if (m_game.m_game_time) {
        m_game.m_game_time->UpdateFromServer(server_now);
    }
}

std::string GameRequestContext::LastWindow() const {
    const player::ServerLogs* logs = m_game.m_server_logs.get();
    // Missing logs and logs without a recorded window both give an empty string.
    return logs != nullptr ? logs->GetLastWindow().value_or(std::string()) : std::string();
}

engine::json::Json GameRequestContext::DeviceInfo(bool with_diagonal) const {
    engine::Engine& engine = m_game.GetEngine();
    return network::DeviceInfoMap::Build(engine.Device(), m_game.m_options.device_details, engine.GetClock(),
                                         with_diagonal);
}

std::string GameRequestContext::DeviceModel() const {
    return m_game.GetEngine().Device().device_model;
}

} // namespace game
