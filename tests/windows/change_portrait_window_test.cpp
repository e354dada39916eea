// The change-portrait window over the small design's avatars (40, 41) and frames (50, 51): focusing previews an
// element with its unlock progress, select is locked for an unowned or already selected element, select sends
// "user_set" and then shows the server's choice, and leaving a tab drops its unsaved focus.
#include "meta_windows_fixture.h"
#include "player/user_items.h"
#include "ui_views/change_portrait_button.h"
#include "ui_views/views_hooks.h"
#include "windows/change_portrait_window.h"
#include "windows/player_profile_window.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <string>
#include <vector>

namespace {

using windows::AvatarChangePanel;
using windows::BaseChangePortraitPanel;
using windows::ChangePortraitWindow;
using windows::PortraitElementView;

constexpr int32_t AVATAR_1 = 40;
constexpr int32_t AVATAR_2 = 41;
constexpr int32_t FRAME_1 = 50;
constexpr int32_t FRAME_2 = 51;

// Opens the window for a player at level 2 who wears avatar 40 and frame 50. Avatar 41 is the one
// listed element not owned, which gives the locked cases; both frames are owned, so frame 51 is
// free to be selected. The helpers read a panel's state by element id, so a test can compare ids
// instead of views.
class ChangePortraitWindowTest : public windows_test::MetaWindowsTest {
public:
    ChangePortraitWindowTest() : MetaWindowsTest(player_test::SmallTables()) {
        // Empty templates are enough: the tests look only at the name of the picture created from
        // each, not at its content.
        for (const char* path : {"avatar/avatar_1", "avatar/avatar_2", "frame/frame_1", "frame/frame_2"}) {
            engine.RegisterTemplate(path, [](engine::GameObject&) {});
        }
        // Avatar 41 gets an unlock progress of 3 out of 10, which the description tests expect to
        // see; avatar 40 has no record.
        ApplyUser(fmt::format(R"({{"info": {{"level": 2, "avatar": {}, "frame": {}}},
            "avatar": {{"progress": {{"41": {{"c": 3, "n": 10}}}}}}}})",
                              AVATAR_1, FRAME_1));
        // Ownership is an amount of 1. Avatar 41 is left out on purpose, and tests that need it
        // owned add it themselves.
        user->Items()->Set(AVATAR_1, 1);
        user->Items()->Set(FRAME_1, 1);
        user->Items()->Set(FRAME_2, 1);
    }

    // Opens the window and waits until it has settled. The reference must not be used after the
    // window closes.
    ChangePortraitWindow& Open() {
        engine::Handle<ChangePortraitWindow> opened = ChangePortraitWindow::Of();
        EXPECT_TRUE(opened);
        EXPECT_TRUE(driver.Settle());
        window = opened;
        return *opened;
    }
    // Finds a view by the id of its element. A missing element fails the test and gives null, so
    // callers that dereference the result directly count on the id being listed.
    static PortraitElementView* ViewOf(const BaseChangePortraitPanel& panel, int32_t id) {
        for (PortraitElementView* view : panel.Views()) {
            if (view->Item()->Id == id) {
                return view;
            }
        }
        ADD_FAILURE() << "no element " << id;
        return nullptr;
    }
    // Gives 0 when nothing is focused, which no element of these tests has as its id.
    static int32_t Focused(const BaseChangePortraitPanel& panel) {
        const PortraitElementView* view = panel.FocusedPortraitElement().Value();
        return view != nullptr ? view->Item()->Id : 0;
    }
    static int32_t Selected(const BaseChangePortraitPanel& panel) {
        const PortraitElementView* view = panel.SelectedPortraitElement().Value();
        return view != nullptr ? view->Item()->Id : 0;
    }
    // The name of the picture the preview's container of that part shows; empty when none.
    static std::string PreviewShows(const BaseChangePortraitPanel& panel, const char* part) {
        // Returns the first living child and skips dead ones, so a picture that has been replaced
        // but is still in the container is not mistaken for the current one. A missing container
        // reads the same as an empty one.
        const engine::GameObject* container = panel.Preview()->GetGameObject().Find(part);
        for (std::size_t i = 0; container != nullptr && i < container->ChildCount(); ++i) {
            if (container->Child(i)->IsAlive()) {
                return container->Child(i)->Name();
            }
        }
        return std::string();
    }
    // False both when the element is not listed and when the click does not land.
    bool Tap(const BaseChangePortraitPanel& panel, int32_t id) {
        PortraitElementView* view = ViewOf(panel, id);
        return view != nullptr && driver.Click(view->GetGameObject());
    }
    // A tab tap, and the time for the tap to end before the next one.
    bool SwitchTo(ui::ButtonText& tab) { return driver.Click(tab.GetGameObject()) && driver.Settle(); }
    // The variables of the latest request only, so it has to be read before anything else is sent.
    engine::json::Json SentVars() const { return SentRequests().back()["vars"]; }

    engine::Handle<ChangePortraitWindow> window;
};

