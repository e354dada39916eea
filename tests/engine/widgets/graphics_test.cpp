/*
 * Checks the drawing side of the widgets: textures and sprites as plain values, and then the
 * layout, bounds, fading and scaling of components placed on objects. Many results depend on the
 * parent chain, so the tests build small hierarchies, change a parent and read the child again
 * without stepping a frame. Bad input is met in three ways, each pinned here: constructors and
 * Sprite::Create throw, some setters clamp, and others warn and keep the old value.
 */
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/canvas_scaler.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/image.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/raw_image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/sprite_renderer.h"
#include "engine/widgets/texture.h"
#include "engine/widgets/widget_test.h"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

using engine::CanvasGroup;
using engine::Image;
using engine::Rect;
using engine::RectAxis;
using engine::RectTransform;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Texture;
using engine::Vector2;
using engine::Vector3;

// Adds nothing to the base; it only gives these tests a suite name of their own.
class GraphicsTest : public widget_test::WidgetTest {};

void ExpectSameRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST(TextureTest, PixelsMustMatchTheSizeAndReadBackAsColours) {
    Texture texture("atlas", 2, 1);
    EXPECT_FALSE(texture.HasPixels());
    EXPECT_FALSE(texture.GetPixel(0, 0).has_value());
    // A 2 x 1 texture needs 2 * 1 * 4 = 8 bytes, four per pixel. Any other count is refused and
    // leaves the texture without pixels.
    EXPECT_FALSE(texture.SetPixels({1, 2, 3}));
    EXPECT_FALSE(texture.HasPixels());
    ASSERT_TRUE(texture.SetPixels({255, 0, 0, 255, 0, 0, 255, 51}));
    // Pixel 1 starts at byte 4 and holds 0, 0, 255, 51, so blue is 1 and alpha is 51 / 255 = 0.2.
    auto right = texture.GetPixel(1, 0);
    ASSERT_TRUE(right.has_value());
    EXPECT_FLOAT_EQ(right->b, 1.0f);
    EXPECT_FLOAT_EQ(right->a, 0.2f);
    // Valid columns are 0 and 1; a position outside the texture gives an empty result instead of
    // throwing.
    EXPECT_FALSE(texture.GetPixel(2, 0).has_value());
    EXPECT_FALSE(texture.GetPixel(0, -1).has_value());
    EXPECT_THROW(Texture("bad", -1, 4), std::invalid_argument);
}

TEST(SpriteTest, BoundsComeFromTheRectAndPixelsPerUnit) {
    auto texture = std::make_shared<Texture>("units", 512, 256);
    auto sprite = Sprite::Create(texture, {0, 0, 200, 50}, {0.0f, 0.0f});
    // The sprite takes its name from the texture, and 100 pixels per unit is the default: 200 /
    // 100 = 2 and 50 / 100 = 0.5.
    EXPECT_EQ(sprite->Name(), "units");
    EXPECT_EQ(sprite->Texture(), texture);
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 100.0f);
    EXPECT_EQ(sprite->BoundsSize(), (Vector2{2.0f, 0.5f}));
    // Pivot at the lower-left corner: the box lies up and to the right of the origin.
    EXPECT_EQ(sprite->LocalBounds().center, (Vector3{1.0f, 0.25f, 0.0f}));
    // A sprite may have no texture, in which case its size comes from the rect alone: 64 / 32 = 2
    // and 32 / 32 = 1.
    auto dense = Sprite::Create(nullptr, {0, 0, 64, 32}, {0.5f, 0.5f}, 32.0f);
    EXPECT_EQ(dense->BoundsSize(), (Vector2{2.0f, 1.0f}));
}

