// The HUD root on a screen: its build per load, the half it shows, its fade behind windows, its layers, Locker and
// Loader, and its tear-down.
#include "engine/subject.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic_raycaster.h"
#include "hud_screen.h"

#include <gmock/gmock.h>

namespace {

using hud::HUDController;
using hud_test::HidingWindow;
using hud_test::HudScreenTest;
using hud_test::PlainWindow;
using ::testing::HasSubstr;

// Counts an object and its whole subtree. An object that is no longer alive adds 0, but its
// children are still visited, so living descendants are counted either way. A living root with two
// living leaf children gives 1 + 1 + 1 = 3.
size_t CountObjects(const engine::GameObject& object) {
    size_t count = object.IsAlive() ? 1 : 0;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        count += CountObjects(*object.Child(i));
    }
    return count;
}

// Sums the subtrees of the engine's roots into one figure. The hundred-build test compares this
// figure before and after its loop, so a single leftover object at any depth shows up as a
// difference.
size_t CountObjects(const engine::Engine& engine) {
    size_t count = 0;
    for (const auto& root : engine.Roots()) {
        count += CountObjects(*root);
    }
    return count;
}

// Puts the log lines into one text so that a single HasSubstr can search them all. Each line ends
// with a newline, which keeps a match from running across two messages. No lines give an empty
// string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        joined += line + "\n";
    }
    return joined;
}

// The fixture creates the HUD without calling InitHud, so this is the state between creation and
// the first build. The Locker has to exist this early because the fixture hands it to the window
// service straight after creating the HUD.
TEST_F(HudScreenTest, TheHudHoldsItsLockerAndLoaderBeforeAnyBuild) {
    EXPECT_FALSE(hud->IsBuilt());
    EXPECT_EQ(Content(), nullptr);
    EXPECT_EQ(hud->DropController(), nullptr);
    ASSERT_NE(hud->Locker(), nullptr);
    ASSERT_NE(hud->Loader(), nullptr);
    EXPECT_EQ(controller->Locker(), hud->Locker()) << "the window service takes the HUD's Locker";
    hud->Loader()->Show(nullptr);
    driver.Frames(1);
    EXPECT_TRUE(driver.IsShown(hud->Loader()->GetGameObject()));
}

// Build has already called InitHud once, so the call below is the second one. Comparing pointers
// shows that the content was kept, and counting the HUDContent objects also catches a duplicate
// that was built but not stored.
TEST_F(HudScreenTest, InitHudBuildsTheContentOnceWithTheLobbyHalfAndTheDrops) {
    Build();
    hud::HUDContent* first = Content();
    ui_views::DropController* drops = hud->DropController();
    ASSERT_NE(drops, nullptr);
    hud->InitHud();
    EXPECT_EQ(Content(), first);
    EXPECT_EQ(hud->DropController(), drops);
    EXPECT_EQ(engine.FindObjectsOfType<hud::HUDContent>(true).size(), 1u);
    EXPECT_EQ(first->GetGameObject().Parent(), hud->HudHolder());
    EXPECT_TRUE(first->MainScreen()->ActiveSelf());
    EXPECT_FALSE(first->InGameContent()->ActiveSelf());
    EXPECT_TRUE(driver.IsReachable(*Play()));
}

// StartBattle and EndBattle only publish or clear the playfield in the holder. The halves are
// checked before a frame runs, so the switch has to happen within that change. What the driver
// sees on screen is asked one frame later.
TEST_F(HudScreenTest, TheContentShowsTheBattleHalfExactlyWhileABattleExists) {
    Build();
    StartBattle();
    EXPECT_FALSE(Content()->MainScreen()->ActiveSelf());
    EXPECT_TRUE(Content()->InGameContent()->ActiveSelf());
    driver.Frames(1);
    EXPECT_FALSE(driver.IsShown(*Play()));
    EndBattle();
    EXPECT_TRUE(Content()->MainScreen()->ActiveSelf());
    EXPECT_FALSE(Content()->InGameContent()->ActiveSelf());
    driver.Frames(1);
    EXPECT_TRUE(driver.IsReachable(*Play()));

    // A build during a battle starts on the battle half.
    hud->Free();
    // The battle is published while no content exists, so the new content cannot learn of it from
    // a change. It has to read the holder's current value while it is being built.
    StartBattle();
    hud->InitHud();
    EXPECT_FALSE(Content()->MainScreen()->ActiveSelf());
    EXPECT_TRUE(Content()->InGameContent()->ActiveSelf());
}

