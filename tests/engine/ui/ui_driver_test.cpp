/*
 * Drives small scenes through the UI driver and checks what it taps, drags, scrolls, waits for and
 * reports. The tests build their scenes with the base fixture's helpers, act through the driver or
 * the raw input, then compare widget state, recorded callbacks and message text. Failures the
 * driver is expected to raise are caught by FailuresOf, so a test can read them and still pass.
 * Rectangles in messages read [left,bottom widthxheight] on a 1000 x 2000 screen with its centre
 * at (500, 1000), so a 100 x 100 box in the middle is [450,950 100x100].
 */
#include "engine/tween.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_test.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/animator_controller.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture.h"
#include "engine/widgets/toggle.h"
#include "engine/widgets/toggle_group.h"
#include "engine/widgets/widget_tweens.h"
#include "support/ui_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using test_support::UiDriver;
using ::testing::HasSubstr;

class UiDriverTest : public ui_test::UiTest {
protected:
    // Runs the statement and returns the messages of the test failures it added, which do not count.
    template <class Fn> std::vector<std::string> FailuresOf(Fn statement) {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            // What the statement returns is dropped, so callers that need the driver's result
            // store it in a captured variable.
            statement();
        }
        // The reporter's scope has ended here, so failures raised from now on count for the test
        // again.
        std::vector<std::string> messages;
        for (int i = 0; i < results.size(); ++i) {
            messages.push_back(results.GetTestPartResult(i).message());
        }
        return messages;
    }

    // The listener keeps a reference to clicks, so the counter must live for as long as the button
    // can still be clicked.
    engine::Button& MakeButton(const std::string& name, GameObject& parent, Vector2 center, int& clicks) {
        auto& button = MakeBox(name, parent, center, {300, 120}).AddComponent<engine::Button>();
        button.OnClick().AddListener([&clicks] { ++clicks; });
        return button;
    }

    // The engine is a member of the base class, so it is built before the driver and destroyed
    // after it.
    UiDriver driver{engine};
};

