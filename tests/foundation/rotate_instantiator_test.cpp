/*
 * Checks RotateInstantiator, which copies its object from a registered template and turns the
 * copies so that they and the source divide a circle evenly. The fixture registers a template
 * carrying the component, creates one source under a shared parent and starts it at 10 degrees,
 * and the tests then ask for clones.
 */
#include "foundation/engine_fixture.h"
#include "foundation/rotate_instantiator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using foundation::RotateInstantiator;

constexpr const char* TEMPLATE = "Effects/Blade";

class RotateInstantiatorTest : public foundation_test::EngineTest {
protected:
    RotateInstantiatorTest() {
        // The template names itself as the one to copy, so clones carry the component too.
        engine.RegisterTemplate(TEMPLATE, [](engine::GameObject& object) {
            auto& spinner = object.AddComponent<RotateInstantiator>();
            spinner.SetTemplatePath(TEMPLATE);
            spinner.SetTotalObjects(4);
        });
        source = engine.Instantiate(TEMPLATE, &parent);
        source->SetName("Blade");
        source->GetTransform().SetLocalEulerAngles({0, 0, 10});
    }

    // Adding 360 before the remainder brings an angle reported as negative into the range from 0
    // to 360.
    static float AngleZ(const engine::GameObject& object) {
        const float z = std::fmod(object.GetTransform().LocalEulerAngles().z + 360.0f, 360.0f);
        return z;
    }

    // Initialised before the constructor body runs, although declared below it, so the body can
    // already use it as the parent.
    engine::GameObject& parent = engine.CreateObject("ring");
    engine::GameObject* source = nullptr;
};

TEST_F(RotateInstantiatorTest, CopiesSpreadEvenlyAroundTheCircle) {
    auto* spinner = source->GetComponent<RotateInstantiator>();
    const std::vector<engine::GameObject*> clones = spinner->CreateClones();
    ASSERT_EQ(clones.size(), 3u);
    // Four objects are 360 / 4 = 90 degrees apart, counted from the source's own 10.
    const float expected[] = {100.0f, 190.0f, 280.0f};
    for (std::size_t i = 0; i < clones.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(clones[i]->Name(), "Blade" + std::to_string(i + 1));
        EXPECT_EQ(clones[i]->Parent(), &parent);
        EXPECT_NEAR(AngleZ(*clones[i]), expected[i], 1e-3);
        EXPECT_NE(clones[i]->GetComponent<RotateInstantiator>(), nullptr);
    }
    EXPECT_NEAR(AngleZ(*source), 10.0f, 1e-3);
    // Three clones plus the source.
    EXPECT_EQ(parent.ChildCount(), 4u);
}

TEST_F(RotateInstantiatorTest, FewObjectsOrNoTemplateMakeNothingOrNoTurn) {
    auto* spinner = source->GetComponent<RotateInstantiator>();
    // The total includes the source, so 1 leaves nothing to copy.
    spinner->SetTotalObjects(1);
    EXPECT_TRUE(spinner->CreateClones().empty());

    spinner->SetTotalObjects(2);
    const auto components = spinner->CloneEditor();
    ASSERT_EQ(components.size(), 1u);
    // Two objects are 180 degrees apart, so the clone stands at 10 + 180.
    EXPECT_NEAR(AngleZ(components[0]->GetGameObject()), 190.0f, 1e-3);

    spinner->SetTemplatePath("");
    EXPECT_TRUE(spinner->CreateClones().empty());
    // One error in all, so the earlier call with a total of 1 made nothing without logging an
    // error.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "[RotateInstantiator] \"Blade\" has no template to copy");
}

} // namespace
