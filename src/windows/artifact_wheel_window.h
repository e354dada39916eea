#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "network/ad_options.h"
#include "ui/abstract_window.h"
#include "windows/battle_pause.h"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

namespace battle {
class PlayfieldView;
}

namespace match {
class AbilitiesController;
}

namespace player {
class UserArtifact;
}

namespace ui {
class ButtonText;
}

namespace ui_views {
class ArtifactWheelView;
class ButtonTextIcon;
} // namespace ui_views

namespace windows {

// The local player's artifact wheel, while the battle waits: twelve of the player's artifacts on a ring, a light
// that runs round it and stops on the awarded one, which joins the battle; then one more spin for an advert or the
// price of a pack, or the window closes. It may not close while a spin runs. A spin bought while the window goes
// still adds its artifact.
class ArtifactWheelWindow : public ui::AbstractWindow {
public:
    static constexpr std::size_t ITEMS_COUNT = 12;
    static constexpr float RESULT_WAIT = 0.5f;
    static constexpr float CHECKER_GROW = 0.5f;
    static constexpr const char* TICK_SOUND = "vbj_wheel_spin_tick";
    static constexpr const char* STOP_SOUND = "vbj_wheel_spin_stop";

    // Tuning, as the template sets it.
    std::vector<int> MinRoundCounts{3, 3, 1};
    float StepDelay = 0.025f;
    float HighlightFadeDuration = 0.1f;

    // Null when the window service refused it.
    static engine::Handle<ArtifactWheelWindow> Of(battle::PlayfieldView* playfield,
                                                  match::AbilitiesController& abilities);
    void Init(battle::PlayfieldView* playfield, match::AbilitiesController& abilities);
    // Stops the running spin and completes it at once.
    void Skip();

    // The artifact of each cell, in ring order.
    const std::array<player::UserArtifact*, ITEMS_COUNT>& Ring() const { return m_all_abilities; }
    const player::UserArtifact* Awarded() const { return m_random_artifact; }
    // The target cells of the spin under way or, once it has ended, of the last one.
    const std::vector<int>& LastSelected() const { return m_last_selected; }
    int StartCell() const { return m_start_cell; }
    // The light's steps in each run of the last spin.
    const std::vector<int>& LightSteps() const { return m_light_steps; }
    bool IsSpinning() const { return m_spinning; }
    bool IsCompleted() const { return m_is_completed; }
    bool WasForMoney() const { return m_was_for_money; }
    ui::ButtonText* ApplyButton() const;
    ui::ButtonText* BtnForAd() const;
    ui_views::ButtonTextIcon* BtnForMoney() const;
    ui::ButtonText* BtnClose() const;
    ui_views::ArtifactWheelView* Cell(std::size_t index) const;

protected:
    void Update() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    enum class Phase { Step, Arrived, LightEnd, Final };

    void Prepare();
    void GetRewardAnim();
    void Advance();
    void StepLight();
    void CompleteTweens();
    void ShowResult(int cell);
    void OnComplete();
    void BuyAndSpin(std::int32_t pack_id, const std::optional<network::AdOptions>& ad_options);
    void PlaySound(const char* key) const;

    engine::Handle<battle::PlayfieldView> m_playfield;
    match::AbilitiesController* m_abilities = nullptr;
    BattlePause m_pause;
    std::array<player::UserArtifact*, ITEMS_COUNT> m_all_abilities{};
    std::vector<const player::UserArtifact*> m_result_abilities;
    std::vector<int> m_selected;
    std::vector<int> m_last_selected;
    std::map<std::size_t, engine::Tween> m_tweens;
    const player::UserArtifact* m_random_artifact = nullptr;
    bool m_is_completed = false;
    bool m_was_for_money = false;
    bool m_empty = false;
    bool m_buying = false;

    bool m_spinning = false;
    Phase m_phase = Phase::Step;
    float m_timer = 0.0f;
    std::size_t m_light_index = 0;
    int m_current = 0;
    int m_rounds = 0;
    int m_start_cell = 0;
    std::vector<int> m_light_steps;
};

void RegisterArtifactWheelTemplate(engine::Engine& engine);

} // namespace windows
