/*
 * Drives UI view components through the shared ControlsTest fixture and checks the results as
 * numbers: reported swipes, anchors, scales, material values, mesh vertices and counters. A test
 * builds its objects in code, often keeping an object inactive until its parts are wired, then
 * feeds input or changes a source and runs frames before it reads the outcome. The lens and
 * screen-fit tests fill foundation::Hooks() with lambdas over their own objects to supply the main
 * camera and the resize stream. The text tests compare a mesh changed by an effect with a flat
 * one, or count mesh updates to tell whether an effect ran again. Many expected values rest on a
 * 1080 by 1920 screen; the lens test sets its own size first.
 */
#include "controls_fixture.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/canvas_scaler.h"
#include "engine/widgets/collider_2d.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/render_texture.h"
#include "engine/subject.h"
#include "ui/gestures_controller.h"
#include "ui/lens_effect.h"
#include "ui/rect_fitter.h"
#include "ui/screen_fit_scalers.h"
#include "ui/small_view_components.h"
#include "ui/text_effects.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui_test {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Adds nothing to ControlsTest; it gives these tests a suite name of their own.
class ViewComponentsTest : public ControlsTest {};

// Distance is start minus current position along the swiped axis, sign included, and the direction
// is named from that sign. Moving left from x 500 to 430 gives 500 - 430 = 70, "Right 70"; moving
// right by 90 gives "Left -90".
TEST_F(ViewComponentsTest, SwipesNameTheSignOfStartMinusEnd) {
    struct Case {
        const char* name;
        bool touch;
        bool horizontal;
        bool vertical;
        std::vector<Vector2> path; // from (500, 1000)
        std::vector<std::string> swipes;
        std::vector<std::string> ended;
    };
    // The threshold is 50, so 20 and 30 report nothing. Once a swipe has begun it keeps reporting
    // below the threshold: after 100, a return to 10 still gives "Up 10", and that last value is
    // also the one the end event carries. Equal movement of 80 on both axes names no direction,
    // while 90 by 30 counts as horizontal.
    const Case cases[] = {
        {"short", false, true, true, {{0, -20}, {0, -30}}, {}, {}},
        {"mouse down", false, true, true, {{0, -60}, {0, -100}}, {"Up 60", "Up 100"}, {"Up 100"}},
        {"back towards the start", false, true, true, {{0, -100}, {0, -10}}, {"Up 100", "Up 10"}, {"Up 10"}},
        {"vertical only sideways", false, false, true, {{-100, 0}}, {}, {}},
        {"horizontal only upwards", false, true, false, {{0, 100}}, {}, {}},
        {"diagonal", false, true, true, {{80, 80}}, {}, {}},
        {"touch left", true, true, true, {{-70, 0}}, {"Right 70"}, {"Right 70"}},
        {"touch right and up", true, true, true, {{90, 30}}, {"Left -90"}, {"Left -90"}},
    };
    // Indexed by the numeric value of Direction, so the order here must match the order of that
    // enum.
    const char* names[] = {"Up", "Down", "Left", "Right"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::GesturesController gestures(50.0f, c.horizontal, c.vertical);
        std::vector<std::string> swipes;
        std::vector<std::string> ended;
        auto describe = [&names](const ui::GestureEvent& e) {
            return std::string(names[static_cast<int>(e.Direction)]) + " " +
                   std::to_string(static_cast<int>(std::lround(e.Distance)));
        };
        // The listeners write into vectors local to this pass of the loop. Dispose() at the end of
        // the pass runs while those vectors still exist, and before the next case sends its input.
        gestures.OnSwipe().AddListener([&](const ui::GestureEvent& e) { swipes.push_back(describe(e)); });
        gestures.OnSwipeEnded().AddListener([&](const ui::GestureEvent& e) { ended.push_back(describe(e)); });
        engine::Input& input = engine.GetInput();
        const Vector2 start{500, 1000};
        Vector2 at = start;
        if (c.touch) {
            input.SetTouches({{1, start, engine::TouchPhase::Began}});
        } else {
            input.PressPointer(start);
        }
        // The press gets a frame of its own before any movement, so the gesture starts at (500,
        // 1000) and not at the first offset.
        driver.Frames(1);
        for (const Vector2& offset : c.path) {
            // Offsets count from the start, not from the previous point: {0, -60} then {0, -100}
            // ends 100 below the start, not 160.
            at = start + offset;
            if (c.touch) {
                input.SetTouches({{1, at, engine::TouchPhase::Moved}});
            } else {
                input.MovePointer(at);
            }
            driver.Frames(1);
        }
        if (c.touch) {
            // The touch ends at the last position it moved to, so the release itself adds no
            // distance.
            input.SetTouches({{1, at, engine::TouchPhase::Ended}});
        } else {
            input.ReleasePointer();
        }
        driver.Frames(1);
        EXPECT_EQ(swipes, c.swipes);
        EXPECT_EQ(ended, c.ended);
        gestures.Dispose();
    }
}

