#pragma once

#include "engine/disposable.h"
#include "engine/object.h"
#include "tutorials/playfield_tutor_controller_base.h"

namespace static_data {
class Unit;
}
namespace ui {
class BasicButton;
class WindowsController;
} // namespace ui
namespace windows {
class MythicUnitsWindow;
}

namespace tutorials {

class TutorTaskView;
class UniversalTutorScreen;

// The third tutorial battle: the mythic summon. The player gathers the recipe of the first mythic unit they own,
// then the overlay leads through the mythic button and the mythic window's summon button. Its end opens the
// change-name window.
class PlayfieldTutorController3 : public PlayfieldTutorControllerBase {
public:
    static constexpr int STEP_1 = 1;
    static constexpr int STEP_2 = 2;
    static constexpr int STEP_3 = 3;
    static constexpr int STEP_4 = 4;
    static constexpr float NEW_ELEMENT_SCALE = 3.0f;
    static constexpr float NEW_ELEMENT_TIME = 2.0f;
    // The overlay's hole is this much larger than the mythic button (and than the window's result frame in width,
    // and this much above it); over the frame it is WINDOW_MASK_EXTRA_HEIGHT taller.
    static constexpr float MASK_EXTRA = 20.0f;
    static constexpr float WINDOW_MASK_EXTRA_HEIGHT = 60.0f;
    static constexpr float WINDOW_ARROW_DELTA_Y = 50.0f;

    bool NeedSummonMonsters() const override { return m_tutor_step != STEP_4; }
    // Steps other than 1, 2 and 3 perform the last step.
    void SetTutorStep(int val) override;
    bool CanMoveFromTo(const battle::UnitPositionView&, const battle::UnitPositionView&) const override {
        return true;
    }

    // Presents the mythic button in the new-element window, then shows it.
    void ShowMythicButton();
    // The overlay over the battle HUD's mythic button; its press leads to the third step.
    void ShowMythicButtonTutor();
    // The overlay over the mythic window's summon button once the window has opened; its press ends the lesson. The
    // input lock "ShowMythicWindowTutor" is held until then.
    void ShowMythicWindowTutor(windows::MythicUnitsWindow& window);

    // The mythic unit the task names; none when the player owns none.
    const static_data::Unit* NeedMythicUnit() const { return m_need_mythic_unit; }

protected:
    void CleanUp() override;

private:
    void EnterStep1();
    void EnterStep3();
    void EnterStep4();
    const static_data::Unit* FirstOwnedMythic() const;
    // Makes the overlay on the layer that ignores the safe area, sized to it; null (logged) when none is made.
    UniversalTutorScreen* CreateOverlay() const;

    engine::Handle<TutorTaskView> m_current_task_view;
    const static_data::Unit* m_need_mythic_unit = nullptr;
    engine::Handle<ui::WindowsController> m_windows;
    engine::ScopedDisposable m_window_subscription;
};

} // namespace tutorials
