/*
 * Walks the player through claiming road rewards on the lobby map, under an overlay that points
 * out the claim button. NeedTutor weighs the player's data and the map, and Run plays a dialog and
 * then GetReward twice. The promise of GetReward is settled by the map's own reward events: the
 * press only takes the input lock, and the step succeeds when the map reports the reward paid.
 */
#include "tutorials/tutor_first_wave_reward.h"

#include "core/game_logger.h"
#include "core/locker.h"
#include "engine/widgets/rect_transform.h"
#include "hud/lobby/main_screen.h"
#include "hud/lobby/map_hud_view.h"
#include "player/user_data.h"
#include "player/user_road_rewards.h"
#include "static_data/wave.h"
#include "tutorials/tutor_controller.h"
#include "tutorials/tutor_root.h"
#include "tutorials/universal_tutor_screen.h"
#include "ui/button_text.h"
#include "ui_views/item_count_view.h"

#include <memory>
#include <string>

namespace tutorials {

namespace {

// Gives the first entry in list order that can be taken now, as a pointer to the entry itself and
// not a copy, so it must not be kept over changes to the road. Null means no road or nothing to
// claim.
const player::UserRoadReward* FirstClaimable(const player::UserData& user) {
    if (user.RoadRewards() == nullptr) {
        return nullptr;
    }
    for (const player::UserRoadReward& reward : user.RoadRewards()->All()) {
        if (reward.CanGetReward()) {
            return &reward;
        }
    }
    return nullptr;
}

} // namespace

bool TutorFirstWaveReward::NeedTutor() const {
    const player::UserData* user = Services().User();
    if (InBattle() || user == nullptr) {
        return false;
    }
    const player::UserRoadReward* first = FirstClaimable(*user);
    // Only the first claimable reward is judged: one at wave 20 still qualifies, one at wave 21
    // does not, even if later entries could be claimed too.
    return first != nullptr && first->Wave().Number() <= MAX_WAVE_NUMBER && !ClaimHeldBack();
}

// Walks from the main screen down to the map's marker and reads a missing link as not held back.
// Only a claim button that exists and is inactive gives true.
bool TutorFirstWaveReward::ClaimHeldBack() const {
    hud::MainScreen* screen = Services().MainScreen();
    hud::HomeScreen* home = screen != nullptr ? screen->HomeScreen() : nullptr;
    hud::MapHudView* map = home != nullptr ? home->MapHud() : nullptr;
    hud::MapHudItemView* item = map != nullptr ? map->GetAvailableRewardItem() : nullptr;
    return item != nullptr && item->ClaimButton() != nullptr && !item->ClaimButton()->GetGameObject().ActiveSelf();
}

bool TutorFirstWaveReward::IsCompleted() const {
    const player::UserData* user = Services().User();
    if (user == nullptr || user->RoadRewards() == nullptr) {
        return false;
    }
    const auto& all = user->RoadRewards()->All();
    // Index 1 is the second reward, so the size check keeps a shorter road from being read past
    // its end; such a road does not count as completed.
    return all.size() > 1 && all[1].Rewarded();
}

void TutorFirstWaveReward::Run() {
    BeginRun();
    // GetReward is listed twice, once for each claim. It looks up the available marker anew each
    // time, so the second call works on the reward the map offers by then.
    RunSteps({
                 [this] { return AllClosed(); },
                 [this] { return Dialog("tutor_first_reward"); },
                 [this] { return GetReward(); },
                 [this] { return GetReward(); },
             })
        // Settled first, so that the next tutorial due may start.
        .Finally(SettleThen([this] { Controller().RunNeedTutor(); }));
}

engine::Promise<void> TutorFirstWaveReward::GetReward() {
    hud::HomeScreen* home = LobbyScreen().HomeScreen();
    hud::MapHudView* map = home != nullptr ? home->MapHud() : nullptr;
    hud::MapHudItemView* item = map != nullptr ? map->GetAvailableRewardItem() : nullptr;
    if (item == nullptr || item->ClaimButton() == nullptr) {
        core::GameLogger::info(std::string("[") + Name() + "] no claimable road reward on the map");
        return engine::Promise<void>::Rejected(engine::Error::None());
    }
    // After a refused claim the station keeps its button hidden until the road changes: a shade over it would
    // leave the player nothing to press. The chain stops, and starts again at the next occasion after that.
    if (ClaimHeldBack()) {
        core::GameLogger::info(std::string("[") + Name() + "] the road reward's claim button is hidden");
        return engine::Promise<void>::Rejected(engine::Error::None());
    }
    ITutorRoot* root = Root();
    UniversalTutorScreen* screen = UniversalTutorScreen::Create(root != nullptr ? root->HudTopLayerNotSafe() : nullptr);
    if (screen == nullptr) {
        return engine::Promise<void>::Rejected(Fail("no tutorial overlay for the road reward"));
    }
    if (auto* rect = screen->GetGameObject().GetComponent<engine::RectTransform>()) {
        rect->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* layer = screen->GetGameObject().Parent() != nullptr
                              ? screen->GetGameObject().Parent()->GetComponent<engine::RectTransform>()
                              : nullptr) {
            rect->SetSizeDelta({layer->Width(), layer->Height()});
        }
    }

