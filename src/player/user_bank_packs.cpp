/*
 * Keeps the shop packs in step with the server and runs the purchase of one. An update swaps the
 * whole pack map, raises both update events and then recomputes the alarm from the new packs. A
 * purchase checks the price locally first, and a request goes out when that check passes or there
 * is no price.
 */
#include "player/user_bank_packs.h"

#include "core/settings.h"
#include "network/base_api_response.h"
#include "network/operations/item_buy_operation.h"
#include "player/game_checks.h"
#include "player/player_context.h"
#include "player/server_action.h"
#include "static_data/static_data.h"

#include <algorithm>

namespace player {

void UserBankPacks::Update(const std::optional<std::map<int32_t, network::ServerBankPack>>& data,
                           const std::optional<network::ServerBankData>& bank_data) {
    if (!data && !bank_data) {
        return;
    }
    if (bank_data && bank_data->DailyShop && bank_data->DailyShop->Time) {
        m_daily_time = *bank_data->DailyShop->Time;
    }
    if (data) {
        // This destroys the old items, so pointers obtained from Get before the update go stale
        // and have to be fetched again.
        m_all.clear();
        for (const auto& [id, record] : *data) {
            m_all.emplace(id, UserBankPackItem(m_context, record));
        }
        // Both events come before the alarm is recomputed, so a listener that reads NeedAlarm
        // right away gets the value of the previous packs.
        m_on_update.OnNext();
        m_on_update_reactive.Notify();
    }
    m_need_alarm.SetValue(ComputeAlarm());
}

bool UserBankPacks::ComputeAlarm() const {
    const static_data::StaticData* statics = m_context.Static();
    const core::Settings* settings = statics != nullptr ? statics->Settings() : nullptr;
    const int32_t mining_group = settings != nullptr ? settings->ArtifactMiningGroupId : 0;
    return std::any_of(m_all.begin(), m_all.end(), [mining_group](const auto& entry) {
        const UserBankPackItem& pack = entry.second;
        if (pack.Bookmark > 0 && pack.IsAvailable() && pack.IsFree()) {
            return true;
        }
        if (pack.Group != mining_group) {
            return false;
        }
        const auto price = pack.PriceCount();
        return price && price->EnoughInUser();
    });
}

const UserBankPackItem* UserBankPacks::Get(int32_t id) const {
    auto it = m_all.find(id);
    return it != m_all.end() ? &it->second : nullptr;
}

int64_t UserBankPacks::DailyTimeLeft() const {
    // Clamped at 0: with a daily time of 500 and a clock at 620 the answer is 0, not -120.
    return std::max<int64_t>(0, m_daily_time - m_context.Now());
}

engine::Promise<std::vector<static_data::ItemCount>> UserBankPacks::Buy(
    const UserBankPackItem& pack, const std::optional<network::AdOptions>& ad_options) {
    using Items = std::vector<static_data::ItemCount>;
    engine::Promise<Items> result;
    // A pack without an item price skips this check and goes straight to the request.
    if (const auto price = pack.PriceCount(); price && !m_context.Checks().EnoughItems(&*price, true, false)) {
        result.Reject(engine::Error::None());
        return result;
    }
    RequestAndApply(m_context, std::make_shared<network::ItemBuyOperation>(pack.Id, ad_options))
        .Done([result](const Answer& answer) { result.Resolve(answer->GetDrop().value_or(Items())); },
              [](const engine::Error&) {});
    return result;
}

} // namespace player