// The popup's order 5 puts its shade above the screen canvas at order 0. Under any button's centre
// there are then two hits, the shade first and the button second, which is the "hit number 2 of 2"
// in the message. Half transparency does not let taps through, and it does not make the button
// count as hidden.
TEST_F(UiDriverTest, FullScreenOverlayBlocksEveryClickAndIsNamed) {
    engine::Canvas& screen = MakeCanvas("Screen");
    int clicks = 0;
    engine::Button& play = MakeButton("Play", screen.GetGameObject(), {0, 0}, clicks);
    engine::Button& shop = MakeButton("Shop", screen.GetGameObject(), {0, -400}, clicks);
    EXPECT_TRUE(driver.IsReachable(play.GetGameObject()));
    engine::Canvas& popup = MakeCanvas("Popup", 5);
    GameObject& shade = MakeFill("Shade", popup.GetGameObject());
    shade.GetComponent<engine::Image>()->SetAlpha(0.5f);

    for (engine::Button* button : {&play, &shop}) {
        SCOPED_TRACE(button->Name());
        // Starts as true, so that only a false returned by Click can satisfy the check below.
        bool clicked = true;
        const auto failures = FailuresOf([&] { clicked = driver.Click(button->GetGameObject()); });
        EXPECT_FALSE(clicked);
        // An ASSERT, because failures[0] is read next and an empty list would make that undefined.
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_THAT(failures[0], HasSubstr("Click(\"" + button->Name() + "\")"));
        EXPECT_THAT(failures[0], HasSubstr("covered by \"Shade\" (canvas \"Popup\", layer Default, order 5)"));
        EXPECT_THAT(failures[0], HasSubstr("it lies underneath, hit number 2 of 2"));
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(driver.IsShown(play.GetGameObject())) << "covered is not hidden";

    // Taps straight through the input reach nothing under the shade either.
    engine.GetInput().PressPointer({500, 1000});
    // The press and the release get a frame each. The point (500, 1000) is the centre of Play, so
    // without the shade this would be a click.
    driver.Frames(1);
    engine.GetInput().ReleasePointer();
    driver.Frames(1);
    EXPECT_EQ(clicks, 0);

    // With the popup gone the same button takes the click, which shows that the shade alone was
    // stopping it.
    popup.GetGameObject().SetActive(false);
    EXPECT_TRUE(driver.Click(play.GetGameObject()));
    EXPECT_EQ(clicks, 1);
}

// Each target fails for a different reason, and the message must name it: a graphic that refuses
// raycasts, no graphic at all, a place off the screen, an unknown name, and no event system to
// deliver taps. IsReachable puts the reason in its result, while Click also raises it as a test
// failure.
TEST_F(UiDriverTest, UnreachableTargetsSayWhy) {
    engine::Canvas& screen = MakeCanvas("Screen");
    GameObject& label = engine.CreateObject("Label", &screen.GetGameObject());
    label.AddComponent<RectTransform>().SetSizeDelta({200, 50});
    label.AddComponent<engine::RichText>().SetRaycastTarget(false);
    GameObject& plain = engine.CreateObject("Plain", &screen.GetGameObject());
    plain.AddComponent<RectTransform>().SetAnchoredPosition({0, 300});
    // Its centre is at x = 500 + 2000 = 2500 on a screen 1000 wide.
    GameObject& far = MakeBox("Far", screen, {2000, 0}, {100, 100});

    EXPECT_THAT(driver.IsReachable(label).message(),
                HasSubstr("nothing takes taps there; its graphic on \"Label\" is not a raycast target"));
    EXPECT_THAT(driver.IsReachable(plain).message(), HasSubstr("it has no graphic of its own to take taps"));
    EXPECT_THAT(driver.IsReachable(far).message(), HasSubstr("\"Far\" is off the screen"));
    auto failures = FailuresOf([&] { driver.Click("Nowhere"); });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], HasSubstr("no active object by that name"));

    GameObject& button = MakeBox("Button", screen, {0, -500}, {100, 100});
    // Reachable first, so the failure after the event system is switched off can have no other
    // cause.
    EXPECT_TRUE(driver.IsReachable(button));
    engine.Find("EventSystem")->SetActive(false);
    failures = FailuresOf([&] { driver.Click(button); });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], HasSubstr("no enabled EventSystem"));
}

