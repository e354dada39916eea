#pragma once

namespace core {
class BasePrefabs;
}

namespace engine {
class Engine;
}

namespace tutorials {

// Registers the code-built templates of the tutorial widgets and screens: the dialog, task line and hand at the
// shared templates' paths, the overlay at "Windows/UniversalTutorScreen" and the new-element window at its row's
// path. A path the engine has a template at already keeps it.
void RegisterTutorTemplates(engine::Engine& engine, const core::BasePrefabs& prefabs);

} // namespace tutorials