TEST_F(HudScreenTest, AHeldKeyMakesHudButtonsUnreachableNamingTheLocker) {
    Build();
    ASSERT_TRUE(driver.IsReachable(*Play()));
    hud->Locker()->Lock("REQUEST_LOCK_KEY");
    driver.Frames(1);
    // The result is stored instead of being asserted directly because its message says what blocks
    // the button, and the next check reads the holder's key from it.
    const ::testing::AssertionResult reachable = driver.IsReachable(*Play());
    EXPECT_FALSE(reachable);
    EXPECT_THAT(reachable.message(), HasSubstr("the input locker's overlay, held by \"REQUEST_LOCK_KEY\""));
    hud->Locker()->Unlock("REQUEST_LOCK_KEY");
    driver.Frames(1);
    EXPECT_TRUE(driver.IsReachable(*Play()));
}

TEST_F(HudScreenTest, AHideHudAllWindowStopsTheContentAtOnceFadesItOutAndDeactivatesItsHolder) {
    Build();
    // The window opens and no frame is run before the checks that follow. The hide key and the
    // loss of input must therefore be set during the opening itself, while the alpha is still at
    // its full 1.
    HidingWindow* window = Open<HidingWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(hud->IsShowed());
    EXPECT_EQ(hud->HideKeys(), std::vector<std::string>{HUDController::HIDE_DEF_KEY});
    EXPECT_FALSE(Group().Interactable()) << "input stops at once";
    EXPECT_FLOAT_EQ(Group().Alpha(), 1.0f);

    // The fade-out ends within half a second. After 0.25 s the alpha lies strictly between 0 and 1
    // and the holder is still active, or the fade could not be seen. After a further 0.25 s the
    // alpha is 0 and the holder goes inactive.
    driver.Advance(0.25);
    EXPECT_GT(Group().Alpha(), 0.0f);
    EXPECT_LT(Group().Alpha(), 1.0f);
    EXPECT_TRUE(Holder().ActiveSelf());
    driver.Advance(0.25);
    EXPECT_FLOAT_EQ(Group().Alpha(), 0.0f);
    EXPECT_FALSE(Holder().ActiveSelf()) << "deactivated when the fade-out ends";

    window->Close();
    driver.Frames(1);
    EXPECT_TRUE(hud->IsShowed());
    EXPECT_TRUE(Holder().ActiveSelf()) << "active again as soon as the window goes";
    EXPECT_TRUE(Group().Interactable());
    driver.Advance(0.5);
    EXPECT_FLOAT_EQ(Group().Alpha(), 1.0f);
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(driver.IsReachable(*Play()));
}

