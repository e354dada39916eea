/*
 * Opens the error, no-connection, forced-update, info and coming-soon windows and answers them as
 * a player would, with taps, buttons and the back key. Opening and closing take frames, so a test
 * asks, lets the driver settle, then compares the shown texts, the list of windows and the
 * callbacks run. The windows share the controller's state: a creation lock makes it refuse new
 * windows, and a window that may not close holds an error back. The error and no-connection
 * windows hold a lock of their own while open, so many checks end on an exact list that would
 * reveal a leftover one.
 */
#include "engine/widgets/rich_text.h"
#include "static_data/item.h"
#include "ui/button_text.h"
#include "ui/window_closer.h"
#include "windows/coming_soon_window.h"
#include "windows/forced_update_window.h"
#include "windows/info_screen_extensions.h"
#include "windows/info_window.h"
#include "windows/info_window_editor.h"
#include "windows/no_connection_window.h"
#include "windows/standard_buttons.h"
#include "windows/window_kit.h"
#include "windows_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace windows_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using windows::ForcedUpdateWindow;
using windows::InfoWindow;
using windows::NoConnectionWindow;

// --- the error window ---

struct ErrorCase {
    // With texts loaded, the title and description keys are built from this one: second_game_copy
    // shows [second_game_copy_title] and [second_game_copy_desc].
    const char* key;
    bool texts_loaded;
    // Shown as the description only while the texts are not loaded; if it is empty as well, the
    // window falls back to "Server error!".
    const char* message;
    // Title, description and button label, in the order they are shown. The first one is also
    // expected in the window's name.
    std::vector<std::string> texts;
    const char* button;
};

class ErrorWindowTest : public WindowsTest, public ::testing::WithParamInterface<ErrorCase> {};

// Tries every other way out before the button, so the callback count of 0 in between shows that
// none of them counts as an answer.
TEST_P(ErrorWindowTest, ShowsItsTextsAndOnlyItsButtonClosesIt) {
    const ErrorCase& c = GetParam();
    root.texts_loaded = c.texts_loaded;
    int callbacks = 0;
    // The caller's own log fields must survive next to the key that the window adds to them.
    engine::json::Json log = engine::json::Json::object();
    log["actions"] = "level_start";
    InfoWindow::OfError(
        c.key, c.message, [&] { ++callbacks; }, log);
    ASSERT_TRUE(driver.Settle());
    auto* window = CurrentAs<InfoWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ShownTexts(), c.texts);
    EXPECT_EQ(window->LogParams()["key"], c.key);
    EXPECT_EQ(window->LogParams()["actions"], "level_start");
    EXPECT_THAT(Windows(), ElementsAre("InfoWindow " + c.texts[0] + " current cannot close",
                                       "creation locked by \"OpenConnectionErrorWindow\""));

    // The back key, the tap and the cross come one after another, and a single settle gives any of
    // them time to close the window.
    driver.Back();
    TapOutside();
    ASSERT_TRUE(driver.Click(*window->CloseButton())) << "the cross is shown but closes nothing";
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Current(), window) << "neither the back key, a tap outside nor the cross closes it";
    EXPECT_EQ(callbacks, 0);

    // The button is the one way out: it runs the callback once, closes the window and releases the
    // creation lock.
    ASSERT_TRUE(Press(c.button));
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(callbacks, 1);
    EXPECT_THAT(Windows(), ElementsAre("no windows")) << "and no lock key is left";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ErrorWindowTest,
    ::testing::Values(
        ErrorCase{"server_not_available",
                  true,
                  "HTTP 500",
                  {"[server_not_available_title]", "[server_not_available_desc]", "[ok]"},
                  "[ok]"},
        ErrorCase{
            "second_game_copy", true, "", {"[second_game_copy_title]", "[second_game_copy_desc]", "[ok]"}, "[ok]"},
        ErrorCase{"game_logic_error",
                  true,
                  "Err data",
                  {"[game_logic_error_title]", "[game_logic_error_desc]", "[ok]"},
                  "[ok]"},
        ErrorCase{"server_not_available", false, "HTTP 500", {"Error", "HTTP 500", "Ok"}, "Ok"},
        ErrorCase{"second_game_copy", false, "Err seq 12", {"Error", "Err seq 12", "Ok"}, "Ok"},
        ErrorCase{"game_logic_error", false, "", {"Error", "Server error!", "Ok"}, "Ok"}),
    [](const ::testing::TestParamInfo<ErrorCase>& param_info) {
        const ErrorCase& c = param_info.param;
        // Test names must differ, and a key alone repeats. For example, game_logic_error without
        // texts and with an empty message becomes game_logic_error_no_texts_empty.
        return std::string(c.key) + (c.texts_loaded ? "_texts" : "_no_texts") + (*c.message == '\0' ? "_empty" : "");
    });

