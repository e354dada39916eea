#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/widgets/input_field.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace ui {

// Hides an input field's placeholder while the field is being edited; an empty field shows it again.
class PlaceholderHider : public engine::Component {
public:
    // As set on the template, before the component wakes.
    void SetInput(engine::InputField* input) { m_input = input; }

protected:
    void Awake() override;

private:
    void SetPlaceholderShown(bool shown);
    engine::Handle<engine::InputField> m_input;
};

// Shows one random template of its list under a parent and, with a timer, removes it after that many seconds of
// unscaled time (letting its particles finish first).
class RandomPrefabTimedInstantiator : public engine::Component {
public:
    std::vector<std::string> prefabs;
    float timerToDestroy = 0.0f;
    float setScale = 1.0f;
    void SetParent(engine::GameObject* parent) { m_parent = parent; }
    engine::GameObject* Instance() const { return m_instance.Get(); }

protected:
    void Start() override;

private:
    engine::Handle<engine::GameObject> m_parent;
    engine::Handle<engine::GameObject> m_instance;
};

} // namespace ui
