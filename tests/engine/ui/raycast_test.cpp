/*
 * Checks which UI graphics a screen point hits and in what order, across canvases, sorting,
 * groups, masks, scales and cameras. Two queries are tested against each other: RaycastAll, which
 * lists the hits from the top down, and TopHits, which finds just the top-most graphic for many
 * points in one call. One table of scenes runs through both. A second table changes a scene that
 * has already been raycast and expects the very next query to show it, which guards the results
 * kept between raycasts against going stale. The remaining tests look at miss reasons, scaling and
 * reparenting.
 */
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_test.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/canvas_scaler.h"
#include "engine/widgets/rich_text.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 SCREEN_CENTER{500, 1000};

struct RaycastCase {
    const char* name;
    // Builds the scene on the running fixture. The raycast may follow without a frame between, so
    // a build cannot count on one unless it runs it itself.
    std::function<void(ui_test::UiTest&)> build;
    // Names of the objects hit at the screen's centre, top-most first.
    std::vector<std::string> hits;
};

class RaycastOrderTest : public ui_test::UiTest, public ::testing::WithParamInterface<RaycastCase> {};

// Turns hits into names, so a failed comparison prints something readable. A hit whose object no
// longer exists shows up as "(gone)" instead of being dropped or dereferenced.
std::vector<std::string> HitNames(engine::EventSystem& events, Vector2 point) {
    std::vector<std::string> names;
    for (const engine::RaycastResult& hit : events.RaycastAll(point)) {
        names.push_back(hit.Object() ? hit.Object()->Name() : "(gone)");
    }
    return names;
}

TEST_P(RaycastOrderTest, HitsComeTopMostFirst) {
    GetParam().build(*this);
    EXPECT_EQ(HitNames(Events(), SCREEN_CENTER), GetParam().hits);
}

// Two overlapping full-screen layers under one root canvas: "under" then "over".
void TwoLayers(ui_test::UiTest& t, Canvas*& canvas, GameObject*& under, GameObject*& over) {
    canvas = &t.MakeCanvas("root");
    under = &t.MakeFill("under", canvas->GetGameObject());
    over = &t.MakeFill("over", canvas->GetGameObject());
}

// A camera of the screen's size in pixels, 20 units high, looking along z from x.
engine::Camera& OrthographicCameraAt(ui_test::UiTest& t, float x) {
    auto& camera_object = t.engine.CreateObject("camera");
    camera_object.GetTransform().SetLocalPosition({x, 0, -10});
    auto& camera = camera_object.AddComponent<engine::Camera>();
    camera.SetPixelSize(1000, 2000);
    // Half the height of the view in world units. With 2000 pixels for 20 units, one unit is 100
    // pixels and the view is 10 units wide.
    camera.SetOrthographicSize(10);
    return camera;
}