// One window of the request service at a time: a second failure, of either kind, shows nothing and calls nothing,
// and after the first window's button the next one opens.
TEST_F(WindowsTest, ASecondFailureShowsNothingUntilTheFirstWindowIsAnswered) {
    // Runs in both orders, because either kind must block the other as well as itself.
    for (const bool error_first : {true, false}) {
        SCOPED_TRACE(error_first ? "error window first" : "no-connection window first");
        std::vector<std::string> called;
        // The name is captured by value: the callback runs on a later press, when this lambda's
        // argument is gone. The list is captured by reference and outlives the windows.
        auto show_error = [&](const std::string& name) {
            InfoWindow::OfError("server_not_available", "", [&called, name] { called.push_back(name); });
        };
        auto show_no_connection = [&](const std::string& name) {
            NoConnectionWindow::Of([&called, name] { called.push_back(name); });
        };
        error_first ? show_error("first") : show_no_connection("first");
        ASSERT_TRUE(driver.Settle());
        ui::AbstractWindow* first = Current();
        ASSERT_NE(first, nullptr);
        // Both requests come while the first window is still open, one of its own kind and one of
        // the other.
        show_error("second error");
        show_no_connection("second no-connection");
        ASSERT_TRUE(driver.Settle());
        EXPECT_EQ(Current(), first);
        EXPECT_EQ(controller->OpenedWindowsCount(), 1u);

        ASSERT_TRUE(Press("[ok]"));
        ASSERT_TRUE(driver.Settle());
        // The refused requests were dropped, not queued: their callbacks do not run, and no window
        // follows by itself once the first is answered.
        EXPECT_THAT(called, ElementsAre("first"));
        EXPECT_THAT(Windows(), ElementsAre("no windows"));

        // A new request is needed to get the next window, and it succeeds because the first window
        // gave its lock back.
        show_no_connection("next");
        ASSERT_TRUE(driver.Settle());
        ASSERT_NE(CurrentAs<NoConnectionWindow>(), nullptr) << "the next failure shows its window";
        ASSERT_TRUE(Press("[ok]"));
        ASSERT_TRUE(driver.Settle());
        EXPECT_THAT(called, ElementsAre("first", "next"));
    }
}

// A window the service refuses takes no creation lock, so nothing is blocked once the refusal's cause is gone.
TEST_F(WindowsTest, ARefusedErrorOrNoConnectionWindowLeavesNoLockBehind) {
    // Any creation lock makes the controller refuse new windows; this one stands in for another
    // part of the game holding it.
    controller->AddNewWindowsCreationAvailableLock("Tutorial");
    int callbacks = 0;
    InfoWindow::OfError("game_logic_error", "Err", [&] { ++callbacks; });
    NoConnectionWindow::Of([&] { ++callbacks; });
    ASSERT_TRUE(driver.Settle());
    // Tutorial is the only lock listed, so neither refused request added its own. A leftover one
    // would keep the next check from passing.
    EXPECT_THAT(Windows(), ElementsAre("no windows", "creation locked by \"Tutorial\""));
    controller->RemoveNewWindowsCreationAvailableLock("Tutorial");
    EXPECT_TRUE(controller->NewWindowsCreationAvailable());
    EXPECT_TRUE(windows::Of<windows::ComingSoonWindow>(false, true)) << "windows open again";
    // A refusal does not count as an answer, so neither callback runs, even after the lock is
    // lifted.
    EXPECT_EQ(callbacks, 0);
}

