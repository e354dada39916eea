#pragma once

#include "player/mobile_hooks.h"

#include <functional>
#include <utility>

namespace engine::sdk {
class IMediationSdk;
}

namespace mobile {
class PlatformMobile;
}

namespace player {
class ServerLogs;
}

namespace game {

// What server answers hand the phone services: the second ad network's segment goes to its SDK; the advert profile
// goes to the social connector; the install referrer goes to the platform's.
class GameMobileHooks : public player::IMobileHooks {
public:
    static constexpr const char* TAG = "[MobileHooks] ";

    GameMobileHooks(engine::sdk::IMediationSdk& mediation, player::ServerLogs* logs,
                    std::function<mobile::PlatformMobile*()> platform = nullptr)
        : m_mediation(mediation), m_logs(logs), m_platform(std::move(platform)) {}

    void UpdateAdvertProfile(const network::BaseApiResponse& response) override;
    void UpdateInstallRef(const std::string& referrer) override;
    void UpdateAdvertSegment(const engine::json::Json& segment) override;

private:
    engine::sdk::IMediationSdk& m_mediation;
    player::ServerLogs* m_logs;
    // The platform whose install referrer takes the server's; none while it is missing.
    std::function<mobile::PlatformMobile*()> m_platform;
};

} // namespace game
