/*
 * Builds a small scene in an in-process engine and checks how a native advert view fills its
 * elements and when it turns its touch areas off. The fixture creates a canvas with one view and
 * collects the view's elements in parts. A test may add elements, then calls SetParts and Init,
 * passing a wrapper around a fake advert or around null, and advances frames where coverage
 * matters. Coverage is read back through IsCovered and through the enabled flags of the box
 * colliders, which must agree.
 */
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sdk/fake_ad_network_sdk.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/collider_2d.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/image.h"
#include "engine/widgets/raw_image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/texture.h"
#include "mobile/advertising/native_ad_view.h"
#include "mobile/advertising/native_ad_wrapper.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using mobile::NativeAdView;
using mobile::NativeAdWrapper;

class NativeAdViewTest : public ::testing::Test {
protected:
    // Fills parts but does not hand them to the view: a test calls SetParts itself, so it can
    // still add elements first.
    NativeAdViewTest() {
        engine.Log().SetEcho(false);
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        engine::GameObject& hud = engine.CreateObject("Hud");
        hud.AddComponent<engine::RectTransform>();
        hud.AddComponent<engine::Canvas>();
        hud.AddComponent<engine::GraphicRaycaster>();
        canvas = &hud;
        // Centred on the canvas, so the corners lie at x = -200 or 200 and y = -100 or 100. The
        // coverage tests place their windows around these numbers.
        engine::GameObject& view_object = Box("Advert", hud, {0, 0}, {400, 200});
        view_object.AddComponent<engine::Image>();
        view = &view_object.AddComponent<NativeAdView>();
        parts.ad_icon = &Box("Icon", view_object, {-150, 0}, {80, 80}).AddComponent<engine::RawImage>();
        parts.ad_choices = &Box("Choices", view_object, {180, 80}, {30, 30}).AddComponent<engine::RawImage>();
        parts.ad_headline = &Box("Headline", view_object, {0, 50}, {200, 40}).AddComponent<engine::RichText>();
        parts.ad_call_to_action = &Box("Action", view_object, {0, -50}, {200, 40}).AddComponent<engine::RichText>();
        // These two elements get colliders, which is why the tests expect a ColliderCount of 2 and
        // two flags from CollidersEnabled. The lookup goes by path, so the boxes must exist before
        // this loop.
        for (const char* name : {"Icon", "Action"}) {
            engine.Find(std::string("Hud/Advert/") + name)->AddComponent<engine::BoxCollider2D>();
        }
    }
    engine::GameObject& Box(const char* name, engine::GameObject& parent, engine::Vector2 position,
                            engine::Vector2 size) {
        engine::GameObject& object = engine.CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }
    // One flag per box collider under the view, so a comparison with a two-element vector also
    // checks that no collider was added or lost.
    std::vector<bool> CollidersEnabled() {
        std::vector<bool> enabled;
        for (auto* collider : view->GetGameObject().GetComponentsInChildren<engine::BoxCollider2D>(true)) {
            enabled.push_back(collider->IsEnabled());
        }
        return enabled;
    }
    // Advances the engine in steps of a sixtieth of a second; coverage changes are checked after
    // such steps.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(1.0f / 60);
        }
    }

    // The objects behind canvas, view and parts are created through this engine, so those pointers
    // are usable only while it lives.
    engine::Engine engine;
    engine::GameObject* canvas = nullptr;
    NativeAdView* view = nullptr;
    NativeAdView::Parts parts;
};