// The scale is the tighter of the two axis ratios after the border is taken off once per axis. For
// a 400 x 100 target in 200 x 100 with border 5, width gives 195 / 400 = 0.4875 and height 95 /
// 100 = 0.95, so 0.4875 is used for both.
TEST_F(ViewComponentsTest, FitScalesARectIntoItsConstraintsLessTheBorder) {
    struct Case {
        Vector2 target;
        Vector2 constraints;
        float border;
        float scale;
    };
    // The last two rows are the edge cases. A border of 300 exceeds the width of 200, leaving -100
    // across and 100 upwards, yet the expected scale is a positive 1. A target of zero width
    // expects scale 0, not an infinite ratio.
    const Case cases[] = {
        {{400, 100}, {200, 100}, 0, 0.5f},
        {{400, 100}, {200, 100}, 5, 0.4875f},
        {{100, 100}, {200, 400}, 300, 1.0f},
        {{0, 100}, {200, 100}, 0, 0.0f},
    };
    for (const Case& c : cases) {
        GameObject& parent = Box("Constraint", {0, 0}, c.constraints);
        GameObject& target = Box("Target", parent, {30, 30}, c.target);
        // With the pivot in the lower left corner, the fitted rect is expected at minus half its
        // unscaled size, (-200, -50) for the 400 x 100 target, whatever the scale. The starting
        // position (30, 30) must leave no trace.
        target.GetComponent<RectTransform>()->SetPivot({0, 0});
        RectTransform* fitted = ui::RectFitter::FitRectTransformScale(target.GetComponent<RectTransform>(),
                                                                      parent.GetComponent<RectTransform>(), c.border);
        EXPECT_EQ(fitted, target.GetComponent<RectTransform>());
        EXPECT_FLOAT_EQ(target.GetTransform().LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(target.GetTransform().LocalScale().z, 0.0f);
        EXPECT_EQ(target.GetTransform().LocalPosition(), Vector3(-c.target.x / 2, -c.target.y / 2, 0));
        engine.Destroy(parent);
    }
    // A null target is passed through as a null result, so a caller may hand on a missing rect.
    EXPECT_EQ(ui::RectFitter::FitRectTransformScale(nullptr, nullptr, 5), nullptr);
}

// Fitting leaves the z scale at 0, which makes the matrix of the art singular. A hit test that
// relied on inverting the full matrix would fail here, so the click has to reach the button
// through a flattened parent.
TEST_F(ViewComponentsTest, ClicksLandOnAButtonInsideAFittedRectFlattenedInZ) {
    GameObject& frame = Box("Frame", {0, 0}, {200, 100});
    GameObject& art = Box("Art", frame, {0, 0}, {400, 100});
    GameObject& button = Box("Press", art, {100, 0}, {100, 100});
    int clicks = 0;
    button.AddComponent<engine::Button>().OnClick().AddListener([&] { ++clicks; });
    ui::RectFitter::FitRectTransformScale(art.GetComponent<RectTransform>(), frame.GetComponent<RectTransform>(), 0);
    driver.Frames(1);
    EXPECT_EQ(art.GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.0f));
    // The button sits 100 right of the middle of the art. The fit scales that by 200 / 400 = 0.5,
    // so it appears 50 right of the screen's middle at x 540.
    EXPECT_NEAR(driver.ScreenCenter(button)->x, 540.0f + 50.0f, 1e-3f);
    ASSERT_TRUE(driver.Click(button));
    EXPECT_EQ(clicks, 1);
}

