#pragma once

namespace foundation {
struct GameHooks;
}

namespace game {

// Answers the hooks through which the shared helpers and the interface framework reach the root's canvas, camera,
// screen-resize stream, sound, templates and looks, and the framework's layout and text components.
void InstallUiHooks(foundation::GameHooks& hooks);
void UninstallUiHooks(foundation::GameHooks& hooks);

} // namespace game