const RaycastCase CASES[] = {
    {"LaterSiblingsAndChildrenDrawOnTop",
     [](ui_test::UiTest& t) {
         Canvas* canvas;
         GameObject* under;
         GameObject* over;
         TwoLayers(t, canvas, under, over);
         // Made last, yet it draws before "over": children come right after their parent and ahead
         // of the parent's next sibling.
         t.MakeFill("child_of_under", *under);
     },
     {"over", "child_of_under", "under"}},
    {"HigherSortingLayerWinsOverOrder",
     [](ui_test::UiTest& t) {
         // The later a layer is in this list, the higher it draws. "Front" therefore beats
         // "Default" even though the other canvas has order 100 against 0.
         engine::SortingLayers::SetNames({"Default", "Front"});
         Canvas& front = t.MakeCanvas("front", 0);
         front.SetSortingLayerName("Front");
         t.MakeFill("front_box", front.GetGameObject());
         Canvas& back = t.MakeCanvas("back", 100);
         t.MakeFill("back_box", back.GetGameObject());
     },
     {"front_box", "back_box"}},
    {"HigherOrderWinsOverHierarchy",
     [](ui_test::UiTest& t) {
         // The higher order is made first, so if hierarchy decided, the result would be the other
         // way round.
         t.MakeFill("high_box", t.MakeCanvas("high", 5).GetGameObject());
         t.MakeFill("low_box", t.MakeCanvas("low", 1).GetGameObject());
     },
     {"high_box", "low_box"}},
    {"EqualSortingFallsBackToTheLaterRoot",
     [](ui_test::UiTest& t) {
         t.MakeFill("first_box", t.MakeCanvas("first", 3).GetGameObject());
         t.MakeFill("second_box", t.MakeCanvas("second", 3).GetGameObject());
     },
     {"second_box", "first_box"}},
    {"NestedOverrideCanvasUsesItsOwnOrder",
     [](ui_test::UiTest& t) {
         Canvas& root = t.MakeCanvas("root", 0);
         // A nested canvas made this way sorts by its own order, 10, and so rises above later_box,
         // which comes after it in the hierarchy.
         Canvas& raised = t.MakeCanvas("raised", 10, &root.GetGameObject());
         t.MakeFill("raised_box", raised.GetGameObject());
         t.MakeFill("later_box", root.GetGameObject());
     },
     {"raised_box", "later_box"}},
    {"NestedCanvasWithoutOverrideDrawsInPlace",
     [](ui_test::UiTest& t) {
         Canvas& root = t.MakeCanvas("root", 0);
         Canvas& nested = t.MakeCanvas("nested", 10, &root.GetGameObject());
         // The order of 10 stays set but no longer counts, and the nested box falls back to its
         // place before later_box.
         nested.SetOverrideSorting(false);
         t.MakeFill("nested_box", nested.GetGameObject());
         t.MakeFill("later_box", root.GetGameObject());
     },
     {"later_box", "nested_box"}},
    {"NestedCanvasWithoutARaycasterTakesNoTaps",
     [](ui_test::UiTest& t) {
         Canvas& root = t.MakeCanvas("root", 0);
         t.MakeFill("root_box", root.GetGameObject());
         Canvas& nested = t.MakeCanvas("nested", 10, &root.GetGameObject());
         // The root's raycaster does not answer for graphics in a nested canvas, so without its
         // own the nested box cannot be hit. It has to stop counting as soon as it is destroyed,
         // since no frame need run before the raycast.
         t.engine.Destroy(*nested.GetComponent<engine::GraphicRaycaster>());
         t.MakeFill("nested_box", nested.GetGameObject());
     },
     {"root_box"}},
    {"GroupWithBlocksRaycastsOffLetsTapsThrough",
     [](ui_test::UiTest& t) {
         Canvas* canvas;
         GameObject* under;
         GameObject* over;
         TwoLayers(t, canvas, under, over);
         t.MakeFill("over_child", *over);
         // The setting covers the group's own object as well as its child, so neither "over" nor
         // "over_child" may appear.
         over->AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
     },
     {"under"}},
    {"GroupFadedToZeroStillBlocks",
     [](ui_test::UiTest& t) {
         Canvas* canvas;
         GameObject* under;
         GameObject* over;
         TwoLayers(t, canvas, under, over);
         // Alpha affects drawing alone; letting taps through is up to the blocks-raycasts setting.
         over->AddComponent<engine::CanvasGroup>().SetAlpha(0);
     },
     {"over", "under"}},
    {"IgnoreParentGroupsTakesTapsAgain",
     [](ui_test::UiTest& t) {
         Canvas* canvas;
         GameObject* under;
         GameObject* over;
         TwoLayers(t, canvas, under, over);
         over->AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
         auto& inner = t.MakeFill("inner", *over).AddComponent<engine::CanvasGroup>();
         // Frees just the inner group from the setting above it. Its parent "over" stays out of
         // the hits.
         inner.SetIgnoreParentGroups(true);
     },
     {"inner", "under"}},
    {"InactiveAndDisabledGraphicsAreSkipped",
     [](ui_test::UiTest& t) {
         Canvas* canvas;
         GameObject* under;
         GameObject* over;
         TwoLayers(t, canvas, under, over);
         over->SetActive(false);
         // Two ways of being switched off, the whole object above and a single component here, and
         // the raycast has to respect both.
         t.MakeFill("disabled", canvas->GetGameObject()).GetComponent<engine::Image>()->SetEnabled(false);
     },
     {"under"}},
    {"RaycastTargetOffIsSkipped",
     [](ui_test::UiTest& t) {
         Canvas* canvas;
         GameObject* under;
         GameObject* over;
         TwoLayers(t, canvas, under, over);
         over->GetComponent<engine::Image>()->SetRaycastTarget(false);
         auto& label = t.engine.CreateObject("label", &canvas->GetGameObject());
         label.AddComponent<engine::RectTransform>().SetSizeDelta({400, 400});
         // Text is another kind of graphic than an image, so the flag is checked on both. The
         // label is 400 x 400 to make sure that it covers the point.
         label.AddComponent<engine::RichText>().SetRaycastTarget(false);
     },
     {"under"}},
    {"TransparentGraphicsStillTakeTaps",
     [](ui_test::UiTest& t) {
         Canvas* canvas;
         GameObject* under;
         GameObject* over;
         TwoLayers(t, canvas, under, over);
         over->GetComponent<engine::Image>()->SetAlpha(0);
     },
     {"over", "under"}},
    {"ZeroXScaleFoldsTheBoxAway",
     [](ui_test::UiTest& t) {
         Canvas* canvas;
         GameObject* under;
         GameObject* over;
         TwoLayers(t, canvas, under, over);
         // With no width left the box has no area to hit, and its scale cannot be inverted to
         // bring the point into the box's own space. The next two cases do the same for height and
         // for a parent.
         over->GetTransform().SetLocalScale({0, 1, 1});
     },
     {"under"}},
    {"ZeroYScaleFoldsTheBoxAway",
     [](ui_test::UiTest& t) {
         Canvas* canvas;
         GameObject* under;
         GameObject* over;
         TwoLayers(t, canvas, under, over);
         over->GetTransform().SetLocalScale({1, 0, 1});
     },
     {"under"}},
    {"ZeroScaleOnTheParentFoldsItsChildrenAway",
     [](ui_test::UiTest& t) {
         Canvas* canvas;
         GameObject* under;
         GameObject* over;
         TwoLayers(t, canvas, under, over);
         // The child's own scale stays 1, so it vanishes only if the test takes the parent's scale
         // into account.
         t.MakeBox("popup_child", *over, {0, 0}, {200, 200});
         over->GetTransform().SetLocalScale({0, 0, 0});
     },
     {"under"}},
    {"ZeroZScaleOnlyFlattensTheDepth",
     [](ui_test::UiTest& t) {
         Canvas* canvas;
         GameObject* under;
         GameObject* over;
         TwoLayers(t, canvas, under, over);
         t.MakeBox("flat_child", *over, {0, 0}, {200, 200});
         // A z scale of 0 also makes the full 3D matrix impossible to invert, but on the screen
         // the boxes keep their area. A raycaster that gave up on any such matrix would lose both
         // "over" and its child.
         over->GetTransform().SetLocalScale({1, 1, 0});
     },
     {"flat_child", "over", "under"}},
    {"RectMaskClipsWhatLiesOutside",
     [](ui_test::UiTest& t) {
         Canvas& root = t.MakeCanvas("root");
         // Spans 1100 to 1500 upwards, which leaves the screen's centre at 1000 outside it.
         GameObject& viewport = t.MakeBox("viewport", root, {0, 300}, {400, 400});
         viewport.AddComponent<engine::RectMask>();
         t.MakeBox("row_inside", viewport, {0, 0}, {400, 100});
         // Its middle is at 1000 + 300 - 300 = 1000, so the row does lie under the point, and the
         // mask alone keeps it out of the result.
         t.MakeBox("row_scrolled_out", viewport, {0, -300}, {400, 100});
     },
     {}},
    {"WorldSpaceCanvasIsHitThroughItsCamera",
     [](ui_test::UiTest& t) {
         engine::Camera& camera = OrthographicCameraAt(t, 0);
         Canvas& world = t.MakeCanvas("world");
         world.SetRenderMode(engine::CanvasRenderMode::WorldSpace);
         world.SetWorldCamera(&camera);
         auto& rect = *world.GetComponent<engine::RectTransform>();
         rect.SetSizeDelta({4, 4});
         rect.SetAnchoredPosition({0, 0});
         // At 100 pixels to the unit this box covers 200 x 200 pixels round the centre. The one
         // aside spans 2.5 to 3.5 units to the right and is missed.
         t.MakeBox("world_box", world.GetGameObject(), {0, 0}, {2, 2});
         t.MakeBox("world_box_aside", world.GetGameObject(), {3, 0}, {1, 1});
     },
     {"world_box"}},
};