    engine::Promise<void> rewarded;
    // Shared, because the event and press handlers run after this method has returned and must all
    // see the same lock flag.
    auto subscriptions = std::make_shared<engine::CompositeDisposable>();
    auto locked = std::make_shared<bool>(false);
    const std::string lock_key(core::Locker::TUTOR_FIRST_WAVE_REWARD);
    // The lock taken at the press is given back however the claim ends.
    auto finish = [this, rewarded, subscriptions, locked, lock_key](bool paid) {
        // Both subscriptions go first, so the first answer decides and a later reward event cannot
        // reach this claim.
        subscriptions->Dispose();
        if (*locked) {
            *locked = false;
            if (core::Locker* locker = Services().Locker()) {
                locker->Unlock(lock_key);
            }
        }
        if (paid) {
            rewarded.Resolve();
        } else {
            rewarded.Reject(Fail("the server refused the road reward's claim"));
        }
    };
    // Subscribed before the button is offered, so no answer can come ahead of its listener.
    subscriptions->Add(map->OnReward().Subscribe([finish](const engine::Unit&) { finish(true); }));
    subscriptions->Add(map->OnRewardFailed().Subscribe([finish](const engine::Unit&) { finish(false); }));
    KeepWait(engine::Disposable::Create([subscriptions] { subscriptions->Dispose(); }));

    UniversalTutorScreen::HighlightOptions options;
    ui_views::ItemCountView* reward = item->RewardHint();
    options.mask_target = reward != nullptr ? reward->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    options.mask_extra = {MASK_EXTRA_WIDTH, MASK_EXTRA_HEIGHT};
    options.arrow_target = reward != nullptr ? &reward->GetGameObject().GetTransform() : nullptr;
    options.arrow_rotation = ARROW_ROTATION;
    const bool shown = screen->HighlightButton(item->ClaimButton(), options, [this, locked, lock_key, rewarded] {
        // Once the claim is settled, finish has already run and would not come again to release a
        // lock taken now.
        if (!rewarded.IsPending()) {
            return;
        }
        *locked = true;
        if (core::Locker* locker = Services().Locker()) {
            locker->Lock(lock_key);
        }
    });
    // With no button to highlight, the overlay would cover the lobby for nothing, so it is removed
    // and the events are dropped before the step fails.
    if (!shown) {
        screen->GetEngine().Destroy(screen->GetGameObject());
        subscriptions->Dispose();
        return engine::Promise<void>::Rejected(Fail("the claim button is gone"));
    }
    return rewarded;
}

} // namespace tutorials
