#pragma once

#include "engine/component.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace foundation {

// Spreads copies of its object around a circle: the object and its copies together make total_objects, turned in equal
// steps about z. Copies are built from the template the object was made from, so they carry this component too.
class RotateInstantiator : public engine::Component {
public:
    int TotalObjects() const { return m_total_objects; }
    void SetTotalObjects(int total_objects) { m_total_objects = total_objects; }
    // The registered template path the object is built from (engine::Engine::RegisterTemplate).
    const std::string& TemplatePath() const { return m_template_path; }
    void SetTemplatePath(std::string path) { m_template_path = std::move(path); }

    // step = 360 / total_objects (0 below 2 objects). Copy i (1 .. total_objects - 1) goes under the same parent,
    // named the object's name followed by i, at the object's local rotation turned by step x i about z. Without a
    // template an error is logged and nothing is made.
    std::vector<engine::GameObject*> CreateClones();
    void Clone() { CreateClones(); }
    // The copies' own components.
    std::vector<RotateInstantiator*> CloneEditor();

private:
    int m_total_objects = 0;
    std::string m_template_path;
};

} // namespace foundation
