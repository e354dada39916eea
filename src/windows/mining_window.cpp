/*
 * Plays a chest animation and closes the window when it ends. Init sets the title and starts the
 * first clip, then OnShow plays the sound and the other two clips in order. The end of that
 * sequence is what closes the window, since Init turns the back button off.
 */
#include "windows/mining_window.h"

#include "core/abstract_animation_controller.h"
#include "core/animation_controller_factory.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "foundation/game_hooks.h"
#include "ui/windows_controller.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

namespace windows {

namespace {

constexpr const char* CHEST = "Content/Chest";

} // namespace

MiningWindow::MiningWindow() : IN("st_0"), IDLE("st_0-1"), OUT("st_1") {}

engine::Handle<MiningWindow> MiningWindow::Of() {
    return windows::Of<MiningWindow>(false, true, [](MiningWindow& window) { window.Init(); });
}

// Looks the chest up at each call and gives null when the window has none, so both callers test
// the result.
core::AbstractAnimationController* MiningWindow::Animation() {
    engine::GameObject* chest = GetGameObject().Find(CHEST);
    return chest != nullptr ? core::AnimationControllerFactory::CreateAnimationController(*chest) : nullptr;
}

void MiningWindow::Init() {
    frames::SetLabelAt(GetGameObject(), "Content/Title", foundation::Localize(TITLE));
    SetCanCloseByBackButton(false);
    if (core::AbstractAnimationController* animation = Animation()) {
        animation->Play(IN, false).Done();
    }
}

void MiningWindow::OnShow() {
    ui::WindowsController* service = WindowService();
    if (core::SoundManager* sound = service != nullptr ? service->Sound() : nullptr) {
        sound->PlaySound(SOUND);
    }
    // The sequence can end after the window is gone; the handle then gives null and nothing is
    // closed.
    engine::Handle<MiningWindow> self(this);
    auto close = [self] {
        if (MiningWindow* window = self.Get()) {
            window->Close();
        }
    };
    core::AbstractAnimationController* animation = Animation();
    // Without a chest no sequence would ever end, and the back button is off, so the window closes
    // at once.
    if (animation == nullptr) {
        close();
        return;
    }
    animation->PlaySequence({IDLE, OUT}, false).Done(close);
}

void MiningWindow::RegisterTemplate(engine::Engine& engine) {
    frames::RegisterWindowTemplate<MiningWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {800.0f, 800.0f}).content;
        frames::Label(content, "Title", {700.0f, 100.0f}, {0.0f, 300.0f});
        frames::Box(content, "Chest", {400.0f, 400.0f});
        root.AddComponent<MiningWindow>();
    });
}

} // namespace windows
