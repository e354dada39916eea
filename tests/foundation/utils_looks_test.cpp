/*
 * These tests check how alpha, tint, fades, materials and mask settings spread over a tree of
 * mixed components. The fixture builds one root with sprites, skeletons, a text and an inactive
 * branch, and the tests call Utils on the root and read each component afterwards. Material
 * changes are recorded through the fixture and looked up with MaterialOf. The helpers differ in
 * whether they reach skeletons and inactive objects, and much of the checking is about those
 * differences.
 */
#include "engine/tween_manager.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/skeleton_animation.h"
#include "engine/widgets/skeleton_graphic.h"
#include "engine/widgets/sprite_renderer.h"
#include "foundation/display_fixture.h"
#include "foundation/utils_looks.h"

#include <gtest/gtest.h>

namespace {

namespace Utils = foundation::Utils;
using engine::Color;
using foundation::LookMaterial;
using foundation_test::FakeAnimationLook;

// root (image) / sprite, animated (animation look + world skeleton), ui skeleton, hidden (inactive) / text.
class UtilsLooksTest : public foundation_test::DisplayTest {
protected:
    // Members are initialised in the order they are declared, not in the order written here, so
    // the objects must stay declared ahead of the component references that are taken from them.
    UtilsLooksTest()
        : root(Make("root")), sprite_object(Make("sprite", &root)), animated(Make("animated", &root)),
          ui_skeleton_object(Make("ui skeleton", &root)), hidden(Make("hidden", &root)),
          text_object(Make("text", &hidden)), image(root.AddComponent<engine::Image>()),
          sprite(sprite_object.AddComponent<engine::SpriteRenderer>()),
          look(animated.AddComponent<FakeAnimationLook>()),
          animated_skeleton(animated.AddComponent<engine::SkeletonAnimation>()),
          ui_skeleton(ui_skeleton_object.AddComponent<engine::SkeletonGraphic>()),
          text(text_object.AddComponent<engine::RichText>()) {
        // The text below this object is inactive through its parent, which lets tests tell helpers
        // that visit inactive objects from those that do not.
        hidden.SetActive(false);
        // The two colours differ, so a helper that should change only alpha is caught if it copies
        // one colour over the other.
        image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        sprite.SetColor({0.1f, 0.3f, 0.5f, 1.0f});
    }

