#pragma once

#include "engine/game_object.h"
#include "engine/widgets/rect_transform.h"

namespace hud {

// Makes the object's rect (added when missing) fill its parent.
inline engine::RectTransform& FillParent(engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        rect = &object.AddComponent<engine::RectTransform>();
    }
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return *rect;
}

} // namespace hud