// Applies to each TEST_P of the suite, including the one further down that compares the two
// queries over the same scenes.
INSTANTIATE_TEST_SUITE_P(Orderings, RaycastOrderTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<RaycastCase>& test) { return test.param.name; });

// Counts every hit but those of one object (none when null).
class AllBut final : public engine::UiRaycaster::HitFilter {
public:
    explicit AllBut(const GameObject* skipped = nullptr) : m_skipped(skipped) {}
    // Compares addresses, so a null skipped object matches nothing and each hit counts.
    bool Counts(const GameObject& object) const override { return &object != m_skipped; }

private:
    const GameObject* m_skipped;
};

// Checks, at every point, that the one-pass top-most query names RaycastAll's first hit, and its second one when
// the first is passed over by the filter.
void ExpectTopHitsAgreeWithRaycastAll(engine::Engine& engine, const std::vector<Vector2>& points) {
    // One slot per point, sized before the call, as the query writes its answers into the slots.
    // Null stands for a point with nothing under it.
    std::vector<engine::Graphic*> top(points.size());
    engine::UiRaycaster::TopHits(engine, points, AllBut(), top);
    std::vector<engine::RaycastResult> all;
    for (size_t i = 0; i < points.size(); ++i) {
        engine::UiRaycaster::RaycastAll(engine, points[i], all);
        SCOPED_TRACE(::testing::Message() << "at " << points[i].x << ", " << points[i].y);
        EXPECT_EQ(top[i], all.empty() ? nullptr : all[0].graphic.Get());
        if (all.empty()) {
            continue;
        }
        std::vector<engine::Graphic*> second(1);
        // The query is run again for this one point with its top-most object passed over, and must
        // then name the next object down.
        engine::UiRaycaster::TopHits(engine, std::span(&points[i], 1), AllBut(all[0].Object()), second);
        engine::Graphic* expected = nullptr;
        for (const engine::RaycastResult& hit : all) {
            // Skips by object and not by position in the list, to match the filter, which passes
            // over everything on the skipped object.
            if (hit.Object() != all[0].Object()) {
                expected = hit.graphic.Get();
                break;
            }
        }
        EXPECT_EQ(second[0], expected);
    }
}