TEST_F(NativeAdViewTest, WithoutAnAdvertThePlaceholdersFillTheViewAndNothingIsRegistered) {
    view->SetParts(parts);
    // A wrapper around null is accepted and supplies fixed test texts, so a template can be laid
    // out without an advert.
    NativeAdWrapper empty(nullptr);
    view->Init(empty);
    EXPECT_TRUE(view->IsInited());
    EXPECT_EQ(parts.ad_headline->Text(), "Test headline");
    EXPECT_EQ(parts.ad_call_to_action->Text(), "Test action text");
    for (engine::RawImage* image : {parts.ad_icon, parts.ad_choices}) {
        ASSERT_TRUE(image->Texture());
        EXPECT_EQ(image->Texture()->Width(), 128);
        EXPECT_EQ(image->Texture()->Height(), 128);
    }
    EXPECT_NE(parts.ad_icon->Texture(), parts.ad_choices->Texture()) << "two blank textures";
    EXPECT_EQ(view->ColliderCount(), 2u);
    // Body and advertiser have no element in the fixture's template, so their placeholders are
    // read straight from a wrapper.
    EXPECT_EQ(NativeAdWrapper(nullptr).GetBodyText(), "Test body text. Test body text. Test body text.");
    EXPECT_EQ(NativeAdWrapper(nullptr).GetAdvertiserText(), "Test advertiser text");
}

TEST_F(NativeAdViewTest, AnAdvertFillsThePartsAndRegistersThemInOrderOnce) {
    engine::GameObject& view_object = view->GetGameObject();
    // Must come before SetParts, which is given the finished set of elements.
    parts.ad_body_text = &Box("Body", view_object, {0, 0}, {200, 40}).AddComponent<engine::RichText>();
    parts.sponsored_text = &Box("Sponsored", view_object, {-180, 80}, {40, 20}).AddComponent<engine::RichText>();
    view->SetParts(parts);
    auto advert = std::make_shared<engine::sdk::FakeNativeAd>();
    advert->icon = std::make_shared<engine::Texture>("icon", 64, 64);
    NativeAdWrapper wrapper(advert);
    view->Init(wrapper);
    // The second Init with the same wrapper must not register the elements again; the list below
    // would otherwise hold each entry twice.
    view->Init(wrapper);
    // Compares the texture object itself: the view shows the advert's own icon, not a copy of it.
    EXPECT_EQ(parts.ad_icon->Texture(), advert->icon);
    EXPECT_EQ(parts.ad_choices->Texture()->Width(), 128) << "no logo: a blank one";
    EXPECT_EQ(parts.ad_body_text->Text(), "body");
    EXPECT_EQ(parts.sponsored_text->Text(), "@sponsored") << "the localised key (no texts loaded here)";
    // Each entry is the kind of asset followed by the name of the scene object. The sponsored
    // label is filled above but is not among the registered elements.
    EXPECT_EQ(advert->registered, (std::vector<std::string>{"icon Icon", "adchoices Choices", "headline Headline",
                                                            "call_to_action Action", "body Body"}))
        << "no advertiser element in this template";
}

TEST_F(NativeAdViewTest, ACoverOverOneCornerSwitchesTheTouchAreasOffWithinAFrameUnlessItIsOnTheIgnoredLayer) {
    view->SetParts(parts);
    NativeAdWrapper empty(nullptr);
    view->Init(empty);
    // Establishes the uncovered state first, so that a later false flag can only come from the
    // cover.
    Frames(1);
    EXPECT_EQ(CollidersEnabled(), (std::vector<bool>{true, true}));
    struct Case {
        const char* name;
        int layer;
        bool covers;
    };
    for (const Case& c : {Case{"a window over the top-left corner", 0, true}, Case{"a layer-8 cover", 8, false}}) {
        SCOPED_TRACE(c.name);
        // Spans x from -250 to -150 and y from 50 to 150, so it contains the corner (-200, 100)
        // but not the view's centre. One covered corner is enough.
        engine::GameObject& cover = Box("Cover", *canvas, {-200, 100}, {100, 100});
        cover.AddComponent<engine::Image>();
        cover.SetLayer(c.layer);
        Frames(1);
        EXPECT_EQ(view->IsCovered(), c.covers);
        EXPECT_EQ(CollidersEnabled(), (std::vector<bool>{!c.covers, !c.covers}));
        engine.Destroy(cover);
        Frames(2);
        EXPECT_FALSE(view->IsCovered()) << "closing it gives the touch areas back";
        EXPECT_EQ(CollidersEnabled(), (std::vector<bool>{true, true}));
    }
}