// Each anchor is the position of a child's edge as a fraction of the parent rect, after which the
// offsets are zero. The corner box spans x -150 to -50 in a root spanning -200 to 200, which gives
// 50 / 400 = 0.125 and 150 / 400 = 0.375; in y it spans 50 to 150, giving 0.625 and 0.875.
TEST_F(ViewComponentsTest, AnchorsScalerTurnsPlacementsIntoAnchorsInPlace) {
    GameObject& root = Box("Root", {0, 0}, {400, 400});
    GameObject& fill = Box("Fill", root, {0, 0}, {400, 400});
    GameObject& corner = Box("Corner", root, {-100, 100}, {100, 100});
    auto& scaler = root.AddComponent<ui::ImageAnchorsScaler>();
    // Taken before the anchors change, to prove that the conversion does not move the box on
    // screen.
    const Vector3 corner_world = corner.GetTransform().Position();
    scaler.SetupAnchors();
    EXPECT_EQ(fill.GetComponent<RectTransform>()->AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(fill.GetComponent<RectTransform>()->AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(corner.GetComponent<RectTransform>()->AnchorMin(), Vector2(0.125f, 0.625f));
    EXPECT_EQ(corner.GetComponent<RectTransform>()->AnchorMax(), Vector2(0.375f, 0.875f));
    EXPECT_EQ(corner.GetComponent<RectTransform>()->OffsetMin(), Vector2(0, 0));
    EXPECT_EQ(corner.GetTransform().Position(), corner_world);
    EXPECT_EQ(root.GetComponent<RectTransform>()->AnchorMin(), Vector2(0.5f, 0.5f)) << "its own rect stays";
    // Loose gets no RectTransform, so there is no parent rect to take fractions of, and SetupRect
    // must leave the child's anchors at 0.5.
    GameObject& loose = engine.CreateObject("Loose");
    GameObject& child = Box("Child", loose, {0, 0}, {10, 10});
    scaler.SetupRect(*child.GetComponent<RectTransform>());
    EXPECT_EQ(child.GetComponent<RectTransform>()->AnchorMin(), Vector2(0.5f, 0.5f));
}

TEST_F(ViewComponentsTest, LensFollowsItsObjectAndItsParentsScale) {
    engine.Device().screen_width = 2000;
    engine.Device().screen_height = 1000;
    // The screen is twice the reference resolution in both directions, so the canvas scale becomes
    // 2. The frame that follows lets the scaler apply it before the lens reads anything.
    canvas->GetGameObject().AddComponent<engine::CanvasScaler>().SetReferenceResolution({1000, 500});
    driver.Frames(1);
    GameObject& holder = engine.CreateObject("Holder");
    holder.GetTransform().SetLocalScale({2, 2, 1});
    // The lens shares its object with the main camera and so sits in the middle of the view, hence
    // _LensX of 0.5. Its parent's scale of 2 feeds _Radius, which drops to 0 when that scale does.
    GameObject& lens_object = engine.CreateObject("Lens", &holder);
    auto& camera = lens_object.AddComponent<engine::Camera>();
    camera.SetPixelSize(2000, 1000);
    lens_object.GetTransform().SetPosition({0, 0, -10});
    foundation::Hooks().main_camera = [&camera] { return &camera; };
    auto& lens = lens_object.AddComponent<ui::LensEffect>();
    lens.Shader = "Lens";
    driver.Frames(2);
    const ui::UiMaterial& material = lens.Material();
    EXPECT_FLOAT_EQ(material.GetFloat("_Aspect"), 2.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Power"), 0.5f);
    EXPECT_FLOAT_EQ(material.GetFloat("_LensX"), 0.5f);
    EXPECT_NEAR(material.GetFloat("_Radius"), 2.0f / 2.0f * 0.037f, 1e-6f);
    holder.GetTransform().SetLocalScale({0, 0, 1});
    driver.Frames(1);
    EXPECT_FLOAT_EQ(lens.Material().GetFloat("_Radius"), 0.0f);
    // Disabling drops the material, so the reference taken above must not be used from here on;
    // the checks below ask the lens for its material again.
    lens.SetEnabled(false);
    EXPECT_FALSE(lens.HasMaterial());
    lens.SetEnabled(true);
    driver.Frames(1);
    EXPECT_TRUE(lens.Material().HasProperty("_Aspect")) << "the new material gets its properties on the next frame";
}

// The hint is hidden while a field is being edited, whatever the field holds, and afterwards it
// returns if the text is empty.
TEST_F(ViewComponentsTest, PlaceholderHidesWhileEditingAndComesBackOnlyForAnEmptyField) {
    auto make_field = [this](const std::string& name, float y) -> engine::InputField& {
        GameObject& object = Box(name, {0, y}, {400, 80});
        // Kept inactive during wiring, so the hider first becomes active with its input and that
        // input's placeholder already set.
        object.SetActive(false);
        auto& field = object.AddComponent<engine::InputField>();
        engine::RichText& hint = Label("Placeholder", object);
        hint.SetText("your name");
        field.SetPlaceholder(&hint);
        object.AddComponent<ui::PlaceholderHider>().SetInput(&field);
        object.SetActive(true);
        return field;
    };
    // Placed 600 apart with a height of 80, so the two fields cannot overlap and a click on one
    // never lands on the other.
    engine::InputField& filled = make_field("Name", 300);
    engine::InputField& empty = make_field("Other", -300);
    driver.Frames(1);
    ASSERT_TRUE(driver.Type(filled.GetGameObject(), "Ann"));
    EXPECT_FALSE(filled.Placeholder()->GetGameObject().ActiveSelf());
    ASSERT_TRUE(driver.Type(empty.GetGameObject(), ""));
    EXPECT_TRUE(empty.Placeholder()->GetGameObject().ActiveSelf());
    // A click alone, with nothing typed, starts editing and is enough to hide the hint.
    ASSERT_TRUE(driver.Click(empty.GetGameObject()));
    EXPECT_FALSE(empty.Placeholder()->GetGameObject().ActiveSelf());
}

TEST_F(ViewComponentsTest, RandomDecorationLeavesAfterItsTimerAndParticlesEvenWhilePaused) {
    engine.RegisterTemplate("Test/Sparkle", [](GameObject& root) {
        GameObject& fx = root.GetEngine().CreateObject("Fx", &root);
        auto& particles = fx.AddComponent<engine::ParticleSystem>();
        particles.Main().start_lifetime = 2.0f;
    });
    GameObject& host = engine.CreateObject("Host");
    host.SetActive(false);
    auto& spawner = host.AddComponent<ui::RandomPrefabTimedInstantiator>();
    // One entry makes the random choice predictable.
    spawner.prefabs = {"Test/Sparkle"};
    spawner.timerToDestroy = 3.0f;
    spawner.setScale = 2.0f;
    spawner.SetParent(top);
    host.SetActive(true);
    driver.Frames(1);
    engine.SetTimeScale(0.0f);
    // The handle turns false once the object is destroyed, which a raw pointer could not show. The
    // particles pointer below is read just while the handle still holds.
    engine::Handle<GameObject> instance(spawner.Instance());
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->Parent(), top);
    EXPECT_FLOAT_EQ(instance->GetTransform().LocalScale().x, 2.0f);
    auto* particles = instance->GetComponentInChildren<engine::ParticleSystem>(true);
    driver.Advance(3.1);
    ASSERT_TRUE(instance);
    EXPECT_FALSE(particles->IsEmitting());
    EXPECT_TRUE(Logged("ANIM CURVE 2 2"));
    driver.Advance(2.0);
    EXPECT_FALSE(instance);

    // A spawner without prefabs must do nothing on activation, and must not log either.
    const size_t lines = logs.size();
    GameObject& empty_host = engine.CreateObject("Empty");
    empty_host.AddComponent<ui::RandomPrefabTimedInstantiator>();
    driver.Frames(1);
    EXPECT_EQ(logs.size(), lines);
}

// Builds labels of known size so that character positions can be worked out by hand. Labels are
// returned inactive: the test adds its effect first and then activates the object.
class TextEffectsTest : public ControlsTest {
public:
    // A label of five characters in a 100 x 40 box: each character 20 wide, the box's span -50 to 50.
    engine::RichText& FiveLetters(const std::string& text = "abcde") {
        GameObject& object = engine.CreateObject("Title", &canvas->GetGameObject());
        object.SetActive(false);
        object.AddComponent<RectTransform>().SetSizeDelta({100, 40});
        auto& label = object.AddComponent<engine::RichText>();
        label.SetFontSize(40);
        label.SetText(text);
        return label;
    }
    // Averages two opposite corners of the character's quad. Its four vertices run bottom left,
    // top left, top right, bottom right, so i and i + 2 form a diagonal whose midpoint is the
    // centre even when the quad is turned.
    static Vector3 Centre(const engine::TextMeshInfo& mesh, int character) {
        const auto i = static_cast<size_t>(mesh.characters[static_cast<size_t>(character)].vertex_index);
        return (mesh.vertices[i] + mesh.vertices[i + 2]) * 0.5f;
    }
};

TEST_F(TextEffectsTest, DefaultCurveMakesABowlAndAZeroScaleLeavesTheBaseline) {
    engine::RichText& label = FiveLetters();
    auto& warp = label.GetGameObject().AddComponent<ui::WarpTextUpdate2>();
    label.GetGameObject().SetActive(true);
    driver.Frames(1);
    // Copied by value, because ForceMeshUpdate() rebuilds the label's own mesh without the bend
    // and would overwrite it.
    const engine::TextMeshInfo bent = label.TextInfo();
    label.ForceMeshUpdate();
    const engine::TextMeshInfo flat = label.TextInfo();
    // Character 0 sits at x0 = 0.1, character 2 at the middle, character 4 at 0.9.
    const float end_raise = warp.VertexCurve.Evaluate(0.1f);
    EXPECT_NEAR(Centre(bent, 2).y - Centre(flat, 2).y, 0.0f, 1e-3f);
    EXPECT_NEAR(Centre(bent, 0).y - Centre(flat, 0).y, end_raise, 0.05f);
    // Compared with the curve's value at 0.1, not 0.9: the default curve is expected to be
    // symmetric, so both ends rise equally.
    EXPECT_NEAR(Centre(bent, 4).y - Centre(flat, 4).y, end_raise, 0.05f);
    // Going down on the left: the top-right corner of the first character is turned below its top-left.
    EXPECT_LT(bent.vertices[2].y, bent.vertices[1].y);
    // Character 4 starts at vertex 4 * 4 = 16. On the right the curve climbs, so its top right
    // corner lies above its top left.
    EXPECT_GT(bent.vertices[16 + 2].y, bent.vertices[16 + 1].y);

    warp.CurveScale = 0.0f;
    driver.Frames(1);
    for (size_t i = 0; i < flat.vertices.size(); ++i) {
        EXPECT_NEAR(label.TextInfo().vertices[i].x, flat.vertices[i].x, 1e-3f);
        EXPECT_NEAR(label.TextInfo().vertices[i].y, flat.vertices[i].y, 1e-3f);
    }
}

// A rect of zero width gives no span to divide by when a character's place on the curve is
// computed, and the result must not turn into NaN. The rest uses the push and rebuild counters to
// show when the effect stays idle.
TEST_F(TextEffectsTest, ZeroSpanAndEmptyTextStayUnbentAndOnlyTheSecondKeyIsWatched) {
    engine::RichText& label = FiveLetters();
    label.GetComponent<RectTransform>()->SetSizeDelta({0, 40});
    auto& warp = label.GetGameObject().AddComponent<ui::WarpTextUpdate2>();
    label.GetGameObject().SetActive(true);
    driver.Frames(1);
    for (const Vector3& v : label.TextInfo().vertices) {
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y));
    }
    label.GetComponent<RectTransform>()->SetSizeDelta({100, 40});
    label.SetText("");
    driver.Frames(1);
    const int pushes = label.VertexPushCount();
    const int rebuilds = label.MeshUpdateCount();
    driver.Frames(1);
    EXPECT_EQ(label.VertexPushCount(), pushes) << "an empty label is not pushed";

    label.SetText("abcde");
    driver.Frames(1);
    // Read after the frame that handled the new text, so later growth of the counter can come from
    // the curve alone.
    const int after_text = label.MeshUpdateCount();
    EXPECT_GT(after_text, rebuilds);
    // Key index 2 jumps to a value of 5, yet two frames pass without a rebuild. Moving key index 1
    // then causes exactly one.
    warp.VertexCurve.MoveKey(2, {1.0f, 5.0f, 0.0f, 0.0f});
    driver.Frames(2);
    EXPECT_EQ(label.MeshUpdateCount(), after_text) << "a change of the third key alone does not bend again";
    warp.VertexCurve.MoveKey(1, {0.5f, 0.5f, 0.0f, 0.0f});
    driver.Frames(1);
    EXPECT_EQ(label.MeshUpdateCount(), after_text + 1);
}