TEST_F(WindowsTest, AnErrorWaitsUntilEveryOpenWindowMayClose) {
    engine::Handle<InfoWindow> busy = InfoWindow::Of("busy", "", false, false, false, true);
    ASSERT_TRUE(busy);
    // An open window with CanClose at false holds the error back, although no creation lock is
    // set.
    busy->CanClose().SetValue(false);
    ASSERT_TRUE(driver.Settle());
    InfoWindow::OfError("server_not_available", "", {});
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(ShownTexts(), ElementsAre("busy")) << "no error window while the open one may not close";
    // Nothing asks for the error again: once the value changes, the waiting request closes the
    // busy window and opens its own. This differs from a request refused by a lock, which is
    // dropped.
    busy->CanClose().SetValue(true);
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(busy);
    EXPECT_THAT(Windows(), ElementsAre("InfoWindow [server_not_available_title] current cannot close",
                                       "creation locked by \"OpenConnectionErrorWindow\""));
}

// --- the no-connection window ---

TEST_F(WindowsTest, NoConnectionRetriesWithItsButtonAndClosesByTheBackKeyWithoutRetrying) {
    // Starts without texts, as when the connection fails before they arrive, then repeats the same
    // steps with them.
    for (const bool texts : {false, true}) {
        SCOPED_TRACE(texts ? "texts loaded" : "texts not loaded");
        root.texts_loaded = texts;
        int retries = 0;
        NoConnectionWindow::Of([&] { ++retries; });
        ASSERT_TRUE(driver.Settle());
        ASSERT_NE(CurrentAs<NoConnectionWindow>(), nullptr);
        // The title and description have built-in fallbacks, but the button reads [ok] in both
        // cases, unlike the error window's plain "Ok".
        const std::vector<std::string> expected =
            texts ? std::vector<std::string>{"[no_connection_title]", "[no_connection_desc]", "[ok]"}
                  : std::vector<std::string>{"Connection error", "Internet connection required", "[ok]"};
        EXPECT_EQ(ShownTexts(), expected);
        // The line lacks "cannot close", unlike the error window's: this window holds a lock
        // against others but may itself be closed.
        EXPECT_THAT(Windows(),
                    ElementsAre("NoConnectionWindow current", "creation locked by \"OpenNoConnectionWindow\""));
        ASSERT_TRUE(Press("[ok]"));
        ASSERT_TRUE(driver.Settle());
        EXPECT_EQ(retries, 1);
        EXPECT_THAT(Windows(), ElementsAre("no windows"));

        // The second window opens only if the first gave its lock back, so this step also checks
        // the release after a retry.
        NoConnectionWindow::Of([&] { ++retries; });
        ASSERT_TRUE(driver.Settle());
        driver.Back();
        ASSERT_TRUE(driver.Settle());
        EXPECT_EQ(retries, 1) << "the back key closes without a retry";
        EXPECT_THAT(Windows(), ElementsAre("no windows")) << "closing gives the lock back";
    }
}

// --- the forced update ---

