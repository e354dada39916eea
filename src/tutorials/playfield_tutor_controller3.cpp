/*
 * Leads through a lesson whose steps are chained by callbacks. Step 1 waits for a summon after
 * which a mythic unit can be summoned, step 2 highlights the HUD button, step 3 catches the mythic
 * window and highlights its summon button, and that press enters the last step. Both highlights
 * lie on an overlay from CreateOverlay, which is destroyed again if the highlight fails. Since
 * windows, promises and presses answer later, the callbacks hold handles and test them before use.
 */
#include "tutorials/playfield_tutor_controller3.h"

#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "core/game_logger.h"
#include "core/locker.h"
#include "engine/widgets/rect_transform.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "foundation/game_hooks.h"
#include "hud/battle/in_game_content.h"
#include "hud/hud_controller.h"
#include "player/user_data.h"
#include "player/user_unit.h"
#include "player/user_units.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"
#include "ui/windows_controller.h"
#include "tutorials/tutor_hand_anim.h"
#include "tutorials/tutor_new_element_window.h"
#include "tutorials/tutor_task_view.h"
#include "tutorials/universal_tutor_screen.h"
#include "ui/button_text.h"
#include "windows/change_name_window.h"
#include "windows/mythic_units_window.h"
#include "windows/windows_root.h"

#include <string>

namespace tutorials {

// Stored first because EnterStep1 may jump to step 4 within this call. A number outside 1 to 3,
// such as 0 or 7, also completes the task line, but NeedSummonMonsters turns false only for 4.
void PlayfieldTutorController3::SetTutorStep(int val) {
    m_tutor_step = val;
    switch (val) {
    case STEP_1:
        EnterStep1();
        break;
    case STEP_2:
        ShowMythicButtonTutor();
        break;
    case STEP_3:
        EnterStep3();
        break;
    default:
        EnterStep4();
        break;
    }
}

// The order of the player's unit list decides: of two owned mythic units the one listed earlier is
// taken. The returned pointer refers to that unit's data and is not owned by the controller.
const static_data::Unit* PlayfieldTutorController3::FirstOwnedMythic() const {
    battle::PlayfieldView* playfield = Playfield();
    player::UserData* user = playfield != nullptr ? playfield->Context().user : nullptr;
    if (user == nullptr || user->Units() == nullptr) {
        return nullptr;
    }
    for (const auto& unit : user->Units()->All()) {
        const static_data::UnitType* type = unit->Data().GetUnitType();
        if (type != nullptr && type->ModelId == static_data::UnitType::MYTHICAL && unit->IsOwned().Value()) {
            return &unit->Data();
        }
    }
    return nullptr;
}

void PlayfieldTutorController3::EnterStep1() {
    battle::PlayerComponent* side = Side();
    if (side == nullptr) {
        return;
    }
    m_need_mythic_unit = FirstOwnedMythic();
    engine::Handle<PlayfieldTutorController3> self(this);
    Track(side->OnUnitSummonedEvent().Subscribe([self](battle::UnitViewBase* const&) {
        PlayfieldTutorController3* tutor = self.Get();
        battle::PlayerComponent* player = tutor != nullptr ? tutor->Side() : nullptr;
        // The step test lets this lead on only once: SetTutorStep(STEP_2) changes the step, so
        // later summons do nothing here, nor do any when the lesson was skipped to step 4 below.
        if (player != nullptr && tutor->m_tutor_step == STEP_1 && player->CanSummonAnyMythic(nullptr)) {
            tutor->SetTutorStep(STEP_2);
        }
    }));
    SetButtonsActive(false);
    if (m_need_mythic_unit == nullptr) {
        // The lesson needs a mythic unit of the player's to name and gather; without one it skips to its end.
        core::GameLogger::warning(std::string(TAG) +
                                  "The player owns no mythic unit: the mythic lesson is skipped to its last step");
        // A task view is made even on this path, because the last step completes the line through
        // this handle.
        m_current_task_view = engine::Handle<TutorTaskView>(TutorTaskView::Of(""));
        SetTutorStep(STEP_4);
        return;
    }
    TutorTaskView* task = TutorTaskView::Of(foundation::Localize("tutor_text_4", {m_need_mythic_unit->Name()}));
    m_current_task_view = engine::Handle<TutorTaskView>(task);
    if (task != nullptr) {
        task->OnShow().Then([self] {
            if (PlayfieldTutorController3* tutor = self.Get()) {
                tutor->ShowMythicButton();
            }
        });
    }
    SetSummonScript({"unit_11", "unit_25", "unit_13", "unit_12", "unit_36", "unit_11", "unit_23"});
}

void PlayfieldTutorController3::ShowMythicButton() {
    hud::InGameContent* content = Hud();
    ui::ButtonText* button = content != nullptr ? content->MythicButton() : nullptr;
    if (button == nullptr) {
        core::GameLogger::warning(std::string(TAG) + "No mythic button to present");
        return;
    }
    // The continuation needs only the button and holds no handle to the controller, so the button
    // is shown even if the controller has gone by then.
    engine::Handle<ui::ButtonText> handle(button);
    TutorNewElementWindow::Of(&button->GetGameObject(), NEW_ELEMENT_SCALE,
                              foundation::Localize("mythic_summon_unlocked"), NEW_ELEMENT_TIME)
        .Then([handle] {
            if (ui::ButtonText* mythic = handle.Get()) {
                mythic->GetGameObject().SetActive(true);
            }
        });
}

UniversalTutorScreen* PlayfieldTutorController3::CreateOverlay() const {
    engine::GameObject* layer = HudTopLayerNotSafe();
    if (layer == nullptr) {
        core::GameLogger::warning(std::string(TAG) + "No HUD layer for the tutorial overlay");
        return nullptr;
    }
    UniversalTutorScreen* overlay = UniversalTutorScreen::Create(nullptr);
    if (overlay == nullptr) {
        return nullptr;
    }
    engine::GameObject& object = overlay->GetGameObject();
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect != nullptr) {
        rect->SetParent(layer, false);
    } else {
        object.SetParent(layer, false);
    }
    object.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // The size is copied from the layer so that the overlay covers it: under a layer of 1080 by
    // 2400 it becomes 1080 by 2400. If either object lacks a RectTransform, the overlay keeps the
    // size it was created with.
    auto* layer_rect = layer->GetComponent<engine::RectTransform>();
    if (rect != nullptr && layer_rect != nullptr) {
        const engine::Vector2 size = layer_rect->Size();
        rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, size.x);
        rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, size.y);
    }
    return overlay;
}