// Unlike WarpTextUpdate2, which spans the label's box, this one spans the bounds of the text. The
// two letters of "ab" are equally wide, so their centres fall at 1/4 and 3/4 of the bounds.
TEST_F(TextEffectsTest, FirstWarpBendsOverTheTextBoundsWhenItChanges) {
    engine::RichText& label = FiveLetters();
    auto& warp = label.GetGameObject().AddComponent<ui::WarpTextUpdate>();
    label.GetGameObject().SetActive(true);
    driver.Frames(1);
    const int bends = label.MeshUpdateCount();
    driver.Frames(2);
    EXPECT_EQ(label.MeshUpdateCount(), bends);
    warp.CurveScale = 2.0f;
    driver.Frames(1);
    EXPECT_EQ(label.MeshUpdateCount(), bends + 1);
    // Over the bounds of "ab" the two characters sit at the curve's peaks, 0.25 and 0.75: raised, not turned.
    label.SetText("ab");
    // Gives a flat reference for the new text. Bend() is then called directly, so no frame is
    // needed between the two measurements.
    label.ForceMeshUpdate();
    const Vector3 flat = Centre(label.TextInfo(), 1);
    warp.Bend();
    EXPECT_NEAR(Centre(label.TextInfo(), 1).y - flat.y, 4.0f, 1e-3f);
    // Vertices 4 and 5 are the lower and upper left corners of the second character; an equal x
    // means its left edge is still upright.
    EXPECT_NEAR(label.TextInfo().vertices[4].x, label.TextInfo().vertices[5].x, 0.05f);
}