TEST_F(WindowsTest, TheForcedUpdateClosesTheOthersAndCannotBeClosedItsButtonOpensTheStore) {
    // Another window is opened first, to show that the forced update removes it instead of
    // stacking on top.
    ASSERT_TRUE(windows::ComingSoonWindow::Of());
    ASSERT_TRUE(driver.Settle());
    ForcedUpdateWindow::Of();
    ASSERT_TRUE(driver.Settle());
    auto* window = CurrentAs<ForcedUpdateWindow>();
    ASSERT_NE(window, nullptr);
    // Exactly one line: the earlier window is gone, and no creation lock is listed for this one.
    EXPECT_THAT(Windows(), ElementsAre("ForcedUpdateWindow current cannot close"));
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"[update_game_title]", "[update_game_desc]", "[update]"}));

    // Three ways of closing are tried, the last one straight through the controller, past any
    // input handling.
    driver.Back();
    TapOutside();
    controller->CloseTopScreen();
    ASSERT_TRUE(driver.Settle());
    // Pressed twice because the button must stay usable: a player may come back from the store
    // without updating. Each press opens the store once, hence the 2.
    ASSERT_TRUE(Press("[update]"));
    ASSERT_TRUE(Press("[update]"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(root.store_opens, 2);
    EXPECT_TRUE(window->IsAlive());
    EXPECT_FALSE(window->IsClosing());
    EXPECT_TRUE(driver.IsShown(window->GetGameObject()));

    // Counts the objects in the engine as well as the listed windows, so a hidden duplicate would
    // show up too.
    ForcedUpdateWindow::Of();
    EXPECT_EQ(engine.FindObjectsOfType<ForcedUpdateWindow>().size(), 1u) << "a second one needs the first closed";
    EXPECT_THAT(Windows(), ElementsAre("ForcedUpdateWindow current cannot close"));

    // A close-all empties the controller's stack, yet the window must go on covering the screen,
    // so the checks look at the object itself.
    controller->CloseAllScreens();
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(driver.IsShown(window->GetGameObject())) << "a close-all takes it off the stack but not off the screen";
    EXPECT_FALSE(window->IsClosing());
}

// --- the info window and its variant ---

struct FlagsCase {
    // Governs the tap outside; the cross works without it.
    bool can_close;
    bool show_close_button;
};

class InfoWindowFlagsTest : public WindowsTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(InfoWindowFlagsTest, TheTapOutsideAndTheCrossFollowTheFlags) {
    const FlagsCase& c = GetParam();
    engine::Handle<InfoWindow> window =
        InfoWindow::Of("attention", "text", c.can_close, c.show_close_button, false, true);
    ASSERT_TRUE(window);
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(static_cast<bool>(driver.IsShown(*window->CloseButton())), c.show_close_button);
    // The flag and CanClose are separate: a window with can_close false ignores taps outside, but
    // its own buttons and cross can still close it.
    EXPECT_TRUE(window->CanClose().Value()) << "the flag leaves the window's own CanClose alone";
    TapOutside();
    ASSERT_TRUE(driver.Settle());
    // The handle reads null once the window is gone, so !window means closed.
    EXPECT_EQ(!window, c.can_close) << "a tap outside closes it exactly when it may";
    // Only the fixed window with a cross gets here. With both flags on, the tap has already closed
    // it, and with both off there is no cross to click, so the window stays.
    if (window && c.show_close_button) {
        ASSERT_TRUE(driver.Click(*window->CloseButton()));
        ASSERT_TRUE(driver.Settle());
        EXPECT_FALSE(window) << "the cross closes it";
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, InfoWindowFlagsTest,
                         ::testing::Values(FlagsCase{true, false}, FlagsCase{false, true}, FlagsCase{false, false},
                                           FlagsCase{true, true}),
                         [](const ::testing::TestParamInfo<FlagsCase>& param_info) {
                             // Builds names such as fixed_with_cross from the two flags, one for
                             // each of the four combinations.
                             return std::string(param_info.param.can_close ? "closable" : "fixed") +
                                    (param_info.param.show_close_button ? "_with_cross" : "_without_cross");
                         });

TEST_F(WindowsTest, ButtonsCloseTheWindowFirstThenRunTheirActionAndADisabledOneIgnoresTaps) {
    std::vector<std::string> journal;
    engine::Handle<InfoWindow> window = InfoWindow::Of("attention", "exit_desc", true, false, false, false);
    ASSERT_TRUE(window);
    // The action asks the window for its state at the moment it runs, so the journal tells whether
    // closing had already begun. It also shows that the handle still works inside the action.
    window
        ->AddButton(core::ButtonPrefab::GreenSquareButtonWithText, "resume", nullptr,
                    [&] { journal.push_back(window->IsClosing() ? "exit while closing" : "exit while open"); })
        .AddButton(
            core::ButtonPrefab::RedSquareButtonWithText, "locked", nullptr, [&] { journal.push_back("locked"); }, false)
        .FinishAddingButtons();
    ASSERT_TRUE(driver.Settle());
    engine::GameObject* resume = ButtonLabelled("resume");
    engine::GameObject* locked = ButtonLabelled("locked");
    ASSERT_NE(resume, nullptr);
    ASSERT_NE(locked, nullptr);
    // Comparing the centres shows that buttons stand from left to right in the order they were
    // added.
    EXPECT_LT(driver.ScreenCenter(*resume)->x, driver.ScreenCenter(*locked)->x) << "laid out in a row, in order";
    // The last argument of AddButton was false, so the button is drawn but the driver cannot reach
    // it.
    EXPECT_FALSE(driver.IsReachable(*locked));
    // The title becomes part of the class name, which tells several info windows apart.
    EXPECT_EQ(window->ClassName(), "InfoWindow attention");

    ASSERT_TRUE(Press("resume"));
    // Checked before settling: the action runs with the press and does not wait for the window to
    // finish closing.
    EXPECT_THAT(journal, ElementsAre("exit while closing"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(window);
}

TEST_F(WindowsTest, AButtonOfAWindowThatMayNotCloseRunsItsActionAndTheWindowStays) {
    int clicks = 0;
    engine::Handle<InfoWindow> window = InfoWindow::Of("", "", false, false, false, true);
    ASSERT_TRUE(window);
    // Here the window's own CanClose is off, not just the flag, so even its button cannot close
    // it. The action must run all the same.
    window->CanClose().SetValue(false);
    window->AddButton(core::ButtonPrefab::GreenSquareButtonWithText, "go", nullptr, [&] { ++clicks; })
        .FinishAddingButtons();
    ASSERT_TRUE(driver.Settle());
    ASSERT_TRUE(Press("go"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(window);
    EXPECT_EQ(window->ClassName(), "InfoWindow") << "no title, no blank";
}

TEST_F(WindowsTest, IconButtonsShowTheItemsIconAndTextButtonsReportAnIconAskedOfThem) {
    // The icon is looked up by the item's ModelId under img/icons, so a sprite is registered at
    // the path that "Money1" leads to.
    engine.GetResources().Register<engine::Sprite>("img/icons/Money1", [] {
        return engine::Sprite::Create(nullptr, engine::Rect{0, 0, 64, 64});
    });
    static_data::Item coins;
    coins.ModelId = "Money1";
    engine::Handle<InfoWindow> window = InfoWindow::Of("shop", "", true, false, false, true);
    ASSERT_TRUE(window);
    // The same item goes to both buttons. The first prefab has a place for an icon; the second has
    // none and must log that, yet still be added.
    window->AddButton(core::ButtonPrefab::GreenSquareButtonWithIconAndText, "buy", &coins)
        .AddButton(core::ButtonPrefab::GreenSquareButtonWithText, "plain", &coins)
        .FinishAddingButtons();
    ASSERT_TRUE(driver.Settle());
    engine::GameObject* buy = ButtonLabelled("buy");
    ASSERT_NE(buy, nullptr);
    EXPECT_TRUE(driver.IsShown(*buy->Find("Icon")));
    EXPECT_TRUE(Logged("Trying to create button with sprite from non icon type : GreenSquareButtonWithText"));
    EXPECT_NE(ButtonLabelled("plain"), nullptr) << "the button is still added";
}

TEST_F(WindowsTest, InitMovesAReadyButtonIntoTheRowAndItClosesTheWindowThenCallsBack) {
    engine::Handle<InfoWindow> window = InfoWindow::Of("", "", false, false, false, true);
    ASSERT_TRUE(window);
    // The button is built outside the window, as a ready object that Init takes over.
    engine::GameObject& ready = engine.CreateObject("Ready");
    windows::StandardButtonFace& face =
        windows::BuildStandardButton(ready, core::ButtonPrefab::RedSquareButtonWithText);
    face.SetText("ready");
    int calls = 0;
    // A listener that must be dropped. It adds 100, so if it survived beside the new one the count
    // would be 101, not 1.
    face.Button()->SetOnClick([&] { calls += 100; });
    // Sets the texts, moves the button into the row and replaces its listeners with one that
    // closes the window and then calls back.
    window->Init(
        "title", "text", [&] { ++calls; }, face.Button());
    window->FinishAddingButtons();
    ASSERT_TRUE(driver.Settle());
    // The same object now hangs under the window's row, so it was moved and not copied.
    EXPECT_EQ(ready.Parent(), window->ButtonPlace());
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"title", "text", "ready"}));
    ASSERT_TRUE(Press("ready"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(calls, 1) << "its earlier listeners are gone";
    EXPECT_FALSE(window);
}

// This variant is closed through its own buttons: there is no cross object at all, and a tap
// outside is ignored.
TEST_F(WindowsTest, TheEditorVariantHasNoCloseControlsOnlyItsButtons) {
    engine::Handle<windows::InfoWindowEditor> window = windows::InfoWindowEditor::Of("title", "text", false, true);
    ASSERT_TRUE(window);
    // The button gets no action of its own; closing the window is built into it.
    window->AddButton(core::ButtonPrefab::GreenSquareButtonWithText, "ok").FinishAddingButtons();
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"title", "text", "ok"}));
    EXPECT_EQ(window->GetGameObject().Find("Content/Close"), nullptr);
    TapOutside();
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(window);
    EXPECT_EQ(window->ClassName(), "InfoWindowEditor title");
    ASSERT_TRUE(Press("ok"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(window);
}

TEST_F(WindowsTest, ComingSoonShowsItsTextsAndItsOkCloses) {
    engine::Handle<windows::ComingSoonWindow> window = windows::ComingSoonWindow::Of();
    ASSERT_TRUE(window);
    ASSERT_TRUE(driver.Settle());
    // The button's label is the plain word "Ok", not a bracketed key, so the press below has to
    // use that text.
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"[coming_soon_title]", "[coming_soon_desc]", "Ok"}));
    ASSERT_TRUE(Press("Ok"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(window);
}

TEST_F(WindowsTest, TheNoFreeSpaceNoticeIsClosableAndHasOneOkButton) {
    windows::InfoScreenExtensions::OfNoFreeSpace();
    ASSERT_TRUE(driver.Settle());
    ASSERT_NE(CurrentAs<InfoWindow>(), nullptr);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"[attention]", "[no_free_space]", "[ok]"}));
    // The notice may be closed by a tap outside as well, without using its button.
    TapOutside();
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Windows(), ElementsAre("no windows"));
}