void PlayfieldTutorController3::ShowMythicButtonTutor() {
    hud::InGameContent* content = Hud();
    ui::ButtonText* button = content != nullptr ? content->MythicButton() : nullptr;
    UniversalTutorScreen* overlay = button != nullptr ? CreateOverlay() : nullptr;
    if (overlay == nullptr) {
        return;
    }
    UniversalTutorScreen::HighlightOptions options;
    options.mask_extra = {MASK_EXTRA, MASK_EXTRA};
    options.arrow_rotation = 180.0f;
    engine::Handle<PlayfieldTutorController3> self(this);
    // On false no press will lead to step 3, so the overlay is destroyed at once and does not stay
    // over the HUD.
    if (!overlay->HighlightButton(button, options, [self] {
            if (PlayfieldTutorController3* tutor = self.Get()) {
                tutor->SetTutorStep(STEP_3);
            }
        })) {
        GetEngine().Destroy(overlay->GetGameObject());
    }
}

void PlayfieldTutorController3::ShowMythicWindowTutor(windows::MythicUnitsWindow& window) {
    window.SetCanCloseByBackButton(false);
    core::Locker* locker = Locker();
    const std::string key(core::Locker::SHOW_MYTHIC_WINDOW_TUTOR);
    // The lock spans the opening animation alone: it is taken here and released under the same key
    // first thing in the continuation, before the overlay is made. Without a locker both calls are
    // skipped and the lesson goes on.
    if (locker != nullptr) {
        locker->Lock(key);
    }
    engine::Handle<PlayfieldTutorController3> self(this);
    engine::Handle<windows::MythicUnitsWindow> handle(&window);
    engine::Handle<core::Locker> lock(locker);
    window.OpenAnimEndPromise().Then([self, handle, lock, key] {
        // Released on every path: a window that closed while opening, or no overlay, must not hold the input.
        if (core::Locker* held = lock.Get()) {
            held->Unlock(key);
        }
        PlayfieldTutorController3* tutor = self.Get();
        windows::MythicUnitsWindow* opened = handle.Get();
        // IsClosing is tested besides the handle because a window may still exist while it is
        // going away, and an overlay made then would highlight a vanishing button.
        if (tutor == nullptr || opened == nullptr || opened->IsClosing()) {
            return;
        }
        ui::ButtonText* summon = opened->ButtonSummon();
        if (summon == nullptr) {
            core::GameLogger::warning(std::string(TAG) + "The mythic window has no summon button to highlight");
            return;
        }
        UniversalTutorScreen* overlay = tutor->CreateOverlay();
        if (overlay == nullptr) {
            return;
        }
        // A window that goes without its summon being pressed (destroyed while opening, say) takes its overlay
        // with it: the shade would otherwise block the battle for good.
        engine::Handle<UniversalTutorScreen> shade(overlay);
        opened->ClosePromise().Then([shade] {
            // The overlay may be gone already, for instance when HighlightButton failed below and
            // it was destroyed there; the handle then gives null and nothing is destroyed twice.
            if (UniversalTutorScreen* left = shade.Get()) {
                left->GetEngine().Destroy(left->GetGameObject());
            }
        });
        UniversalTutorScreen::HighlightOptions options;
        // The hole is laid round the result frame, while the press awaited is still the summon
        // button's. The values ask for 20 more in width, 60 more in height and a vertical shift of
        // 20.
        options.mask_target = opened->ResultUnitRect();
        options.mask_extra = {MASK_EXTRA, WINDOW_MASK_EXTRA_HEIGHT};
        options.mask_offset = {0.0f, MASK_EXTRA};
        options.arrow_delta = {0.0f, WINDOW_ARROW_DELTA_Y};
        if (!overlay->HighlightButton(summon, options, [self] {
                if (PlayfieldTutorController3* step = self.Get()) {
                    step->SetTutorStep(STEP_4);
                }
            })) {
            tutor->GetEngine().Destroy(overlay->GetGameObject());
        }
    });
}

