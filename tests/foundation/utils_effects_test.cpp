/*
 * These tests drive floating texts and one-shot particle effects on a display fixture whose clock
 * moves only as far as Seconds takes it in each test. The fixture constructor installs a recording
 * hook for texts and registers a particle template, so both kinds of call end in objects the tests
 * can inspect. Text requests are compared as one recorded list, while effects are followed through
 * the promise they return and the child they spawn under the parent.
 */
#include "engine/widgets/particle_system.h"
#include "foundation/display_fixture.h"
#include "foundation/utils_effects.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace Utils = foundation::Utils;
using engine::GameObject;
using engine::Vector3;

// The defaulted equality lets a test compare the whole list of calls, order included, in one
// expectation.
struct FloatingCall {
    GameObject* parent;
    std::string text;
    bool fade_in;
    bool operator==(const FloatingCall&) const = default;
};

class UtilsEffectsTest : public foundation_test::DisplayTest {
protected:
    UtilsEffectsTest() : parent(Make("parent")) {
        foundation::Hooks().make_floating_text = [this](GameObject& under, const std::string& text, bool fade_in) {
            floating.push_back({&under, text, fade_in});
            // A real object has to come back, because the overload that takes a position moves
            // whatever the hook returns.
            return &Make("floating " + text, &under);
        };
        engine.RegisterTemplate("Fx/Burst", [](GameObject& o) {
            o.GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});
            o.AddComponent<engine::ParticleSystem>().Main().duration = 2.0f;
        });
    }

    // Texts made by the hook also become children of the parent, so the first child is the effect
    // only in tests that show no text there.
    GameObject* Instance() const { return parent.ChildCount() > 0 ? parent.Child(0) : nullptr; }

    GameObject& parent;
    std::vector<FloatingCall> floating;
};

TEST_F(UtilsEffectsTest, FloatingTextGoesUnderTheParentOrTheHudTopLayer) {
    auto& component = parent.AddComponent<engine::Component>();
    Utils::ShowFloatingText(parent, "ad_loading", true);
    Utils::ShowFloatingText(component, "plain");

    auto& hud = Make("hud top");
    foundation::Hooks().hud_top_layer = [&hud] { return &hud; };
    GameObject* placed = Utils::ShowFloatingText(Vector3{4.0f, 5.0f, 0.0f}, "placed");

    EXPECT_EQ(floating, (std::vector<FloatingCall>{
                            {&parent, "ad_loading", true}, {&parent, "plain", false}, {&hud, "placed", false}}));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetTransform().Position(), (Vector3{4.0f, 5.0f, 0.0f}));
}

TEST_F(UtilsEffectsTest, FloatingTextWithoutItsServicesIsLoggedNotShown) {
    // No HUD layer hook is set at this point, so the text has nowhere to go and the recording hook
    // is not reached.
    EXPECT_EQ(Utils::ShowFloatingText(Vector3{}, "no hud"), nullptr);
    foundation::Hooks().make_floating_text = nullptr;
    EXPECT_EQ(Utils::ShowFloatingText(parent, "no template"), nullptr);

    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_TRUE(floating.empty());
}

TEST_F(UtilsEffectsTest, ParticleEffectLivesForTheSystemsDurationAndKeepsTheTemplateScale) {
    bool resolved = false;
    Utils::PlayParticleAnimation("Fx/Burst", parent, Vector3{1.0f, 2.0f, 0.0f}).Then([&] { resolved = true; });

    GameObject* instance = Instance();
    ASSERT_NE(instance, nullptr);
    // The handle can still be tested after the object is destroyed, which the raw pointer cannot.
    engine::Handle<GameObject> handle(instance);
    EXPECT_EQ(instance->GetTransform().LocalScale(), (Vector3{3.0f, 3.0f, 3.0f}));
    EXPECT_EQ(instance->GetTransform().LocalPosition(), (Vector3{1.0f, 2.0f, 0.0f}));

    // The template runs for 2.0 seconds: 1.9 falls just short of it, and another 0.2 makes 2.1.
    Seconds(1.9f);
    EXPECT_TRUE(handle);
    EXPECT_FALSE(resolved);
    Seconds(0.2f);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(resolved);
}

TEST_F(UtilsEffectsTest, ParticleEffectTakesAGivenScaleAndDurationInScaledTime) {
    engine.SetTimeScale(0.5f);
    auto done = Utils::PlayParticleAnimation("Fx/Burst", parent, Vector3{}, 0.5f, Vector3{2.0f, 2.0f, 2.0f});
    ASSERT_NE(Instance(), nullptr);
    EXPECT_EQ(Instance()->GetTransform().LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));

    // At half speed a duration of 0.5 takes 1.0 real second: 0.9 real seconds give 0.45 scaled,
    // and 1.1 give 0.55.
    Seconds(0.9f);
    EXPECT_TRUE(done.IsPending());
    Seconds(0.2f);
    EXPECT_TRUE(done.IsResolved());
}

TEST_F(UtilsEffectsTest, ParticleEffectDestroyedEarlyNeverSettlesAndAnUnknownOneRejects) {
    auto done = Utils::PlayParticleAnimation("Fx/Burst", parent);
    ASSERT_NE(Instance(), nullptr);
    engine.Destroy(*Instance());
    // Three seconds outlast the 2.0 second duration, so a promise still pending here is not merely
    // early.
    Seconds(3.0f);
    EXPECT_TRUE(done.IsPending());

    auto unknown = Utils::PlayParticleAnimation("Fx/Missing", parent);
    ASSERT_TRUE(unknown.IsRejected());
    EXPECT_NE(unknown.GetError().Message().find("Fx/Missing"), std::string::npos);
    unknown.Catch([](const engine::Error&) {});
}

} // namespace