// --- the kit ---

TEST_F(WindowsTest, AWindowsHandleReadsNullWhenRefusedAndOnceItIsGone) {
    // With a lock in place the call returns a handle that reads null, so callers have to test it
    // before use.
    controller->AddNewWindowsCreationAvailableLock("Busy");
    EXPECT_FALSE(windows::Of<windows::ComingSoonWindow>(false, true));
    controller->RemoveNewWindowsCreationAvailableLock("Busy");
    int inits = 0;
    engine::json::Json log = engine::json::Json::object();
    log["from"] = "test";
    engine::Handle<windows::ComingSoonWindow> window = windows::Of<windows::ComingSoonWindow>(
        false, true, [&](windows::ComingSoonWindow&) { ++inits; }, log);
    ASSERT_TRUE(window);
    // No frame has run yet, so the init callback was called, once, before the handle was returned.
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(window->LogParams()["from"], "test");
    // The handle follows the window's life: the same variable that was valid above reads null
    // after the closing has settled.
    window->Close();
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(window);

    // Comes last because nothing can be opened through the kit afterwards. Without a root the call
    // gives a null handle and logs the window's name.
    windows::SetRoot(nullptr);
    EXPECT_FALSE(windows::Of<windows::ComingSoonWindow>(false, true));
    EXPECT_TRUE(Logged("[Windows] ComingSoonWindow not opened: there is no window service"));
}

} // namespace
} // namespace windows_test