// Walks one icon through the ways of being unseen, undoing each before the next so that each
// message has a single cause. A table then covers objects that are active and on the screen but
// still show nothing.
TEST_F(UiDriverTest, ShownMeansActiveVisibleAndOnTheScreen) {
    engine::Canvas& screen = MakeCanvas("Screen");
    GameObject& panel = MakeBox("Panel", screen, {0, 0}, {400, 400});
    GameObject& icon = MakeBox("Icon", panel, {0, 0}, {100, 100});
    EXPECT_TRUE(driver.IsShown(icon));
    EXPECT_THAT(driver.IsShown(icon).message(), HasSubstr("shown at [450,950 100x100]"));

    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0);
    EXPECT_THAT(driver.IsShown(icon).message(), HasSubstr("faded out (canvas group alpha 0 on \"Panel\")"));
    // Faint is still shown; of the two alphas tried here, only 0 counts as faded out.
    group.SetAlpha(0.2f);
    EXPECT_TRUE(driver.IsShown(icon));

    panel.SetActive(false);
    EXPECT_THAT(driver.IsShown(icon).message(), HasSubstr("\"Icon\" is inactive (\"Panel\" above it is)"));
    panel.SetActive(true);

    // The centre moves to y = 1000 - 1300 = -300, so the icon spans -350 to -250, wholly below the
    // screen.
    panel.GetComponent<RectTransform>()->SetAnchoredPosition({0, -1300});
    EXPECT_THAT(driver.IsShown(icon).message(), HasSubstr("off the screen at [450,-350 100x100]"));
    panel.GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});

    GameObject& viewport = MakeBox("Viewport", screen, {0, 600}, {400, 200});
    viewport.AddComponent<engine::RectMask>();
    // The viewport spans y 1500 to 1700 and the row 1850 to 1950. The row is on the screen, so
    // only the mask can hide it.
    GameObject& row = MakeBox("Row", viewport, {0, 300}, {400, 100});
    EXPECT_THAT(driver.IsShown(row).message(), HasSubstr("clipped away by the RectMask on \"Viewport\""));

    // Created without a parent, so there is no canvas above it.
    GameObject& loose = engine.CreateObject("Loose");
    loose.AddComponent<RectTransform>();
    EXPECT_THAT(driver.IsShown(loose).message(), HasSubstr("under no enabled canvas"));

    // What a person does not see is neither shown nor in the dump.
    GameObject& off = MakeBox("Off", screen, {-300, -600}, {100, 100});
    off.GetComponent<engine::Image>()->SetEnabled(false);
    GameObject& clear = MakeBox("Clear", screen, {0, -600}, {100, 100});
    clear.GetComponent<engine::Image>()->SetAlpha(0);
    GameObject& folded = MakeBox("Folded", screen, {300, -600}, {100, 20});
    // A zero x scale folds the box onto its centre line: x stays 800 with width 0, while the
    // height of 20 from y = 390 remains.
    folded.GetTransform().SetLocalScale({0, 1, 1});
    GameObject& flat = MakeBox("Flat", screen, {300, -800}, {200, 200});
    flat.GetTransform().SetLocalScale({0, 0, 0});
    GameObject& empty = engine.CreateObject("Empty", &screen.GetGameObject());
    empty.AddComponent<RectTransform>();
    GameObject& blank = engine.CreateObject("Blank", &screen.GetGameObject());
    blank.AddComponent<RectTransform>();
    blank.AddComponent<engine::RichText>();
    // An object that must be neither shown nor listed, with the part of the message that explains
    // why.
    struct Unseen {
        GameObject* object;
        const char* reason;
    };
    const Unseen unseen[] = {
        {&off, "\"Off\" shows nothing: its Image is disabled and nothing under it is shown"},
        {&clear, "\"Clear\" is transparent: its Image has alpha 0"},
        {&folded, "\"Folded\" has no area on the screen at [800,390 0x20]"},
        {&flat, "\"Flat\" has no area on the screen at [800,200 0x0]"},
        {&empty, "\"Empty\" shows nothing: it has no graphic and nothing under it is shown"},
        {&blank, "\"Blank\" shows no text"},
    };
    // Taken once, before Dot is added below, because Dot turns Empty into a shown holder.
    const std::string dump = driver.ScreenDump();
    for (const Unseen& c : unseen) {
        SCOPED_TRACE(c.object->Name());
        const ::testing::AssertionResult shown = driver.IsShown(*c.object);
        EXPECT_FALSE(shown);
        EXPECT_THAT(shown.message(), HasSubstr(c.reason));
        EXPECT_THAT(dump, ::testing::Not(HasSubstr("\"" + c.object->Name() + "\"")));
    }
    // A holder without a graphic of its own is shown through what it holds.
    MakeBox("Dot", empty, {0, 0}, {10, 10});
    // Same object as in the table; its new child is the only thing that changed.
    EXPECT_THAT(driver.IsShown(empty).message(), HasSubstr("\"Empty\" is shown through \"Dot\""));
    // A transparent tap area can be aimed at while its box is on the screen; a folded box cannot.
    EXPECT_TRUE(driver.IsReachable(clear));
    EXPECT_THAT(driver.IsReachable(folded).message(), HasSubstr("not reachable: \"Folded\" has no area on the screen"));
}

