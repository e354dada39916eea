#pragma once

#include "engine/promise.h"
#include "player/user_offer.h"
#include "static_data/item_count.h"

#include <memory>
#include <optional>
#include <vector>

namespace player {

// The first-payment offer: a reward the player may claim once they have paid.
class UserOfferFirstPay : public UserOffer<network::ServerOfferFirstPay> {
public:
    explicit UserOfferFirstPay(PlayerContext& context);
    ~UserOfferFirstPay() override;

    const std::optional<static_data::ItemCount>& Reward() const { return m_reward; }
    const engine::ReadOnlyReactiveProperty<bool>& RewardAvailable() const { return m_reward_available; }

    using UserOffer::Update;
    // The base update, then "reward" when present and "rewardAvailable" (with the alarm) when present.
    void Update(const network::ServerOfferFirstPay& record) override;
    // "actions_reward_get": resolves with the items received once the answer has been applied. A failed request
    // leaves the promise pending: the request service has reported it.
    engine::Promise<std::vector<static_data::ItemCount>> GetReward();
    // Opens the first-payment offer window with this offer.
    void OnIconClick() override;

private:
    std::optional<static_data::ItemCount> m_reward;
    engine::ReactiveProperty<bool> m_reward_available{false};
};

} // namespace player
