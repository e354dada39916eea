/*
 * Builds the ring of copies around the source object. CreateClones reads the object's rotation,
 * name and parent and instantiates the template for each remaining place on the circle;
 * CloneEditor runs that same creation and gathers the copies' components. No record of earlier
 * copies is kept, so a second call adds a second set.
 */
#include "foundation/rotate_instantiator.h"

#include "engine/engine.h"
#include "engine/game_object.h"

#include <cmath>

namespace foundation {

namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign of its dividend, so -450 becomes -90 and then 270.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

} // namespace

std::vector<engine::GameObject*> RotateInstantiator::CreateClones() {
    std::vector<engine::GameObject*> clones;
    engine::Engine& engine = GetEngine();
    if (!engine.HasTemplate(m_template_path)) {
        engine.LogError("[RotateInstantiator] \"" + Name() + "\" has no template to copy");
        return clones;
    }
    const float step = m_total_objects < 2 ? 0.0f : 360.0f / static_cast<float>(m_total_objects);
    engine::GameObject& source = GetGameObject();
    const engine::Vector3 euler = source.GetTransform().LocalEulerAngles();
    const engine::Vector3 base{Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z)};
    const std::string name = source.Name();
    // Place 0 is the source itself: with 4 objects, copies 1 to 3 stand 90, 180 and 270 degrees
    // further.
    for (int i = 1; i < m_total_objects; ++i) {
        engine::GameObject* copy = engine.Instantiate(m_template_path, source.Parent());
        // A failed copy ends the loop; those already made are still returned.
        if (copy == nullptr) {
            break;
        }
        copy->SetName(name + std::to_string(i));
        copy->GetTransform().SetLocalEulerAngles({base.x, base.y, base.z + step * static_cast<float>(i)});
        clones.push_back(copy);
    }
    return clones;
}

std::vector<RotateInstantiator*> RotateInstantiator::CloneEditor() {
    std::vector<RotateInstantiator*> components;
    for (engine::GameObject* copy : CreateClones()) {
        if (auto* component = copy->GetComponent<RotateInstantiator>()) {
            components.push_back(component);
        }
    }
    return components;
}

} // namespace foundation