// The caption's image lies over the middle of the button, where the tap lands, and the click still
// reaches the button. So a hit on a child counts as reaching its button. After that, each of the
// two locks alone must stop the tap.
TEST_F(UiDriverTest, ButtonsClickThroughTheDriverUnlessLocked) {
    engine::Canvas& screen = MakeCanvas("Screen");
    int clicks = 0;
    engine::Button& button = MakeButton("Claim", screen.GetGameObject(), {0, 0}, clicks);
    MakeBox("Caption", button.GetGameObject(), {0, 0}, {200, 60});
    EXPECT_TRUE(driver.Click(button.GetGameObject()));
    EXPECT_EQ(clicks, 1);

    // A tap that the button would ignore is no tap a test may count on: the driver says why, and sends nothing.
    auto& panel_group = screen.GetGameObject().AddComponent<engine::CanvasGroup>();
    struct Lock {
        const char* name;
        bool button_interactable;
        bool group_interactable;
        const char* reason;
    };
    const Lock locks[] = {
        {"its own flag", false, true, "\"Claim\" ignores taps: it is not interactable"},
        {"a canvas group above it", true, false,
         "\"Claim\" ignores taps: the canvas group on \"Screen\" is not interactable"},
    };
    for (const Lock& lock : locks) {
        SCOPED_TRACE(lock.name);
        // Both flags are set on each pass, so the lock of the row before is lifted.
        button.SetInteractable(lock.button_interactable);
        panel_group.SetInteractable(lock.group_interactable);
        bool clicked = true;
        const auto failures = FailuresOf([&] { clicked = driver.Click(button.GetGameObject()); });
        EXPECT_FALSE(clicked);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_THAT(failures[0], HasSubstr(lock.reason));
        EXPECT_THAT(driver.IsReachable(button.GetGameObject()).message(), HasSubstr(lock.reason));
        // Still the one click from before the locks: the refused tap never reached the button.
        EXPECT_EQ(clicks, 1);
        // The button's left is 500 - 150 = 350 and its bottom 1000 - 60 = 940. A locked button
        // stays in the dump, marked as disabled.
        EXPECT_THAT(driver.ScreenDump(), HasSubstr("button \"Claim\" [350,940 300x120] disabled\n"));
    }
    panel_group.SetInteractable(true);

    button.SetInteractable(true);
    // The same tap must also work when the pointer is a finger instead of a mouse.
    driver.SetPointerKind(UiDriver::PointerKind::Touch);
    EXPECT_TRUE(driver.Click(button.GetGameObject()));
    EXPECT_EQ(clicks, 2);
    // A press that slides off far enough is a drag, not a tap.
    EXPECT_TRUE(driver.Drag(button.GetGameObject(), {0, 100}));
    // The count is unchanged, although Drag itself succeeded. The slide of 100 is longer than the
    // 60 from the button's centre to its top edge.
    EXPECT_EQ(clicks, 2);
}

// Turning one toggle on turns the other off, and tapping the one that is on changes nothing. The
// second tap must also raise no event, so the recorded changes hold a single true.
TEST_F(UiDriverTest, TogglesFlipAndGroupsKeepOneOn) {
    engine::Canvas& screen = MakeCanvas("Screen");
    auto& group = screen.GetGameObject().AddComponent<engine::ToggleGroup>();
    auto& music = MakeBox("Music", screen, {-200, 0}, {100, 100}).AddComponent<engine::Toggle>();
    auto& sound = MakeBox("Sound", screen, {200, 0}, {100, 100}).AddComponent<engine::Toggle>();
    music.SetGroup(&group);
    sound.SetGroup(&group);
    music.SetIsOn(true);
    std::vector<bool> sound_changes;
    // Added after the starting state is set, so only changes caused by the taps are recorded.
    sound.OnValueChanged().AddListener([&](bool on) { sound_changes.push_back(on); });

    EXPECT_TRUE(driver.Click(sound.GetGameObject()));
    EXPECT_TRUE(sound.IsOn());
    EXPECT_FALSE(music.IsOn());
    EXPECT_TRUE(driver.Click(sound.GetGameObject()));
    EXPECT_TRUE(sound.IsOn()) << "the group allows no switch-off";
    EXPECT_EQ(sound_changes, (std::vector<bool>{true}));
    EXPECT_THAT(driver.ScreenDump(), HasSubstr("toggle \"Music\" [250,950 100x100] off\n"
                                               "toggle \"Sound\" [650,950 100x100] on\n"));
}