TEST_F(TextEffectsTest, ColourWaveLeansItsTopCornersAndColoursEveryCharacter) {
    engine::RichText& label = FiveLetters("a b");
    auto& wave = label.GetGameObject().AddComponent<ui::TextColorEvalute>();
    wave.SetTarget(&label);
    // Red at 0 to green at 1: a colour's green is its phase.
    wave.SetColorGradient(foundation::Gradient({{{1, 0, 0, 1}, 0.0f}, {{0, 1, 0, 1}, 1.0f}}));
    // Starts the phase from a known value. The step passed to Colour, 0.5 / 0.85, moves it to 0.5
    // at a rate of 0.85 per unit of time, and no frame runs that could add to it.
    wave._evalute = 0.0f;
    label.GetGameObject().SetActive(true);
    wave.Colour(1.0 / 0.85 * 0.5);
    const engine::TextMeshInfo& mesh = label.TextInfo();
    // The bottom corners take the phase itself, the top left 0.15 more and the top right 0.1 more.
    // The second character repeats the first one's values, so the phase does not shift along the
    // text.
    EXPECT_NEAR(mesh.colors[0].g, 0.5f, 1e-3f);
    EXPECT_NEAR(mesh.colors[1].g, 0.65f, 1e-3f);
    EXPECT_NEAR(mesh.colors[2].g, 0.6f, 1e-3f);
    EXPECT_NEAR(mesh.colors[3].g, 0.5f, 1e-3f);
    EXPECT_NEAR(mesh.colors[4 + 1].g, 0.65f, 1e-3f) << "the space is coloured too";
    EXPECT_GT(label.VertexPushCount(), 0);
}