TEST_F(HudScreenTest, ClosingWithinTheFadeFadesInFromTheCurrentAlphaAndTheHolderStaysActive) {
    Build();
    HidingWindow* window = Open<HidingWindow>();
    ASSERT_NE(window, nullptr);
    // 0.2 s stops inside the half-second fade. The two assertions after it make sure the window is
    // closed with the fade-out still running, which is the case under test.
    driver.Advance(0.2);
    ASSERT_GT(Group().Alpha(), 0.0f);
    ASSERT_LT(Group().Alpha(), 1.0f);
    const float before = Group().Alpha();
    window->Close();
    // The window leaves the top of the stack within a frame or two; the fade-in starts where the fade-out stopped.
    float reached = before;
    // Runs at most three frames and stops at the first one where the HUD counts as shown, so
    // "reached" is the alpha at the moment the fade turns round. The 0.1 tolerance below leaves
    // room for the little that the fades move the alpha in those frames, yet fails on a jump to 0
    // or 1.
    for (int frame = 0; frame < 3 && !hud->IsShowed(); ++frame) {
        driver.Frames(1);
        reached = Group().Alpha();
    }
    ASSERT_TRUE(hud->IsShowed());
    EXPECT_NEAR(reached, before, 0.1f);
    EXPECT_TRUE(Holder().ActiveSelf());
    driver.Frames(1);
    EXPECT_GT(Group().Alpha(), reached);
    EXPECT_TRUE(Group().Interactable());
    // A full second is longer than the fade. Had the fade-out stayed alive, it would have ended by
    // now and switched the holder off.
    driver.Advance(1.0);
    EXPECT_FLOAT_EQ(Group().Alpha(), 1.0f);
    EXPECT_TRUE(Holder().ActiveSelf()) << "the killed fade-out runs no completion";
}

TEST_F(HudScreenTest, HideKeysAreHeldOnceAndTheHudShowsOnlyWhenNoneIsLeft) {
    Build();
    hud->Hide("def");
    hud->Hide("def");
    EXPECT_EQ(hud->HideKeys().size(), 1u);
    hud->Show("def");
    EXPECT_TRUE(hud->IsShowed()) << "one Show undoes any number of Hides of a key";
    EXPECT_TRUE(Group().Interactable());

    // Two different keys are held here. Showing "def" leaves "tutorial" in place, so the HUD stays
    // hidden and its fade runs to the end. 0.6 s covers the half-second fade with a margin.
    hud->Hide("tutorial");
    hud->Hide("def");
    hud->Show("def");
    EXPECT_FALSE(hud->IsShowed()) << "another key still holds it";
    driver.Advance(0.6);
    EXPECT_FALSE(Holder().ActiveSelf());
    hud->Show("tutorial");
    EXPECT_TRUE(hud->IsShowed());
    EXPECT_TRUE(Holder().ActiveSelf());
}

// The windows are stacked plain, hiding, plain, and the test closes none of them. The HUD comes
// back at the third although the hiding window was never closed, so the decision follows the top
// window and not the set of open ones.
TEST_F(HudScreenTest, OnlyTheCurrentWindowDecidesAndAWindowWithoutTheFlagShowsTheHud) {
    Build();
    Open<PlainWindow>();
    EXPECT_TRUE(hud->IsShowed());
    EXPECT_TRUE(hud->HideKeys().empty());
    Open<HidingWindow>();
    EXPECT_FALSE(hud->IsShowed());
    Open<PlainWindow>();
    EXPECT_TRUE(hud->IsShowed()) << "the window on top asks for nothing";
    ASSERT_TRUE(driver.Settle());
    EXPECT_FLOAT_EQ(Group().Alpha(), 1.0f);
    EXPECT_TRUE(Holder().ActiveSelf());
}

TEST_F(HudScreenTest, AHiddenHudStillBlocksInputShowsTheLoaderAndKeepsItsTopLayers) {
    Build();
    // The box hangs from the top layer and not from the content's holder, so switching the holder
    // off must leave it on screen.
    engine::GameObject& floating = ImageBox("Floating", *hud->HudTopLayer(), {0, 700}, {200, 60});
    HidingWindow* window = Open<HidingWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(driver.Settle());
    ASSERT_FALSE(Holder().ActiveSelf());
    EXPECT_TRUE(driver.IsShown(floating));
    ASSERT_TRUE(driver.IsReachable(window->Action()));

    // The Locker and the Loader are up together here. The message has to name the Locker, which
    // lies in front, while the Loader must still count as shown.
    hud->Locker()->Lock("REQUEST_LOCK_KEY");
    hud->Loader()->Show(nullptr);
    driver.Frames(1);
    const ::testing::AssertionResult reachable = driver.IsReachable(window->Action());
    EXPECT_FALSE(reachable);
    EXPECT_THAT(reachable.message(), HasSubstr("input locker"));
    EXPECT_TRUE(driver.IsShown(hud->Loader()->GetGameObject()));
}