// The value follows the pointer's place along the track. The track is 400 wide from x = 300, so
// the centre gives 200 / 400 of the range 0 to 10, which is 5.
TEST_F(UiDriverTest, SlidersFollowTheirTrack) {
    engine::Canvas& screen = MakeCanvas("Screen");
    auto& slider = MakeBox("Volume", screen, {0, 0}, {400, 40}).AddComponent<engine::Slider>();
    slider.SetMinValue(0);
    slider.SetMaxValue(10);
    std::vector<float> values;
    slider.OnValueChanged().AddListener([&](float v) { values.push_back(v); });

    EXPECT_TRUE(driver.Click(slider.GetGameObject()));
    EXPECT_FLOAT_EQ(slider.Value(), 5);
    // Two steps of 50 pixels: 250 / 400 gives 6.25 and 300 / 400 gives 7.5. The press at the
    // centre leaves the value at 5 and so raises no event.
    EXPECT_TRUE(driver.Drag(slider.GetGameObject(), {100, 0}, 2));
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
    // The press at the centre first jumps the value from 7.5 back to 5. The recorded 2.5 and 0 are
    // 100 and 200 pixels to the left; steps beyond the start stay at 0 and raise nothing more.
    EXPECT_TRUE(driver.Drag(slider.GetGameObject(), {-1000, 30}));
    EXPECT_FLOAT_EQ(slider.Value(), 0) << "clamped at the track's start";
    // Only changes are listed, so repeated values at the centre and at the clamped end do not
    // appear.
    EXPECT_THAT(values, ::testing::ElementsAre(5.0f, 6.25f, 7.5f, 5.0f, 2.5f, 0.0f));

    slider.SetWholeNumbers(true);
    slider.SetDirection(engine::SliderDirection::BottomToTop);
    // A vertical track centred on the slider, spanning y 800 to 1200, well beyond the slider's own
    // box of 980 to 1020. The press at y = 1119 therefore lands on this child and must still move
    // the slider.
    auto& track = MakeBox("Track", slider.GetGameObject(), {0, 0}, {40, 400});
    slider.SetTrackRect(track.GetComponent<RectTransform>());
    engine.GetInput().PressPointer({500, 1000 + 119});
    driver.Frames(1);
    engine.GetInput().ReleasePointer();
    driver.Frames(1);
    // (1119 - 800) / 400 = 0.7975, times 10 is 7.975, and whole numbers make it 8.
    EXPECT_FLOAT_EQ(slider.Value(), 8) << "0.7975 of the way up, rounded";
    EXPECT_THAT(driver.ScreenDump(), HasSubstr("slider \"Volume\" [300,980 400x40] value=8\n"));
}

