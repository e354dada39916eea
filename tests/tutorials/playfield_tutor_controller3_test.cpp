// The third scripted tutorial battle: the mythic lesson through the overlay on the mythic button and on the mythic
// window's summon button, and the change of name at its end.
#include "core/locker.h"
#include "playfield_tutor_fixture.h"
#include "tutorials/playfield_tutor_controller3.h"
#include "tutorials/universal_tutor_screen.h"
#include "ui/button_text.h"
#include "windows/change_name_window.h"
#include "windows/mythic_units_window.h"

#include <gmock/gmock.h>

namespace tutorials_test {
namespace {

using ::testing::ElementsAre;
using tutorials::PlayfieldTutorController3;
using tutorials::UniversalTutorScreen;

// Starts the battle at tutorial step 3. Which way the lesson takes depends on the mythic units
// given with Own before Start3: the script picks its target at the start and goes straight to its
// end when there is none.
class TutorBattle3Test : public PlayfieldTutorTest {
protected:
    PlayfieldTutorController3& Start3() { return StartTutor<PlayfieldTutorController3>(3); }
    std::vector<UniversalTutorScreen*> Overlays() const {
        return engine.FindObjectsOfType<UniversalTutorScreen>(true);
    }
    // The script's five first summons complete the recipe of unit 51 (11, 25 and 36).
    void GatherTheRecipe() {
        // Plenty of wave coins, so that none of the five summons fails and leaves the recipe
        // incomplete.
        SetAmount(WaveCoin(), 1000000);
        SummonIds(5);
    }
    // The recipe, then the press on the highlighted mythic button: the third step.
    void PressTheMythicButton(PlayfieldTutorController3& tutor) {
        // The new-element window presents the mythic button first.
        driver.Advance(10.0);
        GatherTheRecipe();
        ASSERT_EQ(tutor.TutorStep(), 2);
        // The dump is printed on failure because the click can miss when something other than the
        // overlay covers the button.
        ASSERT_TRUE(driver.Click(Battle().MythicButton()->GetGameObject())) << driver.ScreenDump();
        ASSERT_EQ(tutor.TutorStep(), 3);
        driver.Frames(1);
    }
    // One frame after the call the window exists but is still opening, which is the state the lock
    // tests need. The result may be null, so callers assert it.
    windows::MythicUnitsWindow* OpenMythicWindow() {
        engine::Handle<windows::MythicUnitsWindow> window = windows::MythicUnitsWindow::Of(playfield, nullptr);
        driver.Frames(1);
        return window.Get();
    }
    bool Locked(std::string_view key) const { return hud->Locker()->IsLockedByKey(key); }
};

TEST_F(TutorBattle3Test, TheTaskNamesTheFirstOwnedMythicAndItsRecipeBringsTheOverlayOnTheMythicButton) {
    // Unit 52 is written first on purpose: the expected 51 shows that the order in this text does
    // not decide.
    Own(R"({"52": 1, "51": 1})");
    PlayfieldTutorController3& tutor = Start3();
    ASSERT_NE(tutor.NeedMythicUnit(), nullptr);
    EXPECT_EQ(tutor.NeedMythicUnit()->Id, 51) << "the first of the stored collection that is owned";
    EXPECT_EQ(TaskText(), "tutor_text_4 " + data->Units().Get(51)->Name());
    EXPECT_THAT(SixControlsActive(), ElementsAre(false, false, false, false, false, false));
    driver.Advance(10.0);
    EXPECT_TRUE(Battle().MythicButton()->GetGameObject().ActiveSelf()) << "after the new-element window";

    SetAmount(WaveCoin(), 1000000);
    // Four summons leave the recipe one unit short, and the fifth completes it; checking on both
    // sides pins the change of step to that summon.
    SummonIds(4);
    EXPECT_EQ(tutor.TutorStep(), 1);
    SummonIds(1);
    ASSERT_EQ(tutor.TutorStep(), 2);
    ASSERT_EQ(Overlays().size(), 1u);
    EXPECT_EQ(Overlays().front()->GetGameObject().Parent(), hud->HudTopLayerNotSafe());

    ASSERT_TRUE(driver.Click(Battle().MythicButton()->GetGameObject())) << driver.ScreenDump();
    EXPECT_EQ(tutor.TutorStep(), 3);
    driver.Frames(1);
    EXPECT_TRUE(Overlays().empty());
    // The click served two purposes: it moved the tutor on and still reached the button's normal
    // handler, which asked for the window.
    EXPECT_THAT(openers.opened, ElementsAre("MythicUnitsWindow")) << "the button's own action ran";
}

// Follows the third step in order: the lock while the window opens, then the overlay in its place,
// then the click on the summon button that leads to step 4.
TEST_F(TutorBattle3Test, TheMythicWindowIsLockedUntilOpenedThenItsSummonButtonEndsTheLesson) {
    Own(R"({"51": 1})");
    PlayfieldTutorController3& tutor = Start3();
    PressTheMythicButton(tutor);
    windows::MythicUnitsWindow* window = OpenMythicWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->CanCloseByBackButton());
    EXPECT_TRUE(Locked(core::Locker::SHOW_MYTHIC_WINDOW_TUTOR)) << "while the window opens";
    EXPECT_TRUE(Overlays().empty());
    // A second is enough for the window to finish opening. The lock goes and the overlay comes
    // together, so input is held either way.
    driver.Advance(1.0);
    EXPECT_FALSE(Locked(core::Locker::SHOW_MYTHIC_WINDOW_TUTOR));
    ASSERT_EQ(Overlays().size(), 1u);
    EXPECT_EQ(Overlays().front()->GetGameObject().Parent(), hud->HudTopLayerNotSafe());

