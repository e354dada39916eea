#pragma once

#include "engine/object.h"
#include "tutorials/playfield_tutor_controller_base.h"

namespace tutorials {

class TutorHandAnim;
class TutorTaskView;

// The second tutorial battle: the gamble panel; the player wins three Legend units (the script fixes draws 2, 5 and
// 8, whether they come from the Legend gamble or the normal summon).
class PlayfieldTutorController2 : public PlayfieldTutorControllerBase {
public:
    static constexpr int STEP_1 = 1;
    static constexpr int STEP_2 = 2;
    static constexpr int NEED_LEGEND_UNITS = 3;
    static constexpr int START_SPECIAL_COINS = 100;
    // The new-element window's copy of the gamble button: its scale and seconds on screen.
    static constexpr float NEW_ELEMENT_SCALE = 3.0f;
    static constexpr float NEW_ELEMENT_TIME = 2.0f;

    bool NeedSummonMonsters() const override { return m_tutor_step != STEP_2; }
    void SetTutorStep(int val) override;
    bool CanMoveFromTo(const battle::UnitPositionView&, const battle::UnitPositionView&) const override {
        return true;
    }

    // Hides (or shows again) the buy buttons of the Rare and Epic gambles.
    void LockSummonRareAndEpic(bool locked = true);
    // Recounts the side's Legend units into the task line; three or more end the first step.
    void UpdateCurrentTaskText();
    // Presents the gamble button in the new-element window, then points at it and at the Legend gamble.
    void ShowSummonButton();

    int LegendarySummoned() const { return m_legendary_summoned; }
    TutorHandAnim* LegendButtonHand() const;

protected:
    void CleanUp() override;

private:
    void EnterStep1();
    void EnterStep2();
    void DestroyLegendButtonHand();

    engine::Handle<TutorTaskView> m_current_task_view;
    engine::Handle<TutorHandAnim> m_legend_button_hand;
    int m_legendary_summoned = 0;
};

} // namespace tutorials
