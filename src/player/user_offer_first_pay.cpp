/*
 * Applies the server's first-payment record to the live offer and claims its reward. The record
 * sets the reward and the availability flag, which also drives the icon's alarm; the claim goes
 * out under the offer's id.
 */
#include "player/user_offer_first_pay.h"

#include "network/base_api_response.h"
#include "network/operations/offer_get_reward_operation.h"
#include "player/player_context.h"
#include "player/player_windows.h"
#include "player/server_action.h"
#include "static_data/static_data.h"

namespace player {

UserOfferFirstPay::UserOfferFirstPay(PlayerContext& context) : UserOffer(context) {}

UserOfferFirstPay::~UserOfferFirstPay() = default;

void UserOfferFirstPay::Update(const network::ServerOfferFirstPay& record) {
    UserOffer::Update(record);
    if (record.Reward) {
        m_reward = record.Reward;
        if (const static_data::StaticData* data = Context().Static()) {
            // Binds the offer's own copy, leaving the record untouched; without static data the
            // reward stays unbound.
            m_reward->Bind(*data);
        }
    }
    if (record.RewardAvailable) {
        m_reward_available.SetValue(*record.RewardAvailable);
        SetNeedAlarm(*record.RewardAvailable);
    }
}

engine::Promise<std::vector<static_data::ItemCount>> UserOfferFirstPay::GetReward() {
    using Items = std::vector<static_data::ItemCount>;
    engine::Promise<Items> result;
    // An answer without a drop resolves with an empty list, so a caller can tell it from a
    // failure, which never resolves.
    RequestAndApply(Context(), std::make_shared<network::OfferGetRewardOperation>(Id()))
        .Done([result](const Answer& answer) { result.Resolve(answer->GetDrop().value_or(Items())); },
              [](const engine::Error&) {});
    return result;
}

void UserOfferFirstPay::OnIconClick() {
    if (IPlayerWindows* windows = Context().Windows()) {
        windows->OpenOfferFirstPay(*this);
    }
}

} // namespace player