TEST_F(NativeAdViewTest, TheTopMostCountedElementAtATestPointDecidesTheCoverage) {
    view->SetParts(parts);
    NativeAdWrapper empty(nullptr);
    view->Init(empty);
    // Makes a separate root canvas instead of a child of Hud, so its sorting order decides whether
    // its windows lie under or over the advert.
    auto canvas_at = [this](const char* name, int order) -> engine::GameObject& {
        engine::GameObject& root = engine.CreateObject(name);
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>().SetSortingOrder(order);
        root.AddComponent<engine::GraphicRaycaster>();
        return root;
    };
    // A 60 by 60 window reaches 30 units from its centre, so it can touch one test point without
    // reaching the next.
    auto window = [this](engine::GameObject& parent, engine::Vector2 at, int layer) -> engine::GameObject& {
        engine::GameObject& cover = Box("Window", parent, at, {60, 60});
        cover.AddComponent<engine::Image>();
        cover.SetLayer(layer);
        return cover;
    };
    struct Case {
        const char* name;
        std::function<void(engine::GameObject& below, engine::GameObject& above)> build;
        bool covers;
    };
    const Case cases[] = {
        {"a window under the advert's canvas",
         [&](auto& below, auto&) {
             window(below, {-200, -100}, 0);
         },
         false},
        {"a window above, over the position only",
         [&](auto&, auto& above) {
             // Spans -30 to 30 on both axes and reaches no corner, so this case holds only if the
             // view's own position is tested as well.
             window(above, {0, 0}, 0);
         },
         true},
        {"a layer-8 element above a window that lies under the advert",
         [&](auto& below, auto& above) {
             // The layer-8 element is passed over, and the next one down at this point is the
             // advert, not the window on the lower canvas.
             window(above, {-200, -100}, 8);
             window(below, {-200, -100}, 0);
         },
         false},
        {"a layer-8 element above a window that lies above the advert too",
         [&](auto& below, auto& above) {
             // Passing over the layer-8 element must not end the search: this window is the next
             // one down and still lies above the advert.
             window(above, {-200, -100}, 0);
             window(above, {-200, -100}, 8);
             window(below, {-200, -100}, 0);
         },
         true},
        {"a window in a group that lets taps through",
         [&](auto&, auto& above) {
             engine::GameObject& group = Box("Group", above, {0, 0}, {1080, 1920});
             // The group's setting applies to the window inside it, which sits exactly on the
             // corner (200, 100) and would otherwise cover it.
             group.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
             window(group, {200, 100}, 0);
         },
         false},
        {"a window turned onto a corner",
         [&](auto&, auto& above) {
             // The corner (200, 100) is 20 left of and 15 below the centre. Turned by 45 degrees,
             // the square holds points whose two distances add up to at most about 42.4, and 20 +
             // 15 = 35 is inside.
             window(above, {220, 115}, 0).GetTransform().SetLocalRotation(engine::Quaternion::Euler({0, 0, 45}));
         },
         true},
        {"a window scaled down away from the corner",
         [&](auto&, auto& above) {
             // At full size it would span 195 to 255 by 95 to 155 and contain (200, 100). Scaled
             // to 0.2 it reaches only 6 units from its centre, so it starts at 219 and misses the
             // corner.
             window(above, {225, 125}, 0).GetTransform().SetLocalScale({0.2f, 0.2f, 1});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& below = canvas_at("Below", -1);
        engine::GameObject& above = canvas_at("Above", 1);
        c.build(below, above);
        Frames(1);
        EXPECT_EQ(view->IsCovered(), c.covers);
        EXPECT_EQ(CollidersEnabled(), (std::vector<bool>{!c.covers, !c.covers}));
        // Both canvases go before the next case, and the view must report itself uncovered again,
        // so no case inherits the result of another.
        engine.Destroy(below);
        engine.Destroy(above);
        Frames(2);
        EXPECT_FALSE(view->IsCovered());
    }
}

} // namespace
