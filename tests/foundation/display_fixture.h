#pragma once

#include "engine/engine.h"
#include "engine/math_types.h"
#include "foundation/animation_look.h"
#include "foundation/engine_fixture.h"
#include "foundation/game_hooks.h"
#include "foundation/look_material.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace foundation_test {

// What an animation controller of a higher layer offers the look helpers.
class FakeAnimationLook : public engine::Component, public foundation::AnimationLook {
public:
    float Alpha() const override { return m_color.a; }
    void SetAlpha(float value) override { m_color.a = value; }
    void SetColor(engine::Color color) override { m_color = color; }
    engine::Color Color() const { return m_color; }

private:
    engine::Color m_color = engine::Color::White();
};

// An engine of the test's own with empty hooks (put back afterwards), frames of a chosen length and a record of the
// materials the look helpers put on.
class DisplayTest : public EngineTest {
protected:
    static constexpr float FRAME = 0.05f;

    DisplayTest() : m_saved_hooks(foundation::Hooks()) { foundation::Hooks() = {}; }
    ~DisplayTest() override { foundation::Hooks() = m_saved_hooks; }

    engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine.CreateObject(name, parent);
    }

    // Runs frames of FRAME seconds until that much time has passed.
    void Seconds(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / FRAME));
        for (int i = 0; i < frames; ++i) {
            engine.Tick(FRAME);
        }
    }

    void RecordMaterials() {
        foundation::Hooks().set_look_material = [this](engine::Component& element, foundation::LookMaterial material) {
            materials.emplace_back(&element, material);
        };
    }
    // The last material put on the element, if any.
    std::optional<foundation::LookMaterial> MaterialOf(const engine::Component& element) const {
        std::optional<foundation::LookMaterial> found;
        for (const auto& [target, material] : materials) {
            if (target == &element) {
                found = material;
            }
        }
        return found;
    }

    std::vector<std::pair<const engine::Component*, foundation::LookMaterial>> materials;

private:
    foundation::GameHooks m_saved_hooks;
};

} // namespace foundation_test
