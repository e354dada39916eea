#pragma once

#include "engine/disposable.h"
#include "engine/reactive_property.h"
#include "network/server_offers.h"
#include "player/user_offer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace player {

class PlayerContext;

// The current player's live offers, one per offer id in the order first received. An offer is created by a record
// whose end lies ahead, refreshed by every later record of its id, and removed at the first tick that finds its
// time over. The once-a-second timer is its own.
class UserOffers {
public:
    explicit UserOffers(PlayerContext& context);
    ~UserOffers();
    UserOffers(const UserOffers&) = delete;
    UserOffers& operator=(const UserOffers&) = delete;

    // Applies "action" (entries are looked up by their key, which wins over a differing "id"); none changes
    // nothing. Ends with one OnTimer.
    void Update(const std::optional<network::ServerOffers>& offers);
    IUserOffer* GetOffer(int32_t id) const;
    IUserOffer* GetOffer(std::string_view type) const;
    // Refreshes every offer's time left, then removes the offers whose time is over.
    void OnTimer();

    const std::vector<std::unique_ptr<IUserOffer>>& All() const { return m_all; }
    // The number of live offers, changed at every addition and removal.
    const engine::ReadOnlyReactiveProperty<int32_t>& Count() const { return m_count; }

private:
    PlayerContext& m_context;
    std::vector<std::unique_ptr<IUserOffer>> m_all;
    engine::ReactiveProperty<int32_t> m_count{0};
    engine::ScopedDisposable m_timer;
};

} // namespace player
