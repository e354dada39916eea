/*
 * Gives the tutorial widgets one process-wide access point to the HUD and the shared templates;
 * the installed pointer sits in a single static slot that Root reads and SetRoot overwrites.
 */
#include "tutorials/tutor_root.h"

#include "core/base_prefabs.h"
#include "core/locker.h"
#include "foundation/game_hooks.h"
#include "hud/hud_controller.h"

namespace tutorials {

namespace {

ITutorRoot*& InstalledRoot() {
    static ITutorRoot* root = nullptr;
    return root;
}

} // namespace

ITutorRoot* Root() {
    return InstalledRoot();
}

void SetRoot(ITutorRoot* root) {
    // Only the pointer is stored: the caller keeps ownership and must set null before the root is
    // destroyed.
    InstalledRoot() = root;
}

HudTutorRoot::HudTutorRoot(hud::HUDController* hud, const core::BasePrefabs* prefabs)
    : m_hud(hud), m_prefabs(prefabs) {}

engine::GameObject* HudTutorRoot::HudTopLayer() {
    hud::HUDController* hud = m_hud.Get();
    return hud != nullptr ? hud->HudTopLayer() : nullptr;
}

engine::GameObject* HudTutorRoot::HudTopLayerNotSafe() {
    hud::HUDController* hud = m_hud.Get();
    return hud != nullptr ? hud->HudTopLayerNotSafe() : nullptr;
}

core::Locker* HudTutorRoot::Locker() {
    hud::HUDController* hud = m_hud.Get();
    return hud != nullptr ? hud->Locker() : nullptr;
}

const core::BasePrefabs* HudTutorRoot::Prefabs() {
    // A plain pointer, unlike the HUD's handle, so the templates must outlive this root.
    return m_prefabs;
}

engine::Observable<engine::Unit> HudTutorRoot::ScreenResize() {
    const auto& resize = foundation::Hooks().screen_resize;
    return resize ? resize() : engine::Observable<engine::Unit>();
}

} // namespace tutorials
