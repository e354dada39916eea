/*
 * Keeps a button in step with the readiness of a rewarded ad. Setup attaches a polling component
 * to the button's object, which works out the state at once and again on each interval tick, and
 * touches the button only when that state changes. A click in the active state asks the player's
 * advertising to show the ad and passes the outcome to the caller's callbacks. Polling ends on an
 * explicit stop, on destruction, or when the button is found gone.
 */
#include "ui_views/ad_reward_button.h"

#include "engine/engine.h"
#include "engine/frame_streams.h"
#include "engine/game_object.h"
#include "engine/widgets/canvas_group.h"
#include "foundation/game_hooks.h"
#include "foundation/util.h"
#include "player/advertising.h"
#include "player/player_context.h"
#include "player/user_ad_point.h"
#include "player/user_ads.h"
#include "player/user_data.h"
#include "ui/basic_button.h"
#include "ui_views/views_hooks.h"

#include <utility>

namespace ui_views {

void AdRewardButtonPolling::Begin(ui::BasicButton& button, int32_t advert_id, AdRewardDone on_reward_done,
                                  std::function<void()> on_fail, std::function<bool()> can_show_reward) {
    // Ends the previous subscription, so calling Begin again on the same button replaces the
    // polling instead of running two at once.
    Stop();
    foundation::Util::GetOrAddComponent<engine::CanvasGroup>(&button.GetGameObject());
    m_button = engine::Handle<ui::BasicButton>(&button);
    m_advert_id = advert_id;
    m_on_reward_done = std::move(on_reward_done);
    m_on_fail = std::move(on_fail);
    m_can_show_reward = std::move(can_show_reward);
    // Current never returns None, so this reset makes the following Evaluate apply its result even
    // when it equals the state before the restart.
    m_state = AdButtonState::None;
    Evaluate();
    engine::Handle<AdRewardButtonPolling> self(this);
    // The handle is checked on every tick, so a tick that arrives after the component is gone does
    // nothing.
    m_ad_update = GetEngine().Streams().Interval(1.0).Subscribe([self](const long long&) {
        if (AdRewardButtonPolling* polling = self.Get()) {
            polling->Evaluate();
        }
    });
}

void AdRewardButtonPolling::Stop() {
    m_ad_update.Dispose();
    m_ad_update = {};
}

void AdRewardButtonPolling::OnDestroy() { Stop(); }

// The caller's condition comes first and runs on every evaluation; when it says no, the ad point
// isn't looked up. A missing context, user, ads or point counts as Hidden too. An available reward
// that isn't loaded yet gives Loading, then Active once it is.
AdButtonState AdRewardButtonPolling::Current() const {
    if (m_can_show_reward && !m_can_show_reward()) {
        return AdButtonState::Hidden;
    }
    player::PlayerContext* context = Hooks().player;
    player::UserData* user = context != nullptr ? context->CurrentUser() : nullptr;
    const player::UserAdPoint* point =
        user != nullptr && user->Ads() != nullptr ? user->Ads()->GetUserAdPoint(m_advert_id) : nullptr;
    if (point == nullptr || !point->IsAvailableReward()) {
        return AdButtonState::Hidden;
    }
    return point->IsLoadedReward() ? AdButtonState::Active : AdButtonState::Loading;
}

void AdRewardButtonPolling::Evaluate() {
    ui::BasicButton* button = m_button.Get();
    if (button == nullptr) {
        Stop();
        return;
    }
    const AdButtonState state = Current();
    if (state == m_state) {
        return;
    }
    m_state = state;
    // Listeners are cleared on each change, so going from Active to Loading and back leaves one
    // click handler, not two. This also drops listeners added to the button elsewhere.
    button->onClick().RemoveAllListeners();
    if (state == AdButtonState::Active) {
        const int32_t advert_id = m_advert_id;
        // The listener holds copies of the id and callbacks, not the component, and looks up the
        // player context at the moment of the click.
        button->onClick().AddListener([advert_id, on_reward_done = m_on_reward_done, on_fail = m_on_fail] {
            player::PlayerContext* context = Hooks().player;
            if (context == nullptr) {
                if (on_fail) {
                    on_fail();
                }
                return;
            }
            context->Advertising().ShowAdPoint(
                advert_id,
                [on_reward_done](const network::AdOptions& options) {
                    if (on_reward_done) {
                        on_reward_done(options);
                    }
                },
                on_fail);
        });
    } else if (state == AdButtonState::Loading) {
        button->SetOnClickAndDoubleClick(nullptr, nullptr, foundation::Localize("ad_loading"));
    }
    // Hidden and Loading both lock the button; only Active unlocks it.
    button->SetLock(state != AdButtonState::Active, false);
}

void SetupAdRewardButton(ui::BasicButton& button, int32_t advert_id, AdRewardDone on_reward_done,
                         std::function<void()> on_fail, std::function<bool()> can_show_reward) {
    auto* polling = foundation::Util::GetOrAddComponent<AdRewardButtonPolling>(&button.GetGameObject());
    if (polling == nullptr) {
        return;
    }
    polling->Begin(button, advert_id, std::move(on_reward_done), std::move(on_fail), std::move(can_show_reward));
}

// Stopping the polling alone would leave the last click handler in place, so the listeners are
// removed as well, even when the button was never polled.
void StopRewardAdButton(ui::BasicButton& button) {
    if (auto* polling = button.GetComponent<AdRewardButtonPolling>()) {
        polling->Stop();
    }
    button.onClick().RemoveAllListeners();
}

AdButtonState GetAdButtonState(const ui::BasicButton& button) {
    const auto* polling = button.GetComponent<AdRewardButtonPolling>();
    return polling != nullptr ? polling->State() : AdButtonState::None;
}

} // namespace ui_views