// Supplies a main camera with orthographic size 5 on a 1080 x 1920 target: a view 10 high and 10 *
// 1080 / 1920 = 5.625 wide. It stands off the origin at (3, 4) so that centring on it can be told
// from staying put.
class ScreenFitTest : public ControlsTest {
public:
    ScreenFitTest() {
        GameObject& camera_object = engine.CreateObject("Camera");
        camera = &camera_object.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5.0f);
        camera->SetPixelSize(1080, 1920);
        camera_object.GetTransform().SetPosition({3, 4, -10});
        foundation::Hooks().main_camera = [this] { return camera; };
    }
    engine::Camera* camera = nullptr;
};

TEST_F(ScreenFitTest, PortraitScreenCoversContainsOrStretchesAWidePicture) {
    struct Case {
        bool keep;
        bool expand;
        Vector2 collider;
        Vector2 scale;
    };
    const float view_width = 10.0f / 1920.0f * 1080.0f;
    // For a 16 x 9 collider the height ratio is 10 / 9 = 1.111 and the width ratio 5.625 / 16 =
    // 0.352. Keeping the aspect takes the larger when expanding, to cover the view, and the
    // smaller otherwise, to fit inside it. Without it each axis uses its own ratio. A zero side
    // gives 0 on that axis, or on both when the aspect is kept.
    const Case cases[] = {
        {true, true, {16, 9}, {10.0f / 9.0f, 10.0f / 9.0f}},
        {true, false, {16, 9}, {view_width / 16.0f, view_width / 16.0f}},
        {false, true, {16, 9}, {view_width / 16.0f, 10.0f / 9.0f}},
        {false, false, {0, 9}, {0.0f, 10.0f / 9.0f}},
        {true, true, {0, 9}, {0.0f, 0.0f}},
        {true, false, {16, 0}, {0.0f, 0.0f}},
    };
    engine::Subject<engine::Unit> resize;
    foundation::Hooks().screen_resize = [&resize] { return resize.AsObservable(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.keep << c.expand << " " << c.collider.x << "x" << c.collider.y);
        GameObject& picture = engine.CreateObject("Picture");
        picture.SetActive(false);
        auto& collider = picture.AddComponent<engine::BoxCollider2D>();
        collider.SetSize(c.collider);
        auto& fit = picture.AddComponent<ui::ScaleToFitScreen>();
        fit.KeepAspectRatio = c.keep;
        fit.ExpandWithAspect = c.expand;
        fit.SetParts(&picture.GetTransform(), &collider, nullptr);
        picture.SetActive(true);
        driver.Frames(2);
        const Vector3 scale = picture.GetTransform().LocalScale();
        EXPECT_NEAR(scale.x, c.scale.x, 1e-4f);
        EXPECT_NEAR(scale.y, c.scale.y, 1e-4f);
        EXPECT_FALSE(std::isinf(scale.x) || std::isinf(scale.y));
        // The picture takes the camera's x and y but keeps z at 0, in front of a camera at -10.
        EXPECT_EQ(picture.GetTransform().Position(), Vector3(3, 4, 0));
        engine.Destroy(picture);
        driver.Frames(1);
    }
}

