#pragma once

#include "player/mobile_hooks.h"

namespace engine::sdk {
class IMediationSdk;
}

namespace player {
class ServerLogs;
}

namespace game {

// What server answers hand the phone services: the second ad network's segment goes to its SDK; the advert profile
// and the install referrer are only logged, since their services are not part of this build.
class GameMobileHooks : public player::IMobileHooks {
public:
    static constexpr const char* TAG = "[MobileHooks] ";

    GameMobileHooks(engine::sdk::IMediationSdk& mediation, player::ServerLogs* logs)
        : m_mediation(mediation), m_logs(logs) {}

    void UpdateAdvertProfile(const network::BaseApiResponse& response) override;
    void UpdateInstallRef(const std::string& referrer) override;
    void UpdateAdvertSegment(const engine::json::Json& segment) override;

private:
    engine::sdk::IMediationSdk& m_mediation;
    player::ServerLogs* m_logs;
};

} // namespace game