    engine::GameObject& root;
    engine::GameObject& sprite_object;
    engine::GameObject& animated;
    engine::GameObject& ui_skeleton_object;
    engine::GameObject& hidden;
    engine::GameObject& text_object;
    engine::Image& image;
    engine::SpriteRenderer& sprite;
    FakeAnimationLook& look;
    engine::SkeletonAnimation& animated_skeleton;
    engine::SkeletonGraphic& ui_skeleton;
    engine::RichText& text;
};

TEST_F(UtilsLooksTest, SetAlphaKeepsTheColoursAndLeavesSkeletonsAlone) {
    Utils::SetAlpha(root, 0.5f);

    EXPECT_EQ(image.Color(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(sprite.Color(), (Color{0.1f, 0.3f, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(text.Alpha(), 0.5f) << "inactive objects are part of the tree";
    // The animated object takes the alpha through its animation look, while its own skeleton and
    // the UI skeleton stay at 1.0.
    EXPECT_FLOAT_EQ(look.Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(ui_skeleton.Color().a, 1.0f);
    EXPECT_FLOAT_EQ(animated_skeleton.Skeleton().Color().a, 1.0f);
}

TEST_F(UtilsLooksTest, SetColorTintsWithTheWholeColour) {
    const Color tint{0.9f, 0.8f, 0.7f, 0.6f};
    Utils::SetColor(root, tint);

    EXPECT_EQ(image.Color(), tint);
    EXPECT_EQ(sprite.Color(), tint);
    EXPECT_EQ(text.Color(), tint);
    EXPECT_EQ(look.Color(), tint);
    // A tint skips the UI skeleton, just as SetAlpha does, whereas Fade reaches it.
    EXPECT_EQ(ui_skeleton.Color(), Color::White());
}

TEST_F(UtilsLooksTest, FadeToTheAlphaEveryComponentHasResolvesAtOnceWithoutATween) {
    // Every component starts at alpha 1.0, so there is nothing to change and no tween has to run.
    auto done = Utils::Fade(root, 1.0f, 1.0f);

    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

TEST_F(UtilsLooksTest, FadeTweensWhenOnlySomeComponentsAreThereAlready) {
    // One component away from the target is enough to need a tween, even this text in the inactive
    // branch. A single tween then serves the whole tree.
    text.SetAlpha(0.3f);
    auto done = Utils::Fade(root, 1.0f, 1.0f);

    EXPECT_TRUE(done.IsPending());
    EXPECT_EQ(engine.Tweens().ActiveCount(), 1);
}

TEST_F(UtilsLooksTest, FadeWithNoDurationSetsEveryAlphaAtOnce) {
    auto done = Utils::Fade(root, 0.25f, 0.0f);

    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(sprite.Color().a, 0.25f);
    // The red channel is unchanged, so the fade wrote alpha alone.
    EXPECT_FLOAT_EQ(sprite.Color().r, 0.1f);
    EXPECT_FLOAT_EQ(text.Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(look.Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(ui_skeleton.Color().a, 0.25f);
}

TEST_F(UtilsLooksTest, FadeLeavesTheSkeletonOfAnObjectWithAnAnimationLookToIt) {
    // This skeleton has no animation look beside it, so the fade must set its alpha directly. The
    // animated one is left at 1.0, because its look has already taken the alpha.
    auto& plain = Make("plain skeleton", &root);
    auto& plain_skeleton = plain.AddComponent<engine::SkeletonAnimation>();

    Utils::Fade(root, 0.0f, 0.0f);

    EXPECT_FLOAT_EQ(look.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(animated_skeleton.Skeleton().Color().a, 1.0f);
    EXPECT_FLOAT_EQ(plain_skeleton.Skeleton().Color().a, 0.0f);
}

TEST_F(UtilsLooksTest, FadeStartsFromTheRootsAlphaAndResolvesAtTheEnd) {
    // Only the root's image is at zero; the others still stand at 1.0. The fade starts from the
    // root's value, so the sprite drops to the shared value instead of staying at 1.0, and both
    // are equal half way.
    image.SetAlpha(0.0f);
    bool resolved = false;
    Utils::Fade(root, 1.0f, 1.0f).Then([&] { resolved = true; });

    Seconds(0.5f);
    const float half_way = image.Alpha();
    EXPECT_GT(half_way, 0.0f);
    EXPECT_LT(half_way, 1.0f);
    EXPECT_FLOAT_EQ(sprite.Color().a, half_way) << "every component follows the one value";
    EXPECT_FLOAT_EQ(ui_skeleton.Color().a, half_way);
    EXPECT_FALSE(resolved);

    Seconds(0.6f);
    EXPECT_TRUE(resolved);
    EXPECT_FLOAT_EQ(image.Alpha(), 1.0f);
    // This is the alpha the skeleton began with, as the fade leaves it to the animation look.
    EXPECT_FLOAT_EQ(animated_skeleton.Skeleton().Color().a, 1.0f);
}

TEST_F(UtilsLooksTest, FadeOfARootDestroyedMidwayNeverSettles) {
    auto done = Utils::Fade(root, 0.0f, 1.0f);
    Seconds(0.2f);
    engine.Destroy(root);
    // The fade would have ended after one second, so at 2.2 seconds a pending promise means it
    // will not settle by time alone.
    Seconds(2.0f);

    EXPECT_TRUE(done.IsPending());
}

TEST_F(UtilsLooksTest, FadeOfATreeWithoutLookComponentsRejects) {
    auto& bare = Make("bare");
    Make("bare child", &bare);

    // The search includes children, and with no component to fade anywhere the promise is rejected
    // with a message naming the root, unlike the cases above where there is merely nothing left to
    // change.
    auto done = Utils::Fade(bare, 0.0f, 1.0f);

    ASSERT_TRUE(done.IsRejected());
    EXPECT_NE(done.GetError().Message().find("bare"), std::string::npos);
    done.Catch([](const engine::Error&) {});
}

TEST_F(UtilsLooksTest, GreyLooksPickTheVariantTheCallerAsksFor) {
    RecordMaterials();
    struct Case {
        const char* name;
        std::function<void()> call;
        LookMaterial expected;
    };
    // Calls that sound alike choose different greys: SetDisabled and SetEnabled with false take
    // the alpha variant by default, while SetDisableState takes the plain one.
    const Case cases[] = {
        {"SetDisabled with its defaults", [&] { Utils::SetDisabled(&root); }, LookMaterial::DisabledAlpha},
        {"SetDisabled without alpha", [&] { Utils::SetDisabled(&root, false); }, LookMaterial::Disabled},
        {"SetEnabled(value false)", [&] { Utils::SetEnabled(&root, false); }, LookMaterial::DisabledAlpha},
        {"SetDisableState(true)", [&] { Utils::SetDisableState(root, true); }, LookMaterial::Disabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a material left by the previous call cannot satisfy the
        // checks.
        materials.clear();
        c.call();
        EXPECT_EQ(MaterialOf(image), c.expected);
        EXPECT_EQ(MaterialOf(sprite), c.expected);
        EXPECT_EQ(MaterialOf(ui_skeleton), c.expected);
    }
}

TEST_F(UtilsLooksTest, NormalLookTakesEachKindsDefaultAndInactiveObjectsOnlyWhenAsked) {
    RecordMaterials();
    auto& hidden_image = hidden.AddComponent<engine::Image>();

    Utils::SetEnabled(root);
    EXPECT_EQ(MaterialOf(sprite), LookMaterial::DefaultSprite);
    EXPECT_EQ(MaterialOf(image), LookMaterial::UiDefault);
    EXPECT_EQ(MaterialOf(ui_skeleton), LookMaterial::DefaultSkeleton);
    // An empty result means that no material was recorded for this image, not that it was given a
    // default one.
    EXPECT_EQ(MaterialOf(hidden_image), std::nullopt);

    // In this overload, which takes the object by reference, the second argument means to include
    // inactive objects. In the overload taking a pointer it is the enabled value, so adding or
    // dropping an ampersand changes the meaning and still compiles.
    Utils::SetEnabled(root, true);
    EXPECT_EQ(MaterialOf(hidden_image), LookMaterial::UiDefault);
}

TEST_F(UtilsLooksTest, DisabledButtonLosesItsTapsAndTakesThePlainGrey) {
    RecordMaterials();
    auto& button = root.AddComponent<engine::Button>();

    // The button overload uses the plain grey, where the same call on the object pointer takes the
    // alpha variant. It also switches interaction, which the button gets back when enabled.
    Utils::SetEnabled(button, false);
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(MaterialOf(image), LookMaterial::Disabled);

    Utils::SetEnabled(button, true);
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(MaterialOf(image), LookMaterial::UiDefault);
}

TEST_F(UtilsLooksTest, MissingObjectIsIgnoredAndMissingMaterialsAreLogged) {
    RecordMaterials();
    Utils::SetDisabled(nullptr);
    Utils::SetEnabled(nullptr, true);
    EXPECT_TRUE(materials.empty());

    // With the hook empty, the whole call logs a single error naming the root, although the tree
    // holds several components that would take a material.
    foundation::Hooks().set_look_material = nullptr;
    Utils::SetDisabled(&root);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("\"root\""), std::string::npos);
}

TEST_F(UtilsLooksTest, MaskInteractionReachesEverySprite) {
    auto& hidden_sprite = hidden.AddComponent<engine::SpriteRenderer>();
    // Addresses are stored, so the comparison below checks which sprites were reached and not
    // merely how many.
    std::vector<std::pair<const engine::SpriteRenderer*, foundation::SpriteMaskInteraction>> calls;
    foundation::Hooks().set_mask_interaction = [&](engine::SpriteRenderer& s, foundation::SpriteMaskInteraction i) {
        calls.emplace_back(&s, i);
    };

    Utils::SetMaskInteraction(root, foundation::SpriteMaskInteraction::VisibleInsideMask);

    using Call = std::pair<const engine::SpriteRenderer*, foundation::SpriteMaskInteraction>;
    // The expected order follows the tree: the sprite's object was made before the hidden one. The
    // inactive sprite is included without asking for it.
    EXPECT_EQ(calls, (std::vector<Call>{{&sprite, foundation::SpriteMaskInteraction::VisibleInsideMask},
                                        {&hidden_sprite, foundation::SpriteMaskInteraction::VisibleInsideMask}}));
}

} // namespace
