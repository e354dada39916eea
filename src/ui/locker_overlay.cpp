/*
 * Turns the locker's object into a full-screen canvas that catches taps. Create makes the object
 * and its locker, then hands it to Attach, which adds just the components that are missing, so a
 * second Attach adds nothing.
 */
#include "ui/locker_overlay.h"

#include "core/locker.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"

namespace ui {

void LockerOverlay::Attach(core::Locker& locker) {
    engine::GameObject& object = locker.GetGameObject();
    if (object.GetComponent<engine::RectTransform>() == nullptr) {
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
    }
    engine::Canvas* canvas = object.GetComponent<engine::Canvas>();
    // An existing canvas keeps its sorting order; SORT_ORDER goes to a new one only. Override
    // sorting is switched on for both, so that the canvas sorts by its own order and not with its
    // parent.
    if (canvas == nullptr) {
        canvas = &object.AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(SORT_ORDER);
    }
    canvas->SetOverrideSorting(true);
    if (object.GetComponent<engine::GraphicRaycaster>() == nullptr) {
        object.AddComponent<engine::GraphicRaycaster>();
    }
    if (object.GetComponent<engine::Image>() == nullptr) {
        // Transparent: the lock is felt, not seen. Alpha plays no part in taps.
        object.AddComponent<engine::Image>().SetAlpha(0.0f);
    }
}

core::Locker& LockerOverlay::Create(engine::Engine& engine, engine::GameObject* parent) {
    engine::GameObject& object = engine.CreateObject("Locker", parent);
    core::Locker& locker = object.AddComponent<core::Locker>();
    Attach(locker);
    return locker;
}

} // namespace ui
