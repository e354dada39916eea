/*
 * Passes three kinds of server data on to the mobile services, with the platform looked up at call
 * time and the segment parsed before it is handed over.
 */
#include "game/game_mobile_hooks.h"

#include "core/game_logger.h"
#include "mobile/advertising/iron_source_advertising.h"
#include "mobile/platform_mobile.h"
#include "mobile/social/mobile_social_connector.h"
#include "network/base_api_response.h"

namespace game {

void GameMobileHooks::UpdateAdvertProfile(const network::BaseApiResponse& response) {
    mobile::MobileSocialConnector::UpdateAdvertProfile(response);
}

void GameMobileHooks::UpdateInstallRef(const std::string& referrer) {
    // An empty std::function throws when called, so it is tested first; an unset lookup and one
    // returning null both end in the debug line below.
    mobile::PlatformMobile* platform = m_platform ? m_platform() : nullptr;
    if (platform == nullptr) {
        core::GameLogger::debug(std::string(TAG) + "install referrer received; no platform takes it");
        return;
    }
    platform->InstallRef().UpdateRef(referrer);
}

void GameMobileHooks::UpdateAdvertSegment(const engine::json::Json& segment) {
    // Parsing yields no value for unusable JSON; the warning then carries the raw segment, and the
    // mediation SDK keeps what it had.
    const std::optional<mobile::IronSourceServerSegment> parsed = mobile::IronSourceServerSegment::FromJson(segment);
    if (!parsed) {
        core::GameLogger::warning(std::string(TAG) + "the advert segment is no object: " + segment.dump());
        return;
    }
    mobile::IronSourceAdvertising::UpdateSegment(m_mediation, m_logs, parsed);
}

} // namespace game