// The fit needs the screen_resize hook before it can start, so the scale stays at 1 for three
// frames and changes after the hook is filled.
TEST_F(ScreenFitTest, FitWaitsForTheRootAndRefitsOnEveryResize) {
    GameObject& picture = engine.CreateObject("Picture");
    picture.SetActive(false);
    auto& collider = picture.AddComponent<engine::BoxCollider2D>();
    collider.SetSize({16, 9});
    auto& fit = picture.AddComponent<ui::ScaleToFitScreen>();
    fit.SetParts(&picture.GetTransform(), &collider, nullptr);
    picture.SetActive(true);
    driver.Frames(3);
    EXPECT_FLOAT_EQ(picture.GetTransform().LocalScale().x, 1.0f) << "no root yet";
    engine::Subject<engine::Unit> resize;
    foundation::Hooks().screen_resize = [&resize] { return resize.AsObservable(); };
    driver.Frames(2);
    EXPECT_NEAR(picture.GetTransform().LocalScale().x, 10.0f / 9.0f, 1e-4f);
    camera->SetOrthographicSize(9.0f);
    // The view is now 2 * 9 = 18 high, and 18 / 9 = 2. No frame runs before the check, so the
    // refit must happen inside the notification.
    resize.OnNext(engine::Unit{});
    EXPECT_NEAR(picture.GetTransform().LocalScale().x, 2.0f, 1e-4f);

    GameObject& any = engine.CreateObject("Any");
    any.SetActive(false);
    auto& any_collider = any.AddComponent<engine::BoxCollider2D>();
    any_collider.SetSize({16, 9});
    auto& any_fit = any.AddComponent<ui::ScaleToFitScreenAnyCam>();
    any_fit.SetParts(&any.GetTransform(), &any_collider);
    any.SetActive(true);
    driver.Frames(1);
    const auto bounds = any_fit.GetResizeBounds();
    // The view height of 18 plus 0.2. This variant also leaves the picture at the origin, where
    // ScaleToFitScreen would move it to the camera's (3, 4).
    EXPECT_NEAR(bounds.HeightWorldNeed, 18.2f, 1e-3f);
    EXPECT_NEAR(any.GetTransform().LocalScale().x, 18.2f / 9.0f, 1e-3f);
    EXPECT_EQ(any.GetTransform().Position(), Vector3(0, 0, 0));
}

