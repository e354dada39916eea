/*
 * Runs the speed-up button as a state machine: an advert buys a stretch of faster play, which the
 * player can pause and resume until its time runs out. Changes are made by setting
 * m_current_state; its subscription calls SetState, which leaves the old state, enters the new one
 * and updates the badges. A new battle resets the button and offers the advert again. The engine's
 * time scale is shared with the rest of the game, so the value found on entering the fast state is
 * put back on leaving it.
 */
#include "hud/battle/speed_up_button.h"

#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/widget_tweens.h"
#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "hud/battle/hud_widgets.h"
#include "player/player_context.h"
#include "player/user_bank_pack_item.h"
#include "player/user_bank_packs.h"
#include "player/user_data.h"
#include "ui_views/ad_reward_button.h"

#include <string>

using core::GameLogger;

namespace hud {

SpeedUpButton& SpeedUpButton::Build(engine::GameObject& object) {
    auto& button = object.AddComponent<ui::ButtonText>();
    widgets::WireTextButton(object, button, {200.0f, 160.0f}, true);
    engine::GameObject& ad = widgets::Child(object, "AdStateContainer", {60.0f, 60.0f}, {-80.0f, 60.0f});
    // The badges take no raycasts, so a tap on one still reaches the button.
    ad.AddComponent<engine::Image>().SetRaycastTarget(false);
    engine::Image& speed = widgets::Picture(object, "SpeedStateIcon", {60.0f, 60.0f}, {80.0f, 60.0f});
    speed.SetRaycastTarget(false);
    // Sits at the same place as the speed icon, which works because SetState shows at most one of
    // the two.
    engine::Image& pause = widgets::Picture(object, "PauseStateIcon", {60.0f, 60.0f}, {80.0f, 60.0f});
    pause.SetRaycastTarget(false);
    auto& view = object.AddComponent<SpeedUpButton>();
    view.m_button = engine::Handle<ui::ButtonText>(&button);
    view.m_ad_state_container = engine::Handle<engine::GameObject>(&ad);
    view.m_speed_state_icon = engine::Handle<engine::Image>(&speed);
    view.m_pause_state_icon = engine::Handle<engine::Image>(&pause);
    ad.SetActive(false);
    speed.GetGameObject().SetActive(false);
    pause.GetGameObject().SetActive(false);
    return view;
}

void SpeedUpButton::Init(const BattleHudServices& services) {
    m_services = services;
    const core::Settings* settings = services.Settings();
    // Without settings both values are 0, so no time is on offer and the pack is looked up under
    // id 0.
    m_speed_up_time = settings != nullptr ? settings->SpeedX2Time : 0;
    m_advert_pack_id = settings != nullptr ? settings->SpeedX2PackId : 0;
    if (ui::ButtonText* button = m_button.Get()) {
        button->SetText(foundation::Localize(CAPTION_KEY));
    }
    engine::Handle<SpeedUpButton> self(this);
    engine::AddTo(m_current_state.Subscribe([self](const State& state) {
        if (SpeedUpButton* view = self.Get()) {
            view->SetState(state);
        }
    }),
                  *this);
    engine::AddTo(m_speed_up_time_remain.Subscribe([self](const float& seconds) {
        SpeedUpButton* view = self.Get();
        ui::ButtonText* button = view != nullptr ? view->m_button.Get() : nullptr;
        // In the advert state the second line shows the full time on offer, so the zero written by
        // StopTimer must not replace it.
        if (button != nullptr && view->m_current_state.Value() != State::AD) {
            button->SetText2(foundation::TextFormatting::GetCharNumericTime(seconds, false, -1, false, true));
        }
    }),
                  *this);
    // Comes after the subscriptions, so the states that OnBattle sets reach SetState.
    if (services.playfield != nullptr) {
        FollowBattle(*this, *services.playfield, &SpeedUpButton::OnBattle);
    }
}

// Goes through EMPTY even when the button already shows the advert. SetState ignores a repeated
// state, so without this step EnterAd would not run again and the advert would stay tied to the
// old battle. m_playfield is set first because EnterAd copies it.
void SpeedUpButton::OnBattle(battle::PlayfieldView* playfield) {
    m_playfield = engine::Handle<battle::PlayfieldView>(playfield);
    ResetState();
    if (playfield != nullptr) {
        m_current_state.SetValue(State::AD);
    }
}

// The state a change leads to is entered after the one it leaves is left; then the badges follow it.
void SpeedUpButton::SetState(State state) {
    if (state == m_previous_state) {
        return;
    }
    const State left = m_previous_state;
    m_previous_state = state;
    Leave(left, state);
    Enter(state);
    if (engine::GameObject* ad = m_ad_state_container.Get()) {
        ad->SetActive(state == State::AD);
    }
    if (engine::Image* speed = m_speed_state_icon.Get()) {
        speed->GetGameObject().SetActive(state == State::SPEED);
    }
    if (engine::Image* pause = m_pause_state_icon.Get()) {
        pause->GetGameObject().SetActive(state == State::PAUSE);
    }
}

// Looked up anew on each call, since the user or the shop's packs may have changed between showing
// the advert and its reward.
const player::UserBankPackItem* SpeedUpButton::AdvertPack() const {
    player::UserData* user = m_services.player != nullptr ? m_services.player->CurrentUser() : nullptr;
    player::UserBankPacks* packs = user != nullptr ? user->BankPacks() : nullptr;
    return packs != nullptr ? packs->Get(m_advert_pack_id) : nullptr;
}

void SpeedUpButton::EnterAd() {
    ui::ButtonText* button = m_button.Get();
    if (button == nullptr) {
        return;
    }
    // Remembers which battle offered the advert, for the check made once the purchase is done.
    m_advert_battle = m_playfield;
    const player::UserBankPackItem* pack = AdvertPack();
    if (pack == nullptr) {
        // Nothing to buy: the button stays locked rather than show an advert that pays for nothing.
        button->onClick().RemoveAllListeners();
        button->SetLock(true, false);
        GameLogger::warning(std::string(TAG) + "no speed pack " + std::to_string(m_advert_pack_id) +
                            " in the shop: the speed-up stays locked");
    } else {
        engine::Handle<SpeedUpButton> self(this);
        ui_views::SetupAdRewardButton(*button, pack->AdvertId, [self](const network::AdOptions& options) {
            if (SpeedUpButton* view = self.Get()) {
                view->OnAdvertReward(options);
            }
        });
    }
}

// Turns a watched advert into a purchase of the speed pack; the fast state starts only when that
// purchase succeeds. If it fails, the state stays AD and the timer is not started.
void SpeedUpButton::OnAdvertReward(const network::AdOptions& options) {
    const player::UserBankPackItem* pack = AdvertPack();
    player::UserData* user = m_services.player != nullptr ? m_services.player->CurrentUser() : nullptr;
    if (pack == nullptr || user == nullptr || user->BankPacks() == nullptr) {
        GameLogger::warning(std::string(TAG) + "the speed pack " + std::to_string(m_advert_pack_id) +
                            " is gone: the advert buys nothing");
        return;
    }
    engine::Handle<SpeedUpButton> self(this);
    // A local copy, because leaving the advert state clears m_advert_battle and a new battle
    // overwrites it while the purchase may still be running. The null test in the callback matters
    // too: two ended battles would both read as null and compare equal.
    engine::Handle<battle::PlayfieldView> battle = m_advert_battle;
    user->BankPacks()
        ->Buy(*pack, options)
        .Done(
            [self, battle](const std::vector<static_data::ItemCount>&) {
                SpeedUpButton* view = self.Get();
                // Only the battle that showed the advert speeds up, and only while the advert is still on offer.
                if (view == nullptr || view->m_current_state.Value() != State::AD || battle.Get() == nullptr ||
                    battle.Get() != view->m_playfield.Get()) {
                    return;
                }
                view->m_current_state.SetValue(State::SPEED);
            },
            [](const engine::Error&) {});
}

void SpeedUpButton::Enter(State state) {
    switch (state) {
    case State::AD:
        EnterAd();
        // Resets the remaining time to 0 before the caption is written, so the line below has the
        // last word with the full time on offer.
        StopTimer();
        if (ui::ButtonText* button = m_button.Get()) {
            button->SetText2(foundation::TextFormatting::GetCharNumericTime(m_speed_up_time, true, -1, false, false));
        }
        break;
    case State::SPEED:
        // Read on every entry, including a resume. That works because leaving SPEED for PAUSE has
        // already restored the old scale: starting from 1, the saved value is 1 again after a
        // pause, not the fast value.
        m_before_speed_up_time_scale = GetEngine().Time().time_scale;
        GetEngine().SetTimeScale(_speedUpValue);
        StartSpeedIconAnimation();
        break;
    // The game is already back at its former speed through Leave; the timer subscription stays,
    // and Tick skips its work while this flag is set.
    case State::PAUSE:
        m_is_timer_paused = true;
        break;
    case State::EMPTY:
        break;
    }
}

// Undoes what Enter set up for the state. The next state matters only when leaving AD, where it
// tells a purchase from a battle change.
void SpeedUpButton::Leave(State state, State next) {
    switch (state) {
    case State::AD:
        if (ui::ButtonText* button = m_button.Get()) {
            // The advert wiring goes before the lock is lifted and the button gets its own click
            // handler, which then serves both SPEED and PAUSE.
            ui_views::StopRewardAdButton(*button);
            button->SetLock(false, true);
            engine::Handle<SpeedUpButton> self(this);
            button->SetOnClick([self] {
                if (SpeedUpButton* view = self.Get()) {
                    view->OnClick();
                }
            });
        }
        m_advert_battle.Reset();
        // The bought time starts only with the speed it bought, not when a battle ends in the advert state.
        if (next == State::SPEED) {
            // Started here and not on entering SPEED, because SPEED is also entered from PAUSE,
            // and a resume must not refill the time.
            StartTimer();
        }
        break;
    case State::SPEED:
        GetEngine().SetTimeScale(m_before_speed_up_time_scale);
        StopSpeedIconAnimation();
        break;
    case State::PAUSE:
        m_is_timer_paused = false;
        break;
    case State::EMPTY:
        break;
    }
}

// Switches between fast and paused only; in AD the tap belongs to the advert, and in EMPTY it does
// nothing.
void SpeedUpButton::OnClick() {
    if (m_current_state.Value() == State::SPEED) {
        m_current_state.SetValue(State::PAUSE);
    } else if (m_current_state.Value() == State::PAUSE) {
        m_current_state.SetValue(State::SPEED);
    }
}

// Drops any earlier subscription first, so two timers cannot count the same time down together.
void SpeedUpButton::StartTimer() {
    m_timer.Reset();
    m_speed_up_time_remain.SetValue(static_cast<float>(m_speed_up_time));
    if (m_services.player == nullptr) {
        return;
    }
    engine::Handle<SpeedUpButton> self(this);
    m_timer.Reset(m_services.player->SubscribeTimer(
        [self] {
            if (SpeedUpButton* view = self.Get()) {
                view->Tick();
            }
        },
        1000));
    m_timer_running = true;
}

void SpeedUpButton::Tick() {
    const battle::PlayfieldView* battle = m_playfield.Get();
    // The bought time halts while the battle is paused and while the player has the speed-up paused.
    if ((battle != nullptr && battle->IsPaused()) || m_is_timer_paused) {
        return;
    }
    // The step of 1 and the interval given to SubscribeTimer belong together; change both or
    // neither. With a time of 3 the value goes 2, 1, 0, and the third tick ends the speed-up.
    m_speed_up_time_remain.SetValue(m_speed_up_time_remain.Value() - 1.0f);
    if (m_speed_up_time_remain.Value() <= 0.0f) {
        // Runs the whole change inside this tick: the time scale is restored, and StopTimer drops
        // the very subscription that made the call. Code added after this line must not count on a
        // running timer.
        m_current_state.SetValue(State::AD);
    }
}

// Clears the pause flag as well, so a speed-up that ended while paused does not block the next
// countdown.
void SpeedUpButton::StopTimer() {
    m_timer.Reset();
    m_timer_running = false;
    m_speed_up_time_remain.SetValue(0.0f);
    m_is_timer_paused = false;
}

// Setting EMPTY last lets Leave restore the time scale if the button was in the fast state. When
// the state is EMPTY already, that step changes nothing.
void SpeedUpButton::ResetState() {
    StopTimer();
    StopSpeedIconAnimation();
    m_current_state.SetValue(State::EMPTY);
}

void SpeedUpButton::StartSpeedIconAnimation() {
    // Must come before the colour is read: killing a running tween puts the base colour back,
    // whereas a colour taken in the middle of a fade would become the new base.
    StopSpeedIconAnimation();
    engine::Image* icon = m_speed_state_icon.Get();
    if (icon == nullptr) {
        return;
    }
    m_speed_state_color1 = icon->Color();
    engine::Handle<engine::Image> handle(icon);
    const engine::Color back = m_speed_state_color1;
    // Loops without end between the two colours, so it stops only when killed, either by
    // StopSpeedIconAnimation or through its link to the icon's object.
    m_color_tween = engine::DoColor(*icon, _speedStateColor2, _colorChangeSpeed)
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Yoyo)
                        .SetLink(icon->GetGameObject())
                        .OnKill([handle, back] {
                            // The kill can come while the icon itself is being destroyed, so the
                            // image is reached through a handle.
                            if (engine::Image* image = handle.Get()) {
                                image->SetColor(back);
                            }
                        });
}

void SpeedUpButton::StopSpeedIconAnimation() {
    m_color_tween.Kill();
    // Leaves an empty tween behind, so this method can be called again when nothing is running.
    m_color_tween = engine::Tween();
}

void SpeedUpButton::OnDestroy() {
    // A button gone in the fast state leaves the game at the speed it had before.
    if (m_current_state.Value() == State::SPEED) {
        // Done directly because the state is not changed here and Leave does not run. In PAUSE the
        // scale has been restored already, so only SPEED needs it.
        GetEngine().SetTimeScale(m_before_speed_up_time_scale);
    }
    m_timer.Reset();
    StopSpeedIconAnimation();
}

} // namespace hud