// Back to front: content, windows, top layers, a tutorial canvas on "Front", then the Loader and the Locker.
TEST_F(HudScreenTest, TopLayersDrawOverWindowsTutorialsOverThemAndTheLockerOverEverything) {
    Build();
    PlainWindow* window = Open<PlainWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(driver.Settle());
    ASSERT_TRUE(driver.IsReachable(window->Action()));
    EXPECT_FALSE(driver.IsReachable(*Play())) << "the window covers the content";

    // The dialog has the same centre as the window's "Action" button. At 400 x 200 it covers the
    // whole 300 x 120 button, so no part of the button is left to press.
    engine::GameObject& dialog = ImageBox("Dialog", *hud->HudTopLayer(), {0, 300}, {400, 200});
    driver.Frames(1);
    const ::testing::AssertionResult covered = driver.IsReachable(window->Action());
    EXPECT_FALSE(covered);
    EXPECT_THAT(covered.message(), HasSubstr("Dialog"));

    // The pointer sits inside the dialog, at the same centre. Its own canvas overrides the
    // sorting, so it is placed by its sorting layer and order and not by its place in the tree.
    // That lets it win over the dialog, although each hangs from a different top layer.
    engine::GameObject& pointer = ImageBox("Pointer", *hud->HudTopLayerNotSafe(), {0, 300}, {100, 100});
    auto& canvas = pointer.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingLayerName(HUDController::FRONT_SORTING_LAYER);
    canvas.SetSortingOrder(304);
    pointer.AddComponent<engine::GraphicRaycaster>();
    pointer.AddComponent<engine::Button>();
    driver.Frames(1);
    EXPECT_TRUE(driver.IsReachable(pointer));
    EXPECT_FALSE(driver.IsReachable(dialog));

    hud->Loader()->Show(nullptr);
    driver.Frames(1);
    EXPECT_FALSE(driver.IsReachable(pointer)) << "the Loader covers the tutorials";
    hud->Locker()->Lock("k");
    driver.Frames(1);
    const ::testing::AssertionResult locked = driver.IsReachable(hud->Loader()->GetGameObject());
    EXPECT_FALSE(locked);
    EXPECT_THAT(locked.message(), HasSubstr("input locker"));
}

TEST_F(HudScreenTest, FreeEmptiesBothTopLayersButNotTheHintsAndAllowsANewBuild) {
    Build();
    ui_views::DropController* drops = hud->DropController();
    // The handle can still be asked after the object is destroyed and then reads as false. A raw
    // pointer would dangle after Free.
    engine::Handle<hud::HUDContent> first(Content());
    engine.CreateObject("Text", hud->HudTopLayer());
    engine.CreateObject("Dialog", hud->HudTopLayer());
    engine.CreateObject("Button", hud->HudTopLayerNotSafe());
    engine.CreateObject("Hint", hud->HudHintsLayer());

    hud->Free();
    EXPECT_FALSE(first) << "the content is destroyed";
    EXPECT_EQ(Content(), nullptr);
    EXPECT_FALSE(hud->IsBuilt());
    EXPECT_EQ(hud->DropController(), drops) << "the freed drops stay until the next build";
    // The content is gone as soon as Free returns, but the children of the layers are counted only
    // after a frame has run. The hint has to survive that frame too.
    driver.Frames(1);
    EXPECT_EQ(hud->HudTopLayer()->ChildCount(), 0u);
    EXPECT_EQ(hud->HudTopLayerNotSafe()->ChildCount(), 0u);
    ASSERT_EQ(hud->HudHintsLayer()->ChildCount(), 1u);
    EXPECT_EQ(hud->HudHintsLayer()->Child(0)->Name(), "Hint");
    hud->Free();
    EXPECT_FALSE(hud->IsBuilt()) << "a second Free has nothing to do";

    Build();
    EXPECT_TRUE(hud->IsBuilt());
    EXPECT_NE(Content(), nullptr);
    EXPECT_TRUE(driver.IsReachable(*Play()));
    EXPECT_EQ(engine.FindObjectsOfType<hud::HUDContent>(true).size(), 1u);
}