// Gives the tests a masked list with known geometry. The viewport covers y 800 to 1200, and row i
// starts with its centre at y = 1150 - 100 * i, so rows 0 to 3 are in view. Taps on rows are
// collected in clicked by row number.
class ScrollListTest : public UiDriverTest {
protected:
    // A 400 x 400 viewport (with a mask) over a 400 x 1000 list of ten rows of 100, pinned at its top.
    void SetUp() override {
        engine::Canvas& screen = MakeCanvas("Screen");
        GameObject& view_object = MakeBox("List", screen, {0, 0}, {400, 400});
        view_object.AddComponent<engine::RectMask>();
        scroll = &view_object.AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetMovementType(engine::ScrollMovementType::Clamped);
        // Off by default here, so that positions after a drag are exact; the inertia test turns it
        // on again.
        scroll->SetInertia(false);
        GameObject& content_object = engine.CreateObject("Content", &view_object);
        content = &content_object.AddComponent<RectTransform>();
        // Anchors and pivot all sit at the top left, so the anchored y is simply how far the list
        // has been scrolled: 0 at the top, 600 (1000 - 400) at the end.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({400, 1000});
        scroll->SetContent(content);
        for (int i = 0; i < 10; ++i) {
            GameObject& row = MakeBox("Row" + std::to_string(i), content_object, {0, 0}, {400, 100});
            auto* rect = row.GetComponent<RectTransform>();
            rect->SetAnchorMin({0.5f, 1});
            rect->SetAnchorMax({0.5f, 1});
            // Measured from the content's top edge to the row's centre: row 0 is at -50 and row 9
            // at -950, which fills the 1000 exactly.
            rect->SetAnchoredPosition({0, -50.0f - 100.0f * static_cast<float>(i)});
            // i is copied into the listener, so each row reports its own number after the loop has
            // ended.
            row.AddComponent<engine::Button>().OnClick().AddListener([this, i] { clicked.push_back(i); });
        }
        driver.Frames(1);
    }

    // SetUp makes Row0 to Row9 only, so i must be from 0 to 9.
    GameObject& Row(int i) { return *engine.Find("Row" + std::to_string(i)); }

    // Both pointers are filled by SetUp and refer to components of the scene's objects; the
    // fixture does not own them.
    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> clicked;
};

// Row 5 starts with its centre at y = 650, below the viewport. After a drag of 250 it is at 900
// and in view, while row 0 has gone from 1150 to 1400 and is clipped. The content moves by the
// full length of the drag.
TEST_F(ScrollListTest, DraggingMovesTheContentAndTapsStillClickRows) {
    EXPECT_TRUE(driver.IsReachable(Row(1)));
    EXPECT_FALSE(driver.IsShown(Row(5))) << "below the viewport";
    EXPECT_TRUE(driver.Drag(Row(2), {0, 250}));
    EXPECT_TRUE(clicked.empty()) << "a drag clicks no row";
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 250);
    EXPECT_TRUE(driver.IsShown(Row(5)));
    EXPECT_FALSE(driver.IsShown(Row(0)));
    EXPECT_THAT(driver.IsReachable(Row(0)).message(), HasSubstr("clipped away by the RectMask on \"List\""));

    EXPECT_TRUE(driver.Click(Row(5)));
    // Exactly one entry: the drag before added none, and the tap hit the row now in that place.
    EXPECT_EQ(clicked, (std::vector<int>{5}));

    EXPECT_TRUE(driver.Drag(Row(5), {0, 5000}));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600) << "clamped at the end of the list";
    // 0 is the end of the list on this scale, not its start.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

// The wheel amount is multiplied by the sensitivity and a negative one moves towards the end: -100
// * 2 scrolls by 200, then 30 * 2 brings it back by 60 to 140.
TEST_F(ScrollListTest, WheelScrollsTowardsTheStartOrTheEnd) {
    scroll->SetScrollSensitivity(2);
    EXPECT_TRUE(driver.Wheel(Row(1), -100));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 200) << "towards the end";
    EXPECT_TRUE(driver.Wheel(Row(3), 30));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 140) << "towards the start";
}