// Besides the centre and two far corners these points sit on box edges. In the scene with the
// scrolled rows, 700 and 300 are the viewport's sides, and 1250 and 1350 are the lower and upper
// edges of row_inside, where two ways of rounding would disagree first.
const std::vector<Vector2> PROBES = {SCREEN_CENTER, {10, 10}, {700, 1300}, {300, 1250}, {500, 1350}, {990, 1990}};

TEST_P(RaycastOrderTest, TopHitsAgreeWithRaycastAll) {
    GetParam().build(*this);
    // Here the scene is queried after a frame has passed, while the test above queries the same
    // scene straight after it is built.
    Frame();
    ExpectTopHitsAgreeWithRaycastAll(engine, PROBES);
}

class RaycastTest : public ui_test::UiTest {};

TEST_F(RaycastTest, RectMaskLetsThroughWhatLiesInside) {
    Canvas& root = MakeCanvas("root");
    GameObject& viewport = MakeBox("viewport", root, {0, 0}, {400, 400});
    // Takes the viewport itself out of the hits, so that an empty result is possible. The mask
    // goes on clipping regardless.
    viewport.GetComponent<engine::Image>()->SetRaycastTarget(false);
    viewport.AddComponent<engine::RectMask>();
    // Spans 1000 to 1300 upwards, while the mask ends at 1200. The point at 1100 lies within both;
    // the one at 1250 lies in the row but past the mask.
    MakeBox("row", viewport, {0, 150}, {400, 300});
    EXPECT_EQ(HitNames(Events(), {500, 1100}), (std::vector<std::string>{"row"}));
    EXPECT_TRUE(HitNames(Events(), {500, 1250}).empty()) << "the row reaches past the mask there";
    auto* row = engine.Find("row")->GetComponent<engine::Image>();
    EXPECT_EQ(engine::UiRaycaster::Test(*row, {500, 1250}), engine::RaycastMiss::Masked);
}

