/*
 * Records the locale and calls the ready callback before Init returns.
 */
#include "game/defaults/local_social_network.h"

namespace game {

void LocalSocialNetwork::Init(const std::string& locale, std::function<void()> on_ready) {
    m_calls.push_back("Init " + locale);
    if (on_ready) {
        on_ready();
    }
}

} // namespace game
