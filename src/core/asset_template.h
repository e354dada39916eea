#pragma once

#include "engine/engine.h"
#include "engine/game_object.h"

#include <string>
#include <type_traits>

namespace core {

// A loaded template: the engine builds objects from templates registered by path, so loading one
// only confirms that the path names a template and instantiating it builds a fresh object.
class AssetTemplate {
public:
    explicit AssetTemplate(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }

    // The new object under the parent (null: the scene root), or null when the engine no longer
    // knows the template.
    engine::GameObject* Instantiate(engine::Engine& engine, engine::GameObject* parent) const;

    // The new object's component T (the object itself for GameObject). An instance without a T
    // is destroyed again and gives null, so no stray object is left in the scene.
    template <class T> T* InstantiateAs(engine::Engine& engine, engine::GameObject* parent) const {
        engine::GameObject* object = Instantiate(engine, parent);
        if (!object) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return object;
        } else {
            if (T* component = object->GetComponent<T>()) {
                return component;
            }
            ReportMissingComponent(engine, *object);
            return nullptr;
        }
    }

private:
    void ReportMissingComponent(engine::Engine& engine, engine::GameObject& object) const;

    std::string m_path;
};

} // namespace core