TEST_F(RaycastTest, RootCanvasCoversTheScreenAtTheScalersFactor) {
    Canvas& root = MakeCanvas("root");
    auto& scaler = root.GetGameObject().AddComponent<engine::CanvasScaler>();
    scaler.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    // Half the screen in both directions, so the factor is 2 and the canvas measures 500 x 1000 of
    // its own units.
    scaler.SetReferenceResolution({500, 1000});
    GameObject& corner = MakeBox("corner", root, {0, 0}, {100, 100});
    auto* rect = corner.GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({1, 1});
    rect->SetAnchorMax({1, 1});
    // Anchors and pivot all sit at the upper right, which keeps the box in that corner of the
    // canvas however large it becomes.
    rect->SetPivot({1, 1});
    // Lays out at once; the scale factor and the sizes read below come from this pass.
    Canvas::ForceUpdateCanvases(engine);

    EXPECT_FLOAT_EQ(root.ScaleFactor(), 2);
    EXPECT_EQ(root.GetComponent<engine::RectTransform>()->Size(), (Vector2{500, 1000}));
    const auto screen = engine::UiGeometry::ScreenRect(*rect, &root);
    // The box spans 400 to 500 by 900 to 1000 in canvas units; times 2 that is 800 to 1000 by 1800
    // to 2000 in pixels.
    EXPECT_FLOAT_EQ(screen.x, 800);
    EXPECT_FLOAT_EQ(screen.y, 1800);
    EXPECT_FLOAT_EQ(screen.width, 200);

    // A turned phone: the next layout pass follows the screen.
    engine.Device().screen_width = 2000;
    engine.Device().screen_height = 1000;
    Frame();
    const auto turned = engine::UiGeometry::ScreenRect(*rect, &root);
    // Checks just the outer edges, as these stay in the screen's corner whatever factor the scaler
    // picks for the new shape.
    EXPECT_FLOAT_EQ(turned.XMax(), 2000);
    EXPECT_FLOAT_EQ(turned.YMax(), 1000);
    EXPECT_EQ(HitNames(Events(), {1950, 950}), (std::vector<std::string>{"corner"}));
}

TEST_F(RaycastTest, AScalerAddedLaterOrLeftWhenAnotherGoesIsApplied) {
    Canvas& root = MakeCanvas("root");
    // Lays the canvas out once without a scaler, so the test fails if the finding that there is
    // none is remembered for good.
    Frame();
    EXPECT_FLOAT_EQ(root.ScaleFactor(), 1);
    // Added after layouts that found none.
    auto& first = root.GetGameObject().AddComponent<engine::CanvasScaler>();
    first.SetScaleFactor(2);
    Frame();
    EXPECT_FLOAT_EQ(root.ScaleFactor(), 2);
    auto& second = root.GetGameObject().AddComponent<engine::CanvasScaler>();
    second.SetScaleFactor(4);
    // The canvas must not hold on to the destroyed scaler or fall back to 1, but has to find the
    // one still on the object.
    engine.Destroy(first);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(root.ScaleFactor(), 4);
}