void PlayfieldTutorController3::EnterStep3() {
    ui::WindowsController* service = windows::WindowService();
    if (service == nullptr) {
        core::GameLogger::warning(std::string(TAG) + "No window service to follow the mythic window on");
        return;
    }
    // The press that leads here may be handled before or after the window opens. An open window is
    // served at once; otherwise the current screen is watched until a mythic window turns up.
    if (auto* window = service->GetOpenWindow<windows::MythicUnitsWindow>()) {
        ShowMythicWindowTutor(*window);
        return;
    }
    // Entering step 3 again keeps a live subscription, so one opening of the window is not
    // answered twice.
    if (!m_window_subscription.Get().IsDisposed()) {
        return;
    }
    engine::Handle<PlayfieldTutorController3> self(this);
    // Remembered for CleanUp, which must know whether the service behind the subscription still
    // exists.
    m_windows = engine::Handle<ui::WindowsController>(service);
    m_window_subscription.Reset(
        service->CurrentScreen().Subscribe([self](const engine::Handle<ui::AbstractWindow>& current) {
            PlayfieldTutorController3* tutor = self.Get();
            // Other screens, or none, give null from the cast and are passed over while the
            // subscription goes on waiting.
            auto* window = dynamic_cast<windows::MythicUnitsWindow*>(current.Get());
            if (tutor != nullptr && window != nullptr) {
                tutor->ShowMythicWindowTutor(*window);
            }
        }));
}

void PlayfieldTutorController3::EnterStep4() {
    CompleteTaskLine(m_current_task_view.Get());
    TutorHandAnim::Clear();
}

void PlayfieldTutorController3::CleanUp() {
    PlayfieldTutorControllerBase::CleanUp();
    // The window service may have gone first (the game's end); its subscription went with it.
    if (m_windows.Get() != nullptr) {
        m_window_subscription.Reset();
    } else {
        m_window_subscription.Release();
    }
    // Reached on every cleanup, whichever step the lesson had come to.
    windows::ChangeNameWindow::Of();
}

} // namespace tutorials
