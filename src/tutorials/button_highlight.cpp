/*
 * Puts a button in front for a tutorial step and later undoes exactly what was changed. Lift
 * records the earlier sorting and which components it added in a State shared by the copies of the
 * highlight and the click listener. Release reads that record to restore or destroy. The lifted
 * flag lets the undo run once, whether the press or a caller starts it.
 */
#include "tutorials/button_highlight.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic_raycaster.h"
#include "hud/hud_controller.h"
#include "ui/basic_button.h"

namespace tutorials {

struct ButtonHighlight::State {
    struct OwnSorting {
        bool override_sorting = false;
        std::string layer;
        int order = 0;
    };

    // Handles, because the button and its components can be destroyed while the highlight still
    // exists; Release checks each one for null before using it.
    engine::Handle<ui::BasicButton> button;
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::GraphicRaycaster> raycaster;
    // The sorting of a canvas the button had before; none when the highlight added the canvas.
    std::optional<OwnSorting> own_sorting;
    // Tells Release that the raycaster is the highlight's own and must be destroyed.
    bool added_raycaster = false;
    int listener = 0;
    bool lifted = false;
};

ButtonHighlight ButtonHighlight::Lift(ui::BasicButton& button, std::function<void()> on_press, int sorting_order) {
    ButtonHighlight highlight;
    highlight.m_state = std::make_shared<State>();
    State& state = *highlight.m_state;
    engine::GameObject& object = button.GetGameObject();
    state.button = &button;

    engine::Canvas* canvas = object.GetComponent<engine::Canvas>();
    if (canvas != nullptr) {
        // Saved before the setters below overwrite these values; read later, it would hold the
        // highlight's own sorting.
        state.own_sorting = State::OwnSorting{canvas->OverrideSorting(), canvas->SortingLayerName(),
                                              canvas->SortingOrder()};
    } else {
        canvas = &object.AddComponent<engine::Canvas>();
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(hud::HUDController::FRONT_SORTING_LAYER);
    canvas->SetSortingOrder(sorting_order);
    state.canvas = canvas;

    engine::GraphicRaycaster* raycaster = object.GetComponent<engine::GraphicRaycaster>();
    if (raycaster == nullptr) {
        raycaster = &object.AddComponent<engine::GraphicRaycaster>();
        state.added_raycaster = true;
    }
    state.raycaster = raycaster;

    // The listener holds the highlight, so that it ends on the press however the caller keeps its copy; Release
    // drops the listener and with it that hold.
    std::shared_ptr<State> held = highlight.m_state;
    state.listener = button.onClick().AddListener([held, on_press = std::move(on_press)] {
        // If the highlight has already ended, the press does nothing here and on_press is not run.
        if (!held->lifted) {
            return;
        }
        ButtonHighlight same;
        same.m_state = held;
        // The highlight ends before on_press runs, so the callback already sees IsLifted as false
        // and the button's earlier sorting restored.
        same.Release();
        if (on_press) {
            on_press();
        }
    });
    state.lifted = true;
    return highlight;
}

void ButtonHighlight::Release() const {
    if (!m_state || !m_state->lifted) {
        return;
    }
    State& state = *m_state;
    // Cleared before any other work, so a further call on any copy returns at once. It also stays
    // cleared when the button is gone and the rest is skipped.
    state.lifted = false;
    ui::BasicButton* button = state.button.Get();
    if (button == nullptr) {
        return;
    }
    button->onClick().RemoveListener(state.listener);
    engine::Engine& engine = button->GetEngine();
    if (state.added_raycaster) {
        if (engine::GraphicRaycaster* raycaster = state.raycaster.Get()) {
            engine.Destroy(*raycaster);
        }
    }
    if (engine::Canvas* canvas = state.canvas.Get()) {
        // Saved sorting means the canvas was there before Lift, so it is kept; without it the
        // canvas came from Lift.
        if (state.own_sorting) {
            canvas->SetOverrideSorting(state.own_sorting->override_sorting);
            canvas->SetSortingLayerName(state.own_sorting->layer);
            canvas->SetSortingOrder(state.own_sorting->order);
        } else {
            engine.Destroy(*canvas);
        }
    }
}

bool ButtonHighlight::IsLifted() const {
    return m_state && m_state->lifted;
}

engine::Canvas* ButtonHighlight::ButtonCanvas() const {
    // Null for a default highlight. Release does not clear the handle, so a canvas the button had
    // before can still be returned afterwards.
    return m_state ? m_state->canvas.Get() : nullptr;
}

engine::GraphicRaycaster* ButtonHighlight::ButtonRaycaster() const {
    return m_state ? m_state->raycaster.Get() : nullptr;
}

} // namespace tutorials
