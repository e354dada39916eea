#pragma once

namespace core {
class ButtonsDictionary;
}

namespace engine {
class Engine;
}

namespace windows {

// Registers the templates of this library's windows and of the standard buttons, keeping every path the engine
// already has a template at.
void RegisterWindowTemplates(engine::Engine& engine, const core::ButtonsDictionary& buttons);

} // namespace windows
