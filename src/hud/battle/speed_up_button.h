#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/reactive_property.h"
#include "engine/tween.h"
#include "engine/widgets/image.h"
#include "hud/battle/battle_hud_services.h"
#include "network/ad_options.h"
#include "ui/button_text.h"

#include <cstdint>

namespace player {
class UserBankPackItem;
}

namespace hud {

// The battle's speed-up: a rewarded advert buys a speed pack through the shop ("item_buy"), which runs the battle at
// the fast time scale for the pack's time; a press toggles between fast and normal speed, and when the time is used up
// the advert is offered again. It starts over at every battle's start and end.
class SpeedUpButton : public engine::Component {
public:
    enum class State { EMPTY = 0, AD = 1, SPEED = 2, PAUSE = 3 };
    static constexpr const char* TAG = "[SpeedUpButton] ";
    static constexpr const char* CAPTION_KEY = "speedup_text";

    // Template values.
    float _speedUpValue = 2.0f;
    engine::Color _speedStateColor2{1.0f, 0.85f, 0.2f, 1.0f};
    float _colorChangeSpeed = 0.5f;

    static SpeedUpButton& Build(engine::GameObject& object);

    // Once, when the battle HUD is made.
    void Init(const BattleHudServices& services);
    void OnClick();
    void StartTimer();
    void StopTimer();
    void PauseTimer() { m_is_timer_paused = true; }
    void ResumeTimer() { m_is_timer_paused = false; }
    void ResetState();
    void StartSpeedIconAnimation();
    void StopSpeedIconAnimation();

    State CurrentState() const { return m_current_state.Value(); }
    float SpeedUpTimeRemain() const { return m_speed_up_time_remain.Value(); }
    bool IsTimerPaused() const { return m_is_timer_paused; }
    bool IsTimerRunning() const { return static_cast<bool>(m_timer_running); }
    ui::ButtonText* Button() const { return m_button.Get(); }
    engine::GameObject* AdStateContainer() const { return m_ad_state_container.Get(); }
    engine::Image* SpeedStateIcon() const { return m_speed_state_icon.Get(); }
    engine::Image* PauseStateIcon() const { return m_pause_state_icon.Get(); }
    bool IsBlinking() const { return m_color_tween.IsActive(); }

protected:
    void OnDestroy() override;

private:
    void SetState(State state);
    void Enter(State state);
    void Leave(State state, State next);
    void EnterAd();
    void OnAdvertReward(const network::AdOptions& options);
    const player::UserBankPackItem* AdvertPack() const;
    void Tick();
    void OnBattle(battle::PlayfieldView* playfield);

    BattleHudServices m_services;
    engine::ReactiveProperty<State> m_current_state{State::EMPTY};
    State m_previous_state = State::EMPTY;
    engine::ReactiveProperty<float> m_speed_up_time_remain{0.0f};
    int64_t m_speed_up_time = 0;
    // The pack is looked up by its id whenever it is needed: the shop's packs are replaced by every "bank_packs".
    int32_t m_advert_pack_id = 0;
    float m_before_speed_up_time_scale = 1.0f;
    engine::ScopedDisposable m_timer;
    bool m_timer_running = false;
    bool m_is_timer_paused = false;
    engine::Handle<engine::GameObject> m_ad_state_container;
    engine::Handle<engine::Image> m_speed_state_icon;
    engine::Handle<engine::Image> m_pause_state_icon;
    engine::Handle<ui::ButtonText> m_button;
    engine::Color m_speed_state_color1 = engine::Color::White();
    engine::Tween m_color_tween;
    engine::Handle<battle::PlayfieldView> m_playfield;
    // The battle whose advert is being watched, and the pack it pays for.
    engine::Handle<battle::PlayfieldView> m_advert_battle;
};

} // namespace hud
