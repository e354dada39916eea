#pragma once

#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/observable.h"

namespace core {
class BasePrefabs;
class Locker;
} // namespace core

namespace engine {
class GameObject;
} // namespace engine

namespace hud {
class HUDController;
} // namespace hud

namespace tutorials {

// What the tutorial widgets and screens reach of the game. The root installs one for its life (SetRoot); a widget
// asked for while none is installed (or while a part it needs is missing) makes nothing and says so in the log.
class ITutorRoot {
public:
    virtual ~ITutorRoot() = default;

    // The HUD's top layer, which the dialog, the task line and the new-element copy's flight go on; null when none.
    virtual engine::GameObject* HudTopLayer() = 0;
    // The HUD's top layer that ignores the safe area, which the overlays go on; null when none.
    virtual engine::GameObject* HudTopLayerNotSafe() = 0;
    // The input locker; null when none.
    virtual core::Locker* Locker() = 0;
    // The shared templates (the dialog, task-line and hand paths); null when none.
    virtual const core::BasePrefabs* Prefabs() = 0;
    // Raised after the screen's size or orientation changed.
    virtual engine::Observable<engine::Unit> ScreenResize() = 0;
};

// The installed root, or null.
ITutorRoot* Root();
void SetRoot(ITutorRoot* root);

// A root over the game's HUD (followed by handle, so a HUD that is gone reads as none) and shared templates. The screen-resize stream is the one the root object installs in
// foundation's hooks (never raises without it).
class HudTutorRoot : public ITutorRoot {
public:
    HudTutorRoot(hud::HUDController* hud, const core::BasePrefabs* prefabs);

    engine::GameObject* HudTopLayer() override;
    engine::GameObject* HudTopLayerNotSafe() override;
    core::Locker* Locker() override;
    const core::BasePrefabs* Prefabs() override;
    engine::Observable<engine::Unit> ScreenResize() override;

private:
    engine::Handle<hud::HUDController> m_hud;
    const core::BasePrefabs* m_prefabs;
};

} // namespace tutorials