// Checks that a fling goes on after the release, that Settle waits for it, and that a press ends
// it.
TEST_F(ScrollListTest, InertiaCarriesTheListOnUntilItSettles) {
    scroll->SetInertia(true);
    // Without limits no end of the list can cut the fling short.
    scroll->SetMovementType(engine::ScrollMovementType::Unrestricted);
    EXPECT_TRUE(driver.Drag(Row(1), {0, 200}, 4));
    const float released_at = content->AnchoredPosition().y;
    EXPECT_GT(scroll->Velocity().y, 0);
    EXPECT_TRUE(driver.Settle());
    EXPECT_GT(content->AnchoredPosition().y, released_at + 50) << "the fling carried on";
    // At 60 frames a second, a speed of 60 pixels a second is one pixel a frame.
    EXPECT_LT(scroll->Velocity().y, 60) << "settled: less than a pixel a frame is left";

    // A press stops a moving list at once.
    scroll->SetVelocity({0, 2000});
    driver.Frames(1);
    // Read after a frame of movement, so that the check below shows the press frame added none.
    const float moving_at = content->AnchoredPosition().y;
    engine.GetInput().PressPointer({500, 1100});
    driver.Frames(1);
    EXPECT_EQ(scroll->Velocity(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, moving_at);
    engine.GetInput().ReleasePointer();
    driver.Frames(1);
}

// The dump follows drawing order, not creation order. Popup is made first and has the lower order,
// yet it comes last, because its layer Front is drawn after Default and the layer counts before
// the order.
TEST_F(UiDriverTest, ScreenDumpListsWhatIsShownInDrawingOrder) {
    engine::SortingLayers::SetNames({"Default", "Front"});
    // Layer names are shared beyond this engine; the base fixture resets them when the test ends.
    engine::Canvas& popup = MakeCanvas("Popup", 0);
    popup.SetSortingLayerName("Front");
    engine::Canvas& screen = MakeCanvas("Screen", 3);
    GameObject& panel = MakeBox("Panel", screen, {0, 0}, {600, 600});
    auto texture = std::make_shared<engine::Texture>("atlas", 64, 64);
    auto sprite = engine::Sprite::Create(texture, {0, 0, 32, 32});
    sprite->SetName("coin");
    panel.GetComponent<engine::Image>()->SetSprite(sprite);
    GameObject& title = engine.CreateObject("Title", &panel);
    title.AddComponent<RectTransform>().SetSizeDelta({400, 80});
    auto& text = title.AddComponent<engine::RichText>();
    text.SetText("<b>Daily</b> reward\nday 2");
    int clicks = 0;
    MakeButton("Claim", panel, {0, -200}, clicks);
    // Hidden and Inactive must both be missing from the dump, one for its alpha and one for being
    // switched off.
    GameObject& hidden = MakeBox("Hidden", panel, {0, 200}, {50, 50});
    hidden.GetComponent<engine::Image>()->SetAlpha(0);
    MakeBox("Inactive", panel, {0, 200}, {50, 50}).SetActive(false);
    GameObject& reveal = engine.CreateObject("Reveal", &panel);
    reveal.AddComponent<RectTransform>();
    auto& typing = reveal.AddComponent<engine::RichText>();
    typing.SetText("Hello");
    // The dump shows only the two letters revealed so far, "He", while FindText below still
    // matches the whole "Hello".
    typing.SetMaxVisibleCharacters(2);
    MakeBox("Badge", popup, {450, 950}, {100, 100});

    std::vector<std::string> windows{"MainWindow", "ShopWindow (top)"};
    // The provider reads windows through a reference when the dump is made, so the vector must
    // outlive those calls.
    driver.AddDumpProvider("windows", [&windows] { return windows; });
    // Registered on the class and not on this driver, so the returned number is kept to remove it
    // again below.
    const int locks = UiDriver::AddGlobalDumpProvider("locks", [](engine::Engine& e) {
        return std::vector<std::string>{"frame " + std::to_string(e.Time().frame_count)};
    });

    // Texts appear without their tags and with line breaks written as \n. Claim has its bottom at
    // 1000 - 200 - 60 = 740, and Badge its left at 500 + 450 - 50 = 900. Frame 0 shows that
    // neither building the scene nor dumping it ticks the engine.
    EXPECT_EQ(driver.ScreenDump(), "screen 1000x2000\n"
                                   "canvas \"Screen\" layer=Default order=3\n"
                                   "image \"Panel\" [200,700 600x600] sprite=\"coin\"\n"
                                   "text \"Title\" [300,960 400x80] \"Daily reward\\nday 2\"\n"
                                   "button \"Claim\" [350,740 300x120]\n"
                                   "text \"Reveal\" [450,950 100x100] \"He\"\n"
                                   "canvas \"Popup\" layer=Front order=0\n"
                                   "image \"Badge\" [900,1900 100x100]\n"
                                   "[windows]\n"
                                   "  MainWindow\n"
                                   "  ShopWindow (top)\n"
                                   "[locks]\n"
                                   "  frame 0\n");
    UiDriver::RemoveGlobalDumpProvider(locks);
    EXPECT_THAT(driver.ScreenDump(), ::testing::Not(HasSubstr("[locks]")));
    // The search text has a real line break and no tags, unlike the escaped form in the dump.
    EXPECT_EQ(driver.FindText("Daily reward\nday 2"), &title);
    EXPECT_EQ(driver.FindText("Hello"), &reveal);
    EXPECT_EQ(driver.FindText("Nope"), nullptr);
}

// A frame is 1/60 second, so the fade of 0.5 seconds needs at least 30 frames before Settle may
// return.
TEST_F(UiDriverTest, SettleWaitsForTweensAndAdvanceCountsFrames) {
    engine::Canvas& screen = MakeCanvas("Screen");
    GameObject& panel = MakeBox("Panel", screen, {0, 0}, {400, 400});
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    engine::DoFade(group, 0.0f, 0.5f);
    const long long start = engine.Time().frame_count;
    EXPECT_TRUE(driver.Settle());
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    EXPECT_GE(engine.Time().frame_count - start, 30);
    EXPECT_FALSE(driver.IsShown(panel));

    const long long before = engine.Time().frame_count;
    driver.Advance(0.5);
    EXPECT_EQ(engine.Time().frame_count - before, 30);
    // A time shorter than a frame still runs one whole frame, which makes 31.
    driver.Advance(0.001);
    EXPECT_EQ(engine.Time().frame_count - before, 31);

    // With -1 the fade repeats forever, so Settle must give up at its limit of 20 frames and say
    // what is still running.
    engine::DoFade(group, 1.0f, 1.0f).SetLoops(-1);
    const ::testing::AssertionResult endless = driver.Settle(20);
    EXPECT_FALSE(endless) << "an endless loop never settles";
    EXPECT_THAT(endless.message(), HasSubstr("not settled after 20 frames: 1 tween playing"));
}

// Settle waits for a state that comes to an end and ignores one that loops, since waiting for a
// loop would always run into the limit.
TEST_F(UiDriverTest, SettleWaitsForAnAnimatorStateThatEndsButNotForALoop) {
    engine::Canvas& screen = MakeCanvas("Screen");
    GameObject& panel = MakeBox("Panel", screen, {0, 0}, {400, 400});
    auto states = std::make_shared<engine::AnimatorController>("panel");
    states->AddState("Idle", 1.0f, true);
    states->AddState("Open", 0.5f, false);
    auto& animator = panel.AddComponent<engine::Animator>();
    animator.SetController(states);
    EXPECT_TRUE(driver.Settle()) << "a looping state never ends, and nothing waits for it";

    animator.Play("Open");
    // Open lasts 0.5 seconds, about 30 frames, so 5 are too few and the message must name the
    // object and the state.
    const ::testing::AssertionResult short_wait = driver.Settle(5);
    EXPECT_FALSE(short_wait);
    EXPECT_THAT(short_wait.message(), HasSubstr("the animator on \"Panel\" plays \"Open\""));
    EXPECT_TRUE(driver.Settle());
    EXPECT_GE(animator.GetCurrentAnimatorStateInfo().normalized_time, 1.0f);
}

// Two calls must give two events, so each one has to release the key again before the next press;
// the last check makes sure that it is not left held.
TEST_F(UiDriverTest, BackSendsOneEscape) {
    int backs = 0;
    Events().OnBackPressed().AddListener([&] { ++backs; });
    driver.Back();
    driver.Back();
    EXPECT_EQ(backs, 2);
    EXPECT_FALSE(engine.GetInput().GetKey(engine::Key::Escape));
}

} // namespace
