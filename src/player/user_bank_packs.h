#pragma once

#include "engine/promise.h"
#include "engine/reactive_property.h"
#include "engine/subject.h"
#include "foundation/reactive_event.h"
#include "network/ad_options.h"
#include "network/server_bank_data.h"
#include "network/server_bank_pack.h"
#include "player/user_bank_pack_item.h"
#include "static_data/item_count.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace player {

class PlayerContext;

// The current player's shop packs as the server last sent them, the daily-shop refresh time and the shop's alarm
// badge; buys packs paid with game items, an advert or nothing through "item_buy".
class UserBankPacks {
public:
    explicit UserBankPacks(PlayerContext& context) : m_context(context) {}
    UserBankPacks(const UserBankPacks&) = delete;
    UserBankPacks& operator=(const UserBankPacks&) = delete;

    // "bank_packs" replaces every pack (raising OnUpdate); "bank_data" moves the daily-shop time; the alarm is
    // recomputed unless both are none.
    void Update(const std::optional<std::map<int32_t, network::ServerBankPack>>& data,
                const std::optional<network::ServerBankData>& bank_data);
    const UserBankPackItem* Get(int32_t id) const;
    // Resolves with the items received once the answer has been applied. A price the player cannot pay rejects
    // (without an error value) and sends nothing, after taking the player to the shop or the energy purchase. A
    // failed request leaves the promise pending: the request service has reported it.
    engine::Promise<std::vector<static_data::ItemCount>> Buy(const UserBankPackItem& pack,
                                                             const std::optional<network::AdOptions>& ad_options);

    const std::map<int32_t, UserBankPackItem>& All() const { return m_all; }
    int64_t DailyTimeLeft() const;
    const engine::Subject<engine::Unit>& OnUpdate() const { return m_on_update; }
    foundation::IReadOnlyReactiveEvent<>& OnUpdateReactiveEvent() { return m_on_update_reactive; }
    const engine::ReadOnlyReactiveProperty<bool>& NeedAlarm() const { return m_need_alarm; }

private:
    bool ComputeAlarm() const;

    PlayerContext& m_context;
    std::map<int32_t, UserBankPackItem> m_all;
    int64_t m_daily_time = 0;
    engine::Subject<engine::Unit> m_on_update;
    foundation::ReactiveEvent<> m_on_update_reactive;
    engine::ReactiveProperty<bool> m_need_alarm{false};
};

} // namespace player