TEST_F(RaycastTest, MissReasonsNameTheFirstFailingCondition) {
    Canvas& root = MakeCanvas("root");
    GameObject& box = MakeBox("box", root, {0, 0}, {100, 100});
    auto& image = *box.GetComponent<engine::Image>();
    // Sits under no canvas at all, which is a reason of its own, apart from a point that misses.
    GameObject& loose = engine.CreateObject("loose");
    loose.AddComponent<engine::RectTransform>();
    auto& loose_image = loose.AddComponent<engine::Image>();

    EXPECT_EQ(engine::UiRaycaster::Test(image, SCREEN_CENTER), engine::RaycastMiss::None);
    EXPECT_EQ(engine::UiRaycaster::Test(image, {0, 0}), engine::RaycastMiss::Outside);
    EXPECT_EQ(engine::UiRaycaster::Test(loose_image, {0, 0}), engine::RaycastMiss::NoCanvas);
    // From here on the failures pile up, as none of them is undone. Each new one is checked
    // earlier than the ones before it, so the answer changes every time: inactive comes before not
    // being a target, and that before the missing raycaster.
    root.GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(engine::UiRaycaster::Test(image, SCREEN_CENTER), engine::RaycastMiss::NoRaycaster);
    image.SetRaycastTarget(false);
    EXPECT_EQ(engine::UiRaycaster::Test(image, SCREEN_CENTER), engine::RaycastMiss::NotRaycastTarget);
    box.SetActive(false);
    EXPECT_EQ(engine::UiRaycaster::Test(image, SCREEN_CENTER), engine::RaycastMiss::Inactive);
}

TEST_F(RaycastTest, ReparentingUnderAnotherCanvasIsSeenAtTheNextRaycast) {
    Canvas& low = MakeCanvas("low", 0);
    Canvas& high = MakeCanvas("high", 10);
    GameObject& mover = MakeFill("mover", low.GetGameObject());
    MakeFill("high_box", high.GetGameObject());
    EXPECT_EQ(HitNames(Events(), SCREEN_CENTER), (std::vector<std::string>{"high_box", "mover"}));
    // No frame runs between the move and the next raycast, so whatever was kept about which canvas
    // the box belongs to has to be renewed by the query itself.
    ASSERT_TRUE(mover.SetParent(&high.GetGameObject()));
    // Puts the mover after high_box, so that it is expected on top within its new canvas too.
    mover.SetAsLastSibling();
    EXPECT_EQ(HitNames(Events(), SCREEN_CENTER), (std::vector<std::string>{"mover", "high_box"}));
}

TEST_F(RaycastTest, TopHitsAgreeWithRaycastAllOverTurnedScaledAndOverlappingBoxes) {
    Canvas& low = MakeCanvas("low", 0);
    Canvas& high = MakeCanvas("high", 4);
    // Shares order 4 with the canvas before it, so both queries also have to settle a tie in the
    // same way.
    Canvas& same = MakeCanvas("same", 4);
    MakeFill("low_fill", low.GetGameObject());
    GameObject& turned = MakeBox("turned", high, {100, 200}, {300, 100});
    turned.GetTransform().SetLocalRotation(engine::Quaternion::Euler({0, 0, 45}));
    GameObject& scaled = MakeBox("scaled", same, {-200, -300}, {100, 100});
    // Stretches the box to 300 x 50 pixels. The child inherits this, becoming 150 x 25 and moving
    // from 20 to 60 pixels off the middle.
    scaled.GetTransform().SetLocalScale({3, 0.5f, 1});
    MakeBox("scaled_child", scaled, {20, 0}, {50, 50});
    GameObject& group = MakeBox("group", same, {0, 0}, {400, 400});
    group.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
    MakeBox("in_group", group, {0, 0}, {200, 200});
    GameObject& viewport = MakeBox("viewport", high, {-300, 500}, {200, 200});
    viewport.AddComponent<engine::RectMask>();
    // Reaches from -50 to 250 across, measured from the viewport's middle, while the mask ends at
    // 100, so the right part is cut away.
    MakeBox("clipped", viewport, {100, 0}, {300, 100});
    Frame();
    std::vector<Vector2> points;
    // Gives 23 columns and 23 rows, 529 points, spread over the whole screen to meet insides, gaps
    // and cut parts.
    for (float x = 5; x < 1000; x += 45) {
        for (float y = 5; y < 2000; y += 90) {
            points.push_back({x, y});
        }
    }
    ExpectTopHitsAgreeWithRaycastAll(engine, points);
}