TEST_F(ChangePortraitWindowTest, OpensOnTheAvatarsWithEveryListedElementAndTheCurrentOneSelected) {
    ChangePortraitWindow& shown = Open();
    EXPECT_EQ(shown.CurrentPanel(), ChangePortraitWindow::Panel::Avatars);
    EXPECT_TRUE(shown.AvatarPanel()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(shown.FramePanel()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(shown.AvatarsTabButton()->Locked());
    EXPECT_FALSE(shown.FramesTabButton()->Locked());
    EXPECT_EQ(shown.SelectButton()->Text(), "[change_portrait_select]");
    EXPECT_NE(driver.FindText("[change_portrait_title]"), nullptr);

    for (const BaseChangePortraitPanel* panel :
         {static_cast<BaseChangePortraitPanel*>(shown.AvatarPanel()), static_cast<BaseChangePortraitPanel*>(shown.FramePanel())}) {
        ASSERT_EQ(panel->Views().size(), 2u) << "the pattern is not listed";
        // The panel's address tells which tab is being checked, and with it which element the
        // player wears.
        const int32_t current = panel == shown.AvatarPanel() ? AVATAR_1 : FRAME_1;
        EXPECT_EQ(Selected(*panel), current);
        EXPECT_EQ(Focused(*panel), current);
        EXPECT_TRUE(ViewOf(*panel, current)->IsSelectedShown());
        EXPECT_TRUE(ViewOf(*panel, current)->IsFocusedShown());
    }
    EXPECT_FALSE(ViewOf(*shown.AvatarPanel(), AVATAR_1)->IsLockedShown());
    EXPECT_TRUE(ViewOf(*shown.AvatarPanel(), AVATAR_2)->IsLockedShown()) << "not owned";
    EXPECT_EQ(PreviewShows(*shown.AvatarPanel(), "Avatar"), "avatar_1(Clone)");
    EXPECT_EQ(PreviewShows(*shown.FramePanel(), "Frame"), "frame_1(Clone)");
    EXPECT_TRUE(shown.SelectButton()->Locked()) << "the selected element cannot be selected again";
}

TEST_F(ChangePortraitWindowTest, AnUnownedFocusPreviewsWithItsProgressAndSelectStaysLocked) {
    ChangePortraitWindow& shown = Open();
    AvatarChangePanel& avatars = *shown.AvatarPanel();
    ASSERT_TRUE(Tap(avatars, AVATAR_2));
    EXPECT_EQ(Focused(avatars), AVATAR_2);
    EXPECT_EQ(Selected(avatars), AVATAR_1);
    EXPECT_TRUE(ViewOf(avatars, AVATAR_2)->IsFocusedShown());
    EXPECT_FALSE(ViewOf(avatars, AVATAR_1)->IsFocusedShown());
    EXPECT_EQ(PreviewShows(avatars, "Avatar"), "avatar_2(Clone)");
    // The test localisation shows the key in brackets followed by its arguments, here the 3 and 10
    // of the progress record.
    EXPECT_EQ(avatars.ItemDescription()->Text(), "[item_desc_41] 3 10");
    EXPECT_TRUE(shown.SelectButton()->Locked());
    // Checks the tap as well as the flag: a locked button must not be reachable by the driver.
    EXPECT_FALSE(driver.IsReachable(shown.SelectButton()->GetGameObject()));

    // The amount changes while the window is open and with no further tap, so the view has to
    // react to the player's items itself.
    user->Items()->Set(AVATAR_2, 1);
    EXPECT_FALSE(ViewOf(avatars, AVATAR_2)->IsLockedShown()) << "the lock follows the player's amount";
}

TEST_F(ChangePortraitWindowTest, SelectSendsUserSetAndTheServersChoiceIsSelected) {
    // One selection: the element tapped, the request key it should appear under, the server's
    // answer and the element selected afterwards. The tab text is only a label for failures;
    // sent_key decides which panel is used.
    struct Case {
        const char* tab;
        int32_t tapped;
        const char* sent_key;
        const char* answer;
        int32_t selected;
    };
    // In the third case frame 51 is requested but the server answers 50, so the selection must
    // follow the answer and not the tap.
    for (const Case& c : {Case{"avatars", AVATAR_2, "avatar", R"({"user": {"info": {"avatar": 41}}})", AVATAR_2},
                          Case{"frames", FRAME_2, "frame", R"({"user": {"info": {"frame": 51}}})", FRAME_2},
                          Case{"frames, the server keeps its own", FRAME_2, "frame",
                               R"({"user": {"info": {"frame": 50}}})", FRAME_1}}) {
        SCOPED_TRACE(c.tab);
        // Puts the player back to 40 and 50, since the case before may have changed either;
        // otherwise the tapped element could already be the selected one.
        ApplyUser(fmt::format(R"({{"info": {{"avatar": {}, "frame": {}}}}})", AVATAR_1, FRAME_1));
        user->Items()->Set(AVATAR_2, 1);
        ChangePortraitWindow& shown = Open();
        const bool frames = std::string(c.sent_key) == "frame";
        if (frames) {
            ASSERT_TRUE(SwitchTo(*shown.FramesTabButton()));
            EXPECT_EQ(shown.CurrentPanel(), ChangePortraitWindow::Panel::Frames);
        }
        BaseChangePortraitPanel& panel = frames ? static_cast<BaseChangePortraitPanel&>(*shown.FramePanel())
                                                : static_cast<BaseChangePortraitPanel&>(*shown.AvatarPanel());
        ASSERT_TRUE(Tap(panel, c.tapped));
        ASSERT_FALSE(shown.SelectButton()->Locked());
        // Requests add up over the cases, so each is checked against the count just before its
        // click.
        const int before = Sent("user_set");
        ASSERT_TRUE(driver.Click(shown.SelectButton()->GetGameObject()));
        ASSERT_EQ(Sent("user_set"), before + 1);
        const engine::json::Json vars = SentVars();
        EXPECT_EQ(vars.value(c.sent_key, 0), c.tapped);
        EXPECT_TRUE(vars[frames ? "avatar" : "frame"].is_null());
        // The fallback "x" would show up if the key were missing, so this proves that the nick is
        // sent and is empty.
        EXPECT_EQ(vars.value("nick", std::string("x")), "") << "the nick is left alone";
        EXPECT_EQ(Selected(panel), frames ? FRAME_1 : AVATAR_1) << "selected only on the answer";
        Reply(c.answer);
        EXPECT_EQ(Selected(panel), c.selected);
        EXPECT_TRUE(ViewOf(panel, c.selected)->IsSelectedShown());
        // Locked when the server accepted the tap. In the third case 50 is selected while 51 stays
        // tapped, so the button is open again.
        EXPECT_EQ(shown.SelectButton()->Locked(), c.selected == c.tapped);
        shown.Close();
        driver.Advance(1.0);
    }
}

TEST_F(ChangePortraitWindowTest, ARefusedSelectionIsLoggedAndLeavesTheSelection) {
    // Owned, so that the select button is open and the refusal comes from the server rather than
    // from the lock.
    user->Items()->Set(AVATAR_2, 1);
    ChangePortraitWindow& shown = Open();
    ASSERT_TRUE(Tap(*shown.AvatarPanel(), AVATAR_2));
    ASSERT_TRUE(driver.Click(shown.SelectButton()->GetGameObject()));
    Reply(R"({"error": "Unknown avatar"})");
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(Logged("Failed to select portrait element: "));
    EXPECT_EQ(Selected(*shown.AvatarPanel()), AVATAR_1);
    // The focus stays on the tapped avatar although the selection did not move, and that
    // difference is what keeps the button open.
    EXPECT_EQ(Focused(*shown.AvatarPanel()), AVATAR_2);
    EXPECT_FALSE(shown.SelectButton()->Locked()) << "a retry is possible";
}

TEST_F(ChangePortraitWindowTest, ATabSwitchDropsAnUnsavedFocus) {
    ChangePortraitWindow& shown = Open();
    ASSERT_TRUE(SwitchTo(*shown.FramesTabButton()));
    windows::FrameChangePanel& frames = *shown.FramePanel();
    EXPECT_TRUE(shown.FramesTabButton()->Locked());
    EXPECT_FALSE(shown.AvatarsTabButton()->Locked());
    ASSERT_TRUE(Tap(frames, FRAME_2));
    EXPECT_EQ(PreviewShows(frames, "Frame"), "frame_2(Clone)");
    // Frame 51 is owned and not the selected one, so both reasons for a lock are absent.
    EXPECT_FALSE(shown.SelectButton()->Locked());

    ASSERT_TRUE(SwitchTo(*shown.AvatarsTabButton()));
    EXPECT_EQ(shown.CurrentPanel(), ChangePortraitWindow::Panel::Avatars);
    EXPECT_FALSE(frames.GetGameObject().ActiveSelf());
    // The panel goes back to the selected frame as it is left, already while hidden: focus, marker
    // and preview all return to frame 50.
    EXPECT_EQ(Focused(frames), FRAME_1);
    EXPECT_FALSE(ViewOf(frames, FRAME_2)->IsFocusedShown());
    EXPECT_EQ(PreviewShows(frames, "Frame"), "frame_1(Clone)");
    EXPECT_TRUE(shown.SelectButton()->Locked());

    // Coming back must not restore the dropped focus on frame 51.
    ASSERT_TRUE(SwitchTo(*shown.FramesTabButton()));
    EXPECT_EQ(Focused(frames), FRAME_1);
    EXPECT_TRUE(shown.SelectButton()->Locked());
    // Neither focusing nor switching tabs may save anything; only the select button sends.
    EXPECT_EQ(Sent("user_set"), 0);
}

TEST_F(ChangePortraitWindowTest, AnUnlistedCurrentElementSelectsNothingAndMissingTextsFallBack) {
    // No listed avatar has the id 999, so the avatar panel has nothing to mark. Only the avatar is
    // changed here.
    ApplyUser(R"({"info": {"avatar": 999}})");
    // Returns an empty text for the item keys and the bracketed key for the rest, so item names
    // and descriptions have to use their fallback while the window's other texts still resolve. It
    // must be in place before the window opens and builds its texts.
    foundation::Hooks().localize = [](std::string_view key, const std::vector<std::string>&) {
        return key.starts_with("item_") ? std::string() : "[" + std::string(key) + "]";
    };
    ChangePortraitWindow& shown = Open();
    AvatarChangePanel& avatars = *shown.AvatarPanel();
    EXPECT_EQ(Selected(avatars), 0);
    EXPECT_EQ(Focused(avatars), 0);
    EXPECT_EQ(PreviewShows(avatars, "Avatar"), "");
    EXPECT_TRUE(shown.SelectButton()->Locked());
    EXPECT_NE(driver.FindText("@avatar_1"), nullptr) << "a missing name shows the code";

    ASSERT_TRUE(Tap(avatars, AVATAR_1));
    // The fallback description is the code with the progress in brackets. Avatar 40 has no record
    // and shows 0, 0, while avatar 41 below shows its 3, 10.
    EXPECT_EQ(avatars.ItemDescription()->Text(), "@avatar_1(0, 0)") << "no progress record";
    // Avatar 40 is owned and nothing is selected, so it can be chosen even though it is the
    // player's starting avatar.
    EXPECT_FALSE(shown.SelectButton()->Locked());
    ASSERT_TRUE(Tap(avatars, AVATAR_2));
    EXPECT_EQ(avatars.ItemDescription()->Text(), "@avatar_2(3, 10)");
}

TEST_F(ChangePortraitWindowTest, TheProfileWindowsPortraitButtonOpensTheWindowThroughItsOpener) {
    // Stands between the profile window's button and the real window, which the button reaches
    // only through this interface.
    struct Opener : ui_views::IChangePortraitOpener {
        ui::AbstractWindow* Of() override { return ChangePortraitWindow::Of().Get(); }
    } opener;
    ui_views::Hooks().change_portrait = &opener;
    ASSERT_TRUE(windows::PlayerProfileWindow::Of());
    ASSERT_TRUE(driver.Settle());
    // Searched under the current screen, which is the profile window just opened, so the button
    // tested is the one a player would tap there.
    auto* button = Current()->GetGameObject().GetComponentInChildren<ui_views::ChangePortraitButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(driver.Click(button->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    EXPECT_NE(controller->GetOpenWindow<ChangePortraitWindow>(), nullptr);
    ui_views::Hooks().change_portrait = nullptr;
}

} // namespace