    ASSERT_TRUE(driver.Click(window->ButtonSummon()->GetGameObject())) << driver.ScreenDump();
    EXPECT_EQ(tutor.TutorStep(), 4);
    driver.Frames(1);
    EXPECT_TRUE(Overlays().empty());
    EXPECT_FALSE(tutor.NeedSummonMonsters());
}

TEST_F(TutorBattle3Test, AnOpenMythicWindowIsHighlightedAtOnceAndEveryLaterOpeningAgain) {
    Own(R"({"51": 1})");
    PlayfieldTutorController3& tutor = Start3();
    driver.Advance(10.0);
    GatherTheRecipe();
    ASSERT_EQ(tutor.TutorStep(), 2);
    // Opened while the tutor is still in its second step, so the third step finds a window that is
    // already there and gets no opening to react to.
    windows::MythicUnitsWindow* window = OpenMythicWindow();
    ASSERT_NE(window, nullptr);
    // The highlighted button draws over the window too.
    ASSERT_TRUE(driver.Click(Battle().MythicButton()->GetGameObject())) << driver.ScreenDump();
    ASSERT_EQ(tutor.TutorStep(), 3);
    EXPECT_TRUE(Locked(core::Locker::SHOW_MYTHIC_WINDOW_TUTOR)) << "at once, without a window change";
    driver.Advance(1.0);
    EXPECT_EQ(Overlays().size(), 1u);
    // Closed so that the step can be entered again below with no mythic window open.
    window->Close();
    driver.Advance(1.0);

    // Entered with no mythic window open, the step follows every later opening.
    tutor.SetTutorStep(3);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        // Overlays left from before are removed by hand, so that the single one counted below must
        // come from this opening. Overlays returns a list of its own, which makes destroying while
        // looping possible.
        for (UniversalTutorScreen* overlay : Overlays()) {
            engine.Destroy(overlay->GetGameObject());
        }
        window = OpenMythicWindow();
        ASSERT_NE(window, nullptr);
        driver.Advance(1.0);
        EXPECT_EQ(Overlays().size(), 1u);
        window->Close();
        driver.Advance(1.0);
    }
}

TEST_F(TutorBattle3Test, AWindowClosedWhileOpeningReleasesTheLock) {
    Own(R"({"51": 1})");
    PlayfieldTutorController3& tutor = Start3();
    tutor.SetTutorStep(3);
    windows::MythicUnitsWindow* window = OpenMythicWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Locked(core::Locker::SHOW_MYTHIC_WINDOW_TUTOR));
    // Destroyed instead of closed, so the window never gets to the end of its opening, where the
    // lock is released in the normal course.
    engine.Destroy(window->GetGameObject());
    driver.Advance(1.0);
    EXPECT_FALSE(Locked(core::Locker::SHOW_MYTHIC_WINDOW_TUTOR));
    EXPECT_TRUE(Overlays().empty());
}

// Own is not called, so the player has no mythic unit and the script has no target. It logs this
// and is in its last step right after the start.
TEST_F(TutorBattle3Test, WithoutAnOwnedMythicTheLessonGoesToItsEndAndTheBattleEndOpensTheNameChange) {
    PlayfieldTutorController3& tutor = Start3();
    EXPECT_EQ(tutor.NeedMythicUnit(), nullptr);
    EXPECT_EQ(tutor.TutorStep(), 4);
    EXPECT_FALSE(tutor.NeedSummonMonsters());
    EXPECT_EQ(CountLogs("owns no mythic unit"), 1);
    driver.Advance(1.0);
    EXPECT_EQ(TaskText(), "tutor_text_2");
    EndBattleObjects();
    // One more frame after the one in EndBattleObjects, for the name window to open on the window
    // service.
    driver.Frames(1);
    EXPECT_NE(controller->GetOpenWindow<windows::ChangeNameWindow>(), nullptr);
    EXPECT_THAT(SixControlsActive(), ElementsAre(true, true, true, true, true, true));
}

} // namespace
} // namespace tutorials_test