// A screen that a raycast has already seen, then one change: the next raycast sees the change, whatever it
// touched (the raycast keeps what it found while nothing changes).
struct ChangeCase {
    const char* name;
    // Alters the scene that PanelWithButton has built. Most changes run no frame, so the raycast
    // itself has to notice them.
    std::function<void(ui_test::UiTest&)> change;
    std::vector<std::string> hits_after;
};

class RaycastAfterChangeTest : public ui_test::UiTest, public ::testing::WithParamInterface<ChangeCase> {};

// "panel" with "button" at the screen's centre, "aside" beside them.
void PanelWithButton(ui_test::UiTest& t) {
    Canvas& root = t.MakeCanvas("root");
    // Spans 300 to 700 across and 800 to 1200 upwards, with the button in its middle at 450 to
    // 550. The box aside starts at 750, clear of both.
    GameObject& panel = t.MakeBox("panel", root, {0, 0}, {400, 400});
    t.MakeBox("button", panel, {0, 0}, {100, 100});
    t.MakeBox("aside", root, {300, 0}, {100, 100});
}

// The name has to belong to an object that exists, as the result is a reference made from what
// Find returns.
GameObject& Named(ui_test::UiTest& t, const char* name) {
    GameObject* object = t.engine.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
}

// Each row changes one thing the raycast depends on: place, scale, parent, group, mask, raycaster,
// sorting, camera or screen. Moving the panel by 600, for instance, lifts it to 1400 to 1800 and
// leaves the centre bare, and a mask padding of 400 uses up the panel's whole width.
const ChangeCase CHANGES[] = {
    {"TransformMovedDirectly",
     [](ui_test::UiTest& t) { Named(t, "button").GetTransform().SetLocalPosition({300, 0, 0}); },
     {"panel"}},
    {"ParentBoxMoved",
     [](ui_test::UiTest& t) { Named(t, "panel").GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 600}); },
     {}},
    {"ParentScaled",
     [](ui_test::UiTest& t) { Named(t, "panel").GetTransform().SetLocalScale({0.1f, 0.1f, 1}); },
     {"button", "panel"}},
    {"ParentScaledAway",
     [](ui_test::UiTest& t) {
         auto& panel = Named(t, "panel").GetTransform();
         // Shrinks the panel to 40 x 40 pixels, 480 to 520 across, which still covers the centre.
         panel.SetLocalScale({0.1f, 0.1f, 1});
         // The 200 is scaled along with the panel to 20 pixels, and the button to 10, so it spans
         // 515 to 525 and misses the centre by a little.
         Named(t, "button").GetComponent<engine::RectTransform>()->SetAnchoredPosition({200, 0});
     },
     {"panel"}},
    {"BoxShrunk",
     [](ui_test::UiTest& t) { Named(t, "button").GetComponent<engine::RectTransform>()->SetSizeDelta({0, 0}); },
     {"panel"}},
    {"ReparentedKeepingItsLocalPlace",
     [](ui_test::UiTest& t) { ASSERT_TRUE(Named(t, "button").SetParent(&Named(t, "aside"), false)); },
     {"panel"}},
    {"ParentTurned",
     [](ui_test::UiTest& t) {
         Named(t, "panel").GetTransform().SetLocalRotation(engine::Quaternion::Euler({0, 0, 45}));
         // Turned by 45 degrees with its parent, the offset of 190 becomes about 134 across and
         // 134 upwards, well clear of the centre. The panel turns about its middle and is still
         // hit.
         Named(t, "button").GetComponent<engine::RectTransform>()->SetAnchoredPosition({190, 0});
     },
     {"panel"}},
    {"GroupStopsRaycasts",
     [](ui_test::UiTest& t) { Named(t, "panel").AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false); },
     {}},
    {"GroupTurnedOff",
     [](ui_test::UiTest& t) {
         auto& group = Named(t, "panel").AddComponent<engine::CanvasGroup>();
         group.SetBlocksRaycasts(false);
         // Runs a frame while the group is at work, so that turning it off is a change of its own
         // and not merged with adding it.
         t.Frame();
         group.SetEnabled(false);
     },
     {"button", "panel"}},
    {"MaskClipsAll",
     [](ui_test::UiTest& t) { Named(t, "panel").AddComponent<engine::RectMask>().SetPadding({400, 0, 0, 0}); },
     {}},
    {"RaycasterTurnedOff",
     [](ui_test::UiTest& t) { Named(t, "root").GetComponent<engine::GraphicRaycaster>()->SetEnabled(false); },
     {}},
    {"NoLongerRaycastTarget",
     [](ui_test::UiTest& t) { Named(t, "button").GetComponent<engine::Image>()->SetRaycastTarget(false); },
     {"panel"}},
    {"Deactivated", [](ui_test::UiTest& t) { Named(t, "button").SetActive(false); }, {"panel"}},
    {"Destroyed",
     [](ui_test::UiTest& t) {
         t.engine.Destroy(Named(t, "button"));
         // Completes the destruction, so the raycast meets a scene from which the button has
         // really gone.
         t.Frame();
     },
     {"panel"}},
    {"CanvasAddedOnTop", [](ui_test::UiTest& t) { t.MakeFill("cover", t.MakeCanvas("top", 5).GetGameObject()); },
     {"cover", "button", "panel"}},
    {"CanvasSortedOnTop",
     [](ui_test::UiTest& t) {
         Canvas& top = t.MakeCanvas("top", -5);
         t.MakeFill("cover", top.GetGameObject());
         // Lets the new canvas settle beneath the root first; after that its sorting order is the
         // one thing that changes.
         t.Frame();
         top.SetSortingOrder(5);
     },
     {"cover", "button", "panel"}},
    {"SeenThroughACameraLookingElsewhere",
     [](ui_test::UiTest& t) {
         // Looks at a strip 10 units wide around x = 100000, far from any of the boxes.
         engine::Camera& camera = OrthographicCameraAt(t, 100000);
         // Seen once more as it was, so that only the canvas's camera differs at the next raycast.
         EXPECT_EQ(HitNames(t.Events(), SCREEN_CENTER), (std::vector<std::string>{"button", "panel"}));
         Canvas& root = *Named(t, "root").GetComponent<Canvas>();
         root.SetRenderMode(engine::CanvasRenderMode::WorldSpace);
         root.SetWorldCamera(&camera);
     },
     {}},
    {"ScreenTurned",
     [](ui_test::UiTest& t) {
         t.engine.Device().screen_width = 2000;
         // The tested point stays at (500, 1000), but the canvas is now centred on (1000, 500).
         // The panel spans 800 to 1200 by 300 to 700, so nothing lies under the point any more.
         t.engine.Device().screen_height = 1000;
     },
     {}},
};

TEST_P(RaycastAfterChangeTest, NextRaycastSeesTheChange) {
    PanelWithButton(*this);
    Frame();
    // More than a check of the start: this raycast and the comparison after it make both queries
    // see the unchanged scene, and without them there would be no kept results to go stale.
    ASSERT_EQ(HitNames(Events(), SCREEN_CENTER), (std::vector<std::string>{"button", "panel"}));
    ExpectTopHitsAgreeWithRaycastAll(engine, PROBES);
    GetParam().change(*this);
    EXPECT_EQ(HitNames(Events(), SCREEN_CENTER), GetParam().hits_after);
    // Run again after the change, since TopHits has to notice it just as RaycastAll does.
    ExpectTopHitsAgreeWithRaycastAll(engine, PROBES);
}

INSTANTIATE_TEST_SUITE_P(Changes, RaycastAfterChangeTest, ::testing::ValuesIn(CHANGES),
                         [](const ::testing::TestParamInfo<ChangeCase>& test) { return test.param.name; });

} // namespace