TEST(SpriteTest, CreateRefusesBadValues) {
    auto texture = std::make_shared<Texture>("small", 64, 64);
    struct Case {
        const char* what;
        Rect rect;
        float ppu;
    };
    // Each case spoils a single value, so the throw can be traced to it. Past the right edge means
    // 60 + 10 = 70 on a texture 64 wide.
    const Case cases[] = {
        {"zero ppu", {0, 0, 10, 10}, 0.0f},
        {"negative ppu", {0, 0, 10, 10}, -5.0f},
        {"nan ppu", {0, 0, 10, 10}, std::numeric_limits<float>::quiet_NaN()},
        {"negative width", {0, 0, -1, 10}, 100.0f},
        {"past the right edge", {60, 0, 10, 10}, 100.0f},
        {"below the texture", {0, -1, 10, 10}, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(Sprite::Create(texture, c.rect, {0.5f, 0.5f}, c.ppu), std::invalid_argument);
    }
    // A rect that ends exactly on the texture's edge is still allowed.
    EXPECT_NO_THROW(Sprite::Create(texture, {0, 0, 64, 64}));
}

TEST_F(GraphicsTest, RectWithoutParentIsTheSizeDeltaAroundThePivot) {
    auto& rect = Make("box").AddComponent<RectTransform>();
    rect.SetSizeDelta({200, 100});
    rect.SetPivot({0.25f, 1.0f});
    // The rect is relative to the pivot, so its corner lies at -0.25 * 200 = -50 and -1 * 100 =
    // -100.
    ExpectSameRect(rect.Rect(), {-50, -100, 200, 100});
    // Anchors spread over a parent that has no box add nothing.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    EXPECT_FLOAT_EQ(rect.Width(), 200);
}

TEST_F(GraphicsTest, RectFromAnchorsFollowsTheParentChain) {
    auto& root = Make("screen");
    auto& screen = root.AddComponent<RectTransform>();
    screen.SetSizeDelta({1080, 1920});
    auto& panel_object = Make("panel", &root);
    auto& panel = panel_object.AddComponent<RectTransform>();
    panel.SetAnchorMin({0.0f, 0.0f});
    panel.SetAnchorMax({1.0f, 0.5f});
    panel.SetSizeDelta({-80, 0}); // 40 px margin each side
    auto& bar = Make("bar", &panel_object).AddComponent<RectTransform>();
    bar.SetAnchorMin({0.0f, 1.0f});
    bar.SetAnchorMax({1.0f, 1.0f});
    bar.SetPivot({0.5f, 1.0f});
    bar.SetSizeDelta({0, 120});

    // Size is the parent's size times the anchor span, plus the size delta: 1080 * 1 - 80 = 1000
    // wide and 1920 * 0.5 + 0 = 960 high. The centred pivot puts the corner at minus half of each.
    ExpectSameRect(panel.Rect(), {-500, -480, 1000, 960});
    // The bar's vertical anchors meet, so its height is the delta of 120 alone; with the pivot at
    // the top the rect reaches down to -120.
    ExpectSameRect(bar.Rect(), {-500, -120, 1000, 120});
    // The parent growing resizes the stretched children; the fixed height stays.
    screen.SetSizeDelta({1280, 1920});
    EXPECT_FLOAT_EQ(bar.Width(), 1200);
    EXPECT_FLOAT_EQ(bar.Height(), 120);

    bar.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
    EXPECT_FLOAT_EQ(bar.Width(), 300);
    // The parent panel is now 1280 - 80 = 1200 wide, and the anchors span all of it, so a width of
    // 300 needs a delta of 300 - 1200 = -900.
    EXPECT_FLOAT_EQ(bar.SizeDelta().x, -900);
    bar.SetSizeWithCurrentAnchors(RectAxis::Vertical, 50);
    EXPECT_EQ(bar.SizeDelta(), (Vector2{-900, 50}));
}

TEST_F(GraphicsTest, ImageClampsFillAndTakesTheSpriteSize) {
    auto& object = Make("icon");
    auto& image = object.AddComponent<Image>();
    EXPECT_TRUE(image.RaycastTarget());
    // NaN has to be handled apart from the clamp, because every ordered comparison with it is
    // false; it ends up as 0.
    const std::pair<float, float> fills[] = {
        {0.3f, 0.3f}, {-2.0f, 0.0f}, {7.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [in, out] : fills) {
        SCOPED_TRACE(in);
        image.SetFillAmount(in);
        EXPECT_FLOAT_EQ(image.FillAmount(), out);
    }

    // There is neither a sprite nor a RectTransform yet. The call needs both, and warns without
    // changing anything while one is absent.
    image.SetNativeSize();
    ASSERT_EQ(warnings.size(), 1u);
    image.SetSprite(Sprite::Create(nullptr, {0, 0, 48, 30}));
    image.SetNativeSize();
    EXPECT_EQ(warnings.size(), 2u) << "still no RectTransform";
    auto& rect = object.AddComponent<RectTransform>();
    image.SetNativeSize();
    // The native size is in pixels here, not divided by the sprite's pixels per unit.
    EXPECT_EQ(rect.SizeDelta(), (Vector2{48, 30}));
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(GraphicsTest, SpriteRendererBoundsScaleAndFollowThePivot) {
    auto& parent = Make("parent");
    parent.GetTransform().SetLocalScale({2, 3, 1});
    auto& object = Make("unit", &parent);
    object.GetTransform().SetLocalPosition({1, 1, 0}); // world (2, 3)
    auto& renderer = object.AddComponent<SpriteRenderer>();
    // Without a sprite the bounds are empty but still sit at the object's position.
    EXPECT_EQ(renderer.Bounds().size, Vector3{});
    EXPECT_EQ(renderer.Bounds().center, (Vector3{2, 3, 0}));

    // 100x50 px at 100 ppu = 1 x 0.5 units; pivot at the bottom centre (feet on the position).
    renderer.SetSprite(Sprite::Create(nullptr, {0, 0, 100, 50}, {0.5f, 0.0f}));
    engine::Bounds b = renderer.Bounds();
    // The parent's scale applies to the sprite's size: 1 * 2 = 2 and 0.5 * 3 = 1.5. The centre is
    // half that height above the pivot, 3 + 0.75 = 3.75.
    EXPECT_EQ(b.size, (Vector3{2, 1.5f, 0}));
    EXPECT_EQ(b.center, (Vector3{2, 3.75f, 0}));
    EXPECT_FLOAT_EQ(b.Min().y, 3.0f);

    renderer.SetFlipY(true);
    // The flip mirrors around the pivot and not around the middle, so the box now hangs below y =
    // 3.
    EXPECT_FLOAT_EQ(renderer.Bounds().Max().y, 3.0f);
    // A mirrored parent cancels the flip.
    parent.GetTransform().SetLocalScale({2, -3, 1});
    // The size stays positive under a negative scale. The object itself moves to y = -3, so the
    // next check compares with its current position instead of a fixed number.
    EXPECT_EQ(renderer.Bounds().size, (Vector3{2, 1.5f, 0}));
    EXPECT_FLOAT_EQ(renderer.Bounds().Min().y, object.GetTransform().Position().y);
}

TEST_F(GraphicsTest, RenderersStartWithoutMaterialAndKeepTheirOwnCopy) {
    auto& object = Make("fx");
    auto& renderer = object.AddComponent<SpriteRenderer>();
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    EXPECT_EQ(renderer.SharedMaterial(), engine::Material{});
    EXPECT_EQ(particles.SharedMaterial(), engine::Material{});

    engine::Material glow{"Materials/Glow", "Sprites/Additive"};
    renderer.SetSharedMaterial(glow);
    particles.SetSharedMaterial(glow);
    // Changing the local material after it was set must not reach the renderers, which is why both
    // are expected to keep the additive shader.
    glow.shader = "Sprites/Default";
    EXPECT_EQ(renderer.SharedMaterial(), (engine::Material{"Materials/Glow", "Sprites/Additive"}));
    EXPECT_EQ(particles.SharedMaterial().shader, "Sprites/Additive");
}

TEST_F(GraphicsTest, CanvasGroupAlphaMultipliesUpToAGroupThatIgnoresParents) {
    auto& root = Make("root");
    auto& outer = root.AddComponent<CanvasGroup>();
    auto& middle_object = Make("middle", &root);
    auto& middle = middle_object.AddComponent<CanvasGroup>();
    auto& plain = Make("plain", &middle_object);
    auto& inner = Make("inner", &plain).AddComponent<CanvasGroup>();

    outer.SetAlpha(0.25f);
    middle.SetAlpha(0.5f);
    inner.SetAlpha(0.8f);
    // Alpha multiplies along the chain: 0.25 * 0.5 * 0.8 = 0.1. The object between the groups has
    // none of its own and changes nothing.
    EXPECT_FLOAT_EQ(inner.EffectiveAlpha(), 0.1f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(plain), 0.125f) << "an object without a group gets its parents' alpha";

    middle.SetIgnoreParentGroups(true);
    // The middle group still counts but ends the walk upwards, so the outer 0.25 drops out: 0.5 *
    // 0.8 = 0.4.
    EXPECT_FLOAT_EQ(inner.EffectiveAlpha(), 0.4f);
    middle.SetEnabled(false);
    // With the middle group off its own 0.5 is skipped, and its ignore flag no longer applies, so
    // the outer group counts again: 0.25 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(inner.EffectiveAlpha(), 0.2f) << "a disabled group neither fades nor cuts the chain";
    middle.SetEnabled(true);

    outer.SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(outer.Alpha(), 1.0f);
    outer.SetAlpha(-1.0f);
    EXPECT_FLOAT_EQ(outer.Alpha(), 0.0f);
}

TEST_F(GraphicsTest, CanvasGroupLocksInteractionAndRaycastsBelowIt) {
    auto& root = Make("root");
    auto& group = root.AddComponent<CanvasGroup>();
    auto& child = Make("child", &root);
    auto& leaf = Make("leaf", &child);
    // With no settings changed a group lets interaction through, so the failures below come from
    // the two setters.
    EXPECT_TRUE(CanvasGroup::InteractableAt(leaf));
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::InteractableAt(leaf));
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(leaf));
    auto& own = child.AddComponent<CanvasGroup>();
    EXPECT_FALSE(CanvasGroup::InteractableAt(leaf)) << "an interactable group does not unlock a locked parent";
    // Ignoring parents ends the search at this group, so its own open settings decide for
    // everything below it.
    own.SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::InteractableAt(leaf));
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(leaf));
}

