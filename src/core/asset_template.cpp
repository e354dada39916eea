/*
 * Builds objects from the template's path and logs the two ways this can fail: an unregistered
 * template and an instance without the wanted component.
 */
#include "core/asset_template.h"

#include "core/game_logger.h"

namespace core {

engine::GameObject* AssetTemplate::Instantiate(engine::Engine& engine, engine::GameObject* parent) const {
    engine::GameObject* object = engine.Instantiate(m_path, parent);
    if (!object) {
        GameLogger::error("[AssetsManager] Template " + m_path + " is not registered");
    }
    return object;
}

// Called by InstantiateAs with the instance it has just built; the caller must not use the object
// afterwards.
void AssetTemplate::ReportMissingComponent(engine::Engine& engine, engine::GameObject& object) const {
    GameLogger::error("[AssetsManager] Template " + m_path + " lacks the requested component");
    engine.Destroy(object);
}

} // namespace core