TEST_F(HudScreenTest, AFreedHudFollowsNoWindowUntilItIsBuiltAgain) {
    Build();
    HidingWindow* window = Open<HidingWindow>();
    ASSERT_TRUE(driver.Settle());
    ASSERT_FALSE(Holder().ActiveSelf());
    hud->Free();
    // The window closes while no content exists, and the HUD stays hidden. Its shown state belongs
    // to the controller and outlives the content, so it keeps the last answer until a build reads
    // the current window again.
    window->Close();
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(hud->IsShowed()) << "the follow ended with the content";
    EXPECT_FALSE(Holder().ActiveSelf());

    Build();
    EXPECT_TRUE(hud->IsShowed()) << "the new build reads the current window at once";
    EXPECT_TRUE(Holder().ActiveSelf());
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(driver.IsReachable(*Play()));

    // Built while a hiding window is on top, the HUD hides at once.
    hud->Free();
    Open<HidingWindow>();
    hud->InitHud();
    EXPECT_FALSE(hud->IsShowed());
    EXPECT_FALSE(Group().Interactable());
}

TEST_F(HudScreenTest, AHundredBuildsAndBattlesLeaveObjectsAndSubscriptionsAtTheBaseline) {
    // One build and one Free come before the baseline is taken. What the first build leaves behind
    // on purpose, such as the drops kept until the next build, is then part of the baseline and
    // not mistaken for a leak.
    Build();
    hud->Free();
    driver.Frames(1);
    const size_t objects = CountObjects(engine);
    const size_t subscriptions = engine::LiveSubscriptionCount();
    // Each round opens a hiding window during a battle, then closes the windows, ends the battle
    // and frees the HUD. Objects or subscriptions left behind by a round would add up over the
    // hundred rounds.
    for (int i = 0; i < 100; ++i) {
        hud->InitHud();
        StartBattle();
        Open<HidingWindow>();
        driver.Frames(2);
        controller->CloseAllScreensPromise("test", true);
        EndBattle();
        hud->Free();
        driver.Frames(1);
    }
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(CountObjects(engine), objects);
    EXPECT_EQ(engine::LiveSubscriptionCount(), subscriptions);
}

TEST(HudWithoutServicesTest, WithoutAWindowServiceOrBattleTheHudStaysOnTheShownLobbyAndSaysSo) {
    // Declared before the engine so that it is destroyed after it. The log callback holds a
    // reference to this vector and may still be called while the engine is torn down.
    std::vector<std::string> logs;
    engine::Engine engine;
    engine.Log().SetEcho(false);
    engine.Log().Subscribe(
        [&logs](const std::string& message, const std::string&, engine::LogType) { logs.push_back(message); });
    // Empty services mean no player, no playfield and no window service. The log is subscribed
    // before this call, so messages from both the creation and the build are caught.
    HUDController& hud = HUDController::Create(nullptr, hud::HudServices{});
    hud.InitHud();
    ASSERT_NE(hud.Content(), nullptr);
    EXPECT_TRUE(hud.Content()->MainScreen()->ActiveSelf());
    EXPECT_TRUE(hud.IsShowed());
    EXPECT_EQ(hud.DropController(), nullptr) << "no player, no drops";
    EXPECT_THAT(Joined(logs), HasSubstr("[HUDController] no window service"));
    EXPECT_THAT(Joined(logs), HasSubstr("[HUDController] no battle to follow"));
}

} // namespace
