/*
 * Links the advert partner to the social network for requests and to the host page for direct
 * calls, keeping no state of its own.
 */
#include "game/game_social_adverts.h"

#include "social/actions/social_actions.h"
#include "social/social_network.h"
#include "social/web/external_interface.h"

namespace game {

engine::Promise<engine::json::Json> GameSocialAdverts::Request(const std::string& state,
                                                               const engine::json::Json& params) {
    social::SocialNetwork* network = social::SocialNetwork::Current();
    // The rejection names the state, so the caller's log shows which advert action was lost.
    if (network == nullptr) {
        return engine::Promise<engine::json::Json>::Rejected(
            engine::Error("NoSocialNetwork", "no social network to send " + state + " to"));
    }
    return network->Request(social::Advertising(state, params));
}

bool GameSocialAdverts::IsPageAvailable() const {
    // Both are needed: the interface must be available and a page must be set.
    return social::ExternalInterface::IsAvailable() && social::ExternalInterface::Page() != nullptr;
}

void GameSocialAdverts::CallPage(const std::string& function) {
    social::ExternalInterface::CallFromIframe(function);
}

} // namespace game