TEST_F(GraphicsTest, CanvasScalerBlendsWidthAndHeightInLogSpace) {
    auto& object = Make("canvas");
    auto& canvas = object.AddComponent<engine::Canvas>();
    object.AddComponent<engine::GraphicRaycaster>();
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // For 2160 x 960 the width ratio is 2 and the height ratio 0.5, whose base-2 logs are 1 and
    // -1. An even match averages them to 0, a scale of 1, where averaging the ratios themselves
    // would give 1.25. Match 0 uses only the width and match 1 only the height.
    const Case cases[] = {
        {{1080, 1920}, 0.0f, 1.0f}, {{2160, 3840}, 0.5f, 2.0f}, {{2160, 960}, 0.5f, 1.0f},
        {{2160, 960}, 0.0f, 2.0f},  {{2160, 960}, 1.0f, 0.5f},  {{540, 1920}, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.scale, 1e-5f);
    }
    scaler.SetMatchWidthOrHeight(4.0f);
    EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 1.0f);

    canvas.SetScaleFactor(0.0f);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    // The one warning belongs to the refused scale factor of 0; the match value of 4 was clamped
    // without one.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(GraphicsTest, RawImageShowsTheWholeTextureByDefault) {
    auto& raw = Make("photo").AddComponent<engine::RawImage>();
    // The UV rect is in fractions of the texture, so 0, 0, 1, 1 covers all of it whatever its
    // pixel size.
    EXPECT_EQ(raw.UvRect(), (Rect{0, 0, 1, 1}));
    raw.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(raw.Color().a, 0.5f);
}

} // namespace