TEST_F(ScreenFitTest, CanvasPanelAndCameraScalersFollowTheirSources) {
    auto& scaler = canvas->GetGameObject().AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({720, 1280});
    GameObject& branch = Box("Branch", {0, 0}, {10, 10});
    branch.SetActive(false);
    auto& fixed = branch.AddComponent<ui::FixedScreenScaler>();
    branch.SetActive(true);
    driver.Frames(1);
    // The 1080 x 1920 screen over the 720 x 1280 reference: 1080 / 720 = 1.5, and the same for the
    // height.
    EXPECT_FLOAT_EQ(fixed.NeedScale(), 1.5f);
    EXPECT_FLOAT_EQ(branch.GetTransform().LocalScale().x, 1.5f);

    // A square must become 100 x 100 in both panels, which shows that the shorter side limits it
    // whether that is the height or the width.
    for (const Vector2 own : {Vector2{300, 100}, Vector2{100, 300}}) {
        GameObject& panel = Box("Panel", {0, 0}, own);
        GameObject& square = Box("Square", panel, {0, 0}, {50, 50});
        auto& content = panel.AddComponent<ui::ContentSizeScaler>();
        content.Validate(square.GetComponent<RectTransform>());
        EXPECT_EQ(square.GetComponent<RectTransform>()->Size(), Vector2(100, 100));
        engine.Destroy(panel);
    }
    GameObject& panel = Box("Panel", {0, 0}, {300, 100});
    GameObject& wide = Box("Wide", panel, {0, 0}, {200, 100});
    panel.AddComponent<ui::ContentSizeScaler>().Validate(wide.GetComponent<RectTransform>());
    // The panel is resized after Validate, with no second call and no frame. The content keeps its
    // 2 to 1 shape, so a width of 100 gives a height of 50.
    panel.GetComponent<RectTransform>()->SetSizeDelta({100, 300});
    EXPECT_EQ(wide.GetComponent<RectTransform>()->Size(), Vector2(100, 50)) << "follows its own rect's size";

    GameObject& follower = engine.CreateObject("Follower");
    auto& own_camera = follower.AddComponent<engine::Camera>();
    follower.AddComponent<ui::OrthographicCamScaler>().SetTargetCam(camera);
    camera->SetOrthographicSize(7.5f);
    driver.Frames(2);
    EXPECT_FLOAT_EQ(own_camera.OrthographicSize(), 7.5f);
}

// A cap lowers a larger preferred size, 500 to 300, and leaves a smaller one, 50, alone. With no
// preferred size set the axes differ: height reports its cap of 200, width reports UNSET.
TEST_F(ViewComponentsTest, CappedLayoutElementReportsItsCaps) {
    GameObject& object = Box("Cell", {0, 0}, {10, 10});
    auto& element = object.AddComponent<ui::LayoutElementWithMaxValuesNew>();
    element.useMaxHeight = true;
    element.maxHeight = 200;
    element.useMaxWidth = true;
    element.maxWidth = 300;
    EXPECT_FLOAT_EQ(element.PreferredHeight(), 200.0f);
    EXPECT_FLOAT_EQ(element.PreferredWidth(), engine::LayoutElement::UNSET);
    element.SetPreferredWidth(500);
    element.SetPreferredHeight(50);
    EXPECT_FLOAT_EQ(element.PreferredWidth(), 300.0f);
    EXPECT_FLOAT_EQ(element.PreferredHeight(), 50.0f);
    EXPECT_EQ(element.LayoutPriority(), 1);
    element.ignoreOnGettingPreferedSize = true;
    EXPECT_EQ(element.LayoutPriority(), -1);
}

} // namespace
} // namespace ui_test
