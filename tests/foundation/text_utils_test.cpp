/*
 * Checks how a gradient is evaluated and how a text gets and loses its golden shine. The shine has
 * two halves: a gradient component, attached at once, and a font material, applied when a promise
 * resolves. The fixture replaces the hooks behind both halves, hands out its own promise as the
 * load, and records the requested paths and the applied materials. A test starts the shine,
 * settles that promise by hand and compares the records with the state of the returned promise.
 */
#include "engine/widgets/rich_text.h"
#include "foundation/display_fixture.h"
#include "foundation/gradient.h"
#include "foundation/text_gradient_effect.h"
#include "foundation/text_utils.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color;
using foundation::FontMaterial;
using foundation::Gradient;
using foundation::TextUtils;

using MaterialPromise = engine::Promise<std::shared_ptr<const FontMaterial>>;

// Being a component as well as the effect lets the hook attach it to the text's object, where the
// tests can count it.
class FakeTextGradient : public engine::Component, public foundation::TextGradientEffect {
public:
    const Gradient& ColorGradient() const override { return m_gradient; }
    void SetColorGradient(Gradient gradient) override { m_gradient = std::move(gradient); }

private:
    Gradient m_gradient;
};

void ExpectColorNear(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(GradientTest, BlendsBetweenKeysAndHoldsTheEnds) {
    // The keys are given in falling order, yet the blend runs from black at 0 to white at 1: at
    // 0.25 each colour channel is 0 + 0.25 * 1 = 0.25, and alpha stays 1.
    const Gradient gradient({{Color::White(), 1.0f}, {Color::Black(), 0.0f}});
    ExpectColorNear(gradient.Evaluate(0.25f), {0.25f, 0.25f, 0.25f, 1.0f});
    ExpectColorNear(gradient.Evaluate(-3.0f), Color::Black());
    ExpectColorNear(gradient.Evaluate(3.0f), Color::White());
    // Without keys there is nothing to blend, and the result is white.
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::White());
}

TEST(GradientTest, GoldenGradientIsGoldWhiteGold) {
    const Color gold{0.93f, 1.0f, 0.0f, 1.0f};
    const Gradient& golden = TextUtils::GoldenGradient();
    ASSERT_EQ(golden.Keys().size(), 3u);
    ExpectColorNear(golden.Evaluate(0.4f), gold);
    ExpectColorNear(golden.Evaluate(0.55f), Color::White());
    ExpectColorNear(golden.Evaluate(0.7f), gold);
    // The colour is held before the rise towards white, so 0.1 gives the same gold as 0.4.
    ExpectColorNear(golden.Evaluate(0.1f), gold);
    EXPECT_EQ(&golden, &TextUtils::GoldenGradient());
}

// A text whose material load the test settles by hand.
class TextUtilsTest : public foundation_test::DisplayTest {
protected:
    TextUtilsTest() : text(Make("reward").AddComponent<engine::RichText>()) {
        foundation::Hooks().add_text_gradient = [](engine::RichText& target) {
            return &target.GetGameObject().AddComponent<FakeTextGradient>();
        };
        // Returns the member as it stands when the load is requested. Copies share their state, so
        // settling the member later also settles the copy the shine waits on.
        foundation::Hooks().load_font_material = [this](const std::string& path) {
            requested.push_back(path);
            return load;
        };
        foundation::Hooks().set_font_material = [this](engine::RichText& target,
                                                       const std::shared_ptr<const FontMaterial>& material) {
            // Reads the name through the pointer, so a null material has to be turned away before
            // this hook is called.
            applied.emplace_back(&target, material->name);
        };
    }

    std::vector<FakeTextGradient*> Gradients() const { return text.GetGameObject().GetComponents<FakeTextGradient>(); }

    engine::RichText& text;
    MaterialPromise load;
    std::vector<std::string> requested;
    std::vector<std::pair<engine::RichText*, std::string>> applied;
};

TEST_F(TextUtilsTest, ShineSweepsAtOnceAndTakesTheMaterialWhenItHasLoaded) {
    auto done = TextUtils::MakeGoldenShineText(text);

    ASSERT_EQ(Gradients().size(), 1u);
    EXPECT_EQ(Gradients()[0]->ColorGradient(), TextUtils::GoldenGradient());
    EXPECT_EQ(requested, std::vector<std::string>{"Fonts/white_red"});
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(done.IsPending());

    load.Resolve(std::make_shared<const FontMaterial>(FontMaterial{"Fonts/white_red"}));

    EXPECT_TRUE(done.IsResolved());
    using Applied = std::pair<engine::RichText*, std::string>;
    EXPECT_EQ(applied, (std::vector<Applied>{{&text, "Fonts/white_red"}}));
}

TEST_F(TextUtilsTest, ShiningTwiceKeepsOneSweepAndRemovingLeavesTheMaterial) {
    // With the load already resolved, each call applies the material again while the gradient is
    // reused: two applications, one component.
    load.Resolve(std::make_shared<const FontMaterial>(FontMaterial{"Fonts/white_red"}));
    TextUtils::MakeGoldenShineText(text);
    TextUtils::MakeGoldenShineText(text);
    EXPECT_EQ(Gradients().size(), 1u);

    TextUtils::RemoveGoldenShineText(text);
    EXPECT_TRUE(Gradients().empty());
    EXPECT_EQ(applied.size(), 2u);
    // Removing a shine that is no longer there must do nothing.
    TextUtils::RemoveGoldenShineText(text);
}

TEST_F(TextUtilsTest, FailedLoadsRejectTheShine) {
    struct Case {
        const char* name;
        std::function<void(const MaterialPromise&)> settle;
        const char* message_part;
    };
    const Case cases[] = {
        {"no material", [](const MaterialPromise& p) { p.Resolve(nullptr); }, "did not load"},
        {"load failed", [](const MaterialPromise& p) { p.Reject(engine::Error("Network", "offline")); }, "offline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A promise settles once, so each case needs a fresh one, put in place before the shine
        // asks for it.
        load = MaterialPromise();
        auto done = TextUtils::MakeGoldenShineText(text);
        c.settle(load);
        ASSERT_TRUE(done.IsRejected());
        EXPECT_NE(done.GetError().Message().find(c.message_part), std::string::npos);
        done.Catch([](const engine::Error&) {});
    }
    EXPECT_TRUE(applied.empty());
}

TEST_F(TextUtilsTest, WithoutALoaderTheSweepStillComesButTheShineRejects) {
    foundation::Hooks().load_font_material = nullptr;

    auto done = TextUtils::MakeGoldenShineText(text);

    EXPECT_EQ(Gradients().size(), 1u);
    ASSERT_TRUE(done.IsRejected());
    EXPECT_NE(done.GetError().Message().find("Fonts/white_red"), std::string::npos);
    done.Catch([](const engine::Error&) {});
}

TEST_F(TextUtilsTest, TextGoneBeforeTheLoadEndsIsLeftAlone) {
    auto done = TextUtils::MakeGoldenShineText(text);
    engine.Destroy(text.GetGameObject());

    load.Resolve(std::make_shared<const FontMaterial>(FontMaterial{"Fonts/white_red"}));

    // A vanished text isn't a failure: the promise resolves, and nothing is applied.
    EXPECT_TRUE(done.IsResolved());
    EXPECT_TRUE(applied.empty());
}

} // namespace
