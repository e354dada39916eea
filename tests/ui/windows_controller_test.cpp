/*
 * Drives ui::WindowsController frame by frame and checks its window stack, its events, its
 * creation locks, its restart and show queues and the fading of its layer, along with the table
 * that maps window classes to template paths. The fixture turns controller events into strings in
 * `events`, which tests clear after their setup and then compare as an ordered list. Many
 * expectations come in two halves: what holds right after a call, and what holds after Frames(1),
 * because a window closed through its own Close() leaves the stack one frame later. Advance(0.3f)
 * gives fades and hides the time to finish.
 */
#include "core/assets_manager.h"
#include "engine/dispose_on_destroy.h"
#include "engine/object.h"
#include "engine/subject.h"
#include "engine/tween_manager.h"
#include "engine/widgets/canvas.h"
#include "ui/assets_window_templates.h"
#include "window_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace ui_test {
namespace {

using engine::Handle;
using ui::AbstractWindow;

// Two window classes of one simple name, as two layers of the game may have.
namespace game_a {
class LevelEndWindow : public RecordingWindow {};
} // namespace game_a
namespace game_b {
class LevelEndWindow : public RecordingWindow {};
} // namespace game_b
// A class of a built-in name that registers no row of its own.
namespace game_windows {
class InfoWindow : public RecordingWindow {};
} // namespace game_windows

// Adds a written record of controller events to the base fixture. The base constructor has already
// created the controller, so these subscriptions can be made here, before any test opens a window.
class WindowsControllerTest : public WindowTest {
protected:
    WindowsControllerTest() {
        controller->WindowOpenEvent().Subscribe([this](AbstractWindow* w) { events.push_back("open " + Name(w)); });
        controller->WindowClosedEvent().Subscribe([this](AbstractWindow* w) { events.push_back("closed " + Name(w)); });
        controller->WindowClosedAllEvent().Subscribe(
            [this](AbstractWindow* w) { events.push_back("closed all " + Name(w)); });
    }
    // Null is a regular argument of the closed-all event: closing the whole stack at once gives
    // "closed all none", while a last window that goes by itself is passed along, as in "closed
    // all WindowA".
    static std::string Name(AbstractWindow* w) { return w ? w->ClassName() : "none"; }

    std::vector<std::string> events;
};

TEST_F(WindowsControllerTest, OpeningOverAWindowFadesItAndBackBringsItBackOneFrameAfterTheClose) {
    WindowA* a = Open<WindowA>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetGameObject().Name(), "WindowA");
    EXPECT_EQ(a->GetGameObject().Parent(), controller->Holder());
    // 0.3 seconds come to 18 frames at 60 a second, and Advance adds 2, so 20 frames run, enough
    // for the opening to end.
    Advance(0.3f);
    ASSERT_FALSE(a->IsOpening());
    ASSERT_FLOAT_EQ(a->GetCanvasGroup()->Alpha(), 1.0f);

    WindowB* b = Open<WindowB>();
    ASSERT_NE(b, nullptr);
    // The window object is destroyed later in the test, when the raw pointer must no longer be
    // used; the handle can still be asked whether its target lives.
    Handle<WindowB> b_handle(b);
    EXPECT_EQ(Current(), b);
    EXPECT_TRUE(a->IsMinimized().Value());
    EXPECT_FALSE(a->GetCanvasGroup()->BlocksRaycasts());
    Advance(0.3f);
    EXPECT_FLOAT_EQ(a->GetCanvasGroup()->Alpha(), 0.0f);
    ASSERT_FALSE(b->IsOpening());

    events.clear();
    // PressBack runs one frame itself, and the close happens in it. The stack therefore still
    // shows WindowB here and moves on with the next Frames(1).
    PressBack();
    EXPECT_TRUE(b->IsClosing());
    EXPECT_EQ(events, (std::vector<std::string>{"closed WindowB"}));
    EXPECT_EQ(Current(), b) << "the stack moves one frame after the close";
    Frames(1);
    EXPECT_EQ(Current(), a);
    EXPECT_FALSE(a->IsMinimized().Value());
    EXPECT_TRUE(a->GetCanvasGroup()->BlocksRaycasts());
    EXPECT_EQ(controller->OpenedWindowsCount(), 1u);
    Advance(0.3f);
    EXPECT_FLOAT_EQ(a->GetCanvasGroup()->Alpha(), 1.0f);
    EXPECT_FALSE(b_handle) << "the closed window is destroyed after its hide";
    // Coming back to the front is no opening: WindowA is maximised without a second open event.
    EXPECT_EQ(events, (std::vector<std::string>{"closed WindowB"}));
}

TEST_F(WindowsControllerTest, FillActionRunsAfterRegistrationAndBeforeTheOpenEvent) {
    std::vector<std::string> seen;
    // The fill action and this subscriber write to the same list, so their relative order can be
    // read from it. The window is already the current one when it is filled, and listeners of the
    // open event see it filled.
    controller->WindowOpenEvent().Subscribe([&](AbstractWindow*) { seen.push_back("event"); });
    WindowA* a = controller->ScreenChange<WindowA>(
        false,
        [&](WindowA& w) {
            seen.push_back(Current() == &w ? "fill as current" : "fill before current");
            EXPECT_EQ(w.Controller(), controller);
            EXPECT_FALSE(w.IsOpening()) << "the opening waits for the first frame";
        },
        true, engine::json::Json{{"val", 3}});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"fill as current", "event"}));
    // The extra parameters given to ScreenChange are joined with the window's own "win" entry, not
    // put in its place.
    EXPECT_EQ(a->LogParams(), (engine::json::Json{{"win", "WindowA"}, {"val", 3}}));
    Frames(1);
    EXPECT_TRUE(a->IsOpening());
}

TEST_F(WindowsControllerTest, CreationLocksRefuseOpeningsAndCloseAllButNotOpenScreen) {
    WindowA* a = Open<WindowA>();
    controller->AddNewWindowsCreationAvailableLock("OpenConnectionErrorWindow");
    controller->AddNewWindowsCreationAvailableLock("OpenNoConnectionWindow");
    events.clear();

    EXPECT_EQ(Open<WindowB>(), nullptr);
    // Asking to close all others changes nothing about the refusal: the lock is honoured before
    // any open window is touched, so WindowA stays current and is not minimised.
    EXPECT_EQ(Open<WindowB>(true), nullptr);
    EXPECT_TRUE(Logged("New screen creation locked by keys: OpenConnectionErrorWindow, OpenNoConnectionWindow"));
    EXPECT_EQ(controller->OpenedWindowsCount(), 1u);
    EXPECT_EQ(Current(), a);
    EXPECT_FALSE(a->IsMinimized().Value());

    controller->CloseAllScreens("test");
    // Even the forced variant gives way to a creation lock. Its promise resolves at once although
    // nothing was closed, so a resolved promise does not prove that the stack is empty.
    auto closed = controller->CloseAllScreensPromise("test", true);
    EXPECT_TRUE(closed.IsResolved());
    EXPECT_TRUE(Logged("Screen closing locked by keys: OpenConnectionErrorWindow, OpenNoConnectionWindow"));
    EXPECT_FALSE(a->IsClosing());
    EXPECT_TRUE(events.empty());

    // OpenScreen does not ask the locks: both keys are still held here, yet the window opens and
    // becomes current.
    WindowB* b = controller->OpenScreen<WindowB>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Current(), b);
    EXPECT_EQ(events, (std::vector<std::string>{"open WindowB"}));
}

TEST_F(WindowsControllerTest, CreationLockKeysCountEveryHolder) {
    controller->AddNewWindowsCreationAvailableLock("k");
    controller->AddNewWindowsCreationAvailableLock("k");
    // The Once variant adds nothing when its key is already held, so two plain adds and this call
    // leave 2 entries, not 3.
    controller->AddNewWindowsCreationAvailableLockOnce("k");
    EXPECT_EQ(controller->NewWindowsCreationLocks().size(), 2u);
    EXPECT_TRUE(Logged("WindowsCreationLocks added key k, count = 2"));
    controller->RemoveNewWindowsCreationAvailableLock("k");
    EXPECT_TRUE(Logged("WindowsCreationLocks removed key k, count = 1"));
    EXPECT_FALSE(controller->NewWindowsCreationAvailable());
    controller->AddNewWindowsCreationAvailableLock("k");
    controller->AddNewWindowsCreationAvailableLockOnce("other");
    // One key was left after the single removal; adding "k" again makes 2 and "other" makes 3.
    // Removing all "k" entries drops two of them, so the logged count is 1, the total that remains
    // and not the number removed.
    controller->RemoveAllNewWindowsCreationAvailableLocks("k");
    EXPECT_TRUE(Logged("WindowsCreationLocks removed all keys k, count = 1"));
    EXPECT_EQ(controller->NewWindowsCreationLocks(), (std::vector<std::string>{"other"}));
    controller->ClearAllNewWindowsCreationAvailableLockers();
    EXPECT_TRUE(Logged("WindowsCreationLocks cleared"));
    EXPECT_TRUE(controller->NewWindowsCreationAvailable());
    EXPECT_NE(Open<WindowA>(), nullptr);
}

TEST_F(WindowsControllerTest, CloseAllOtherIsRefusedWhileTheCurrentWindowCannotClose) {
    WindowA* a = Open<WindowA>();
    a->CanClose().SetValue(false);
    events.clear();
    // ScreenChange returns null and leaves everything as it was when it may not close the current
    // window; it does not fall back to opening on top of it.
    EXPECT_EQ(Open<WindowB>(true), nullptr);
    EXPECT_EQ(Current(), a);
    EXPECT_FALSE(a->IsClosing());
    EXPECT_TRUE(events.empty());

    a->CanClose().SetValue(true);
    WindowB* b = Open<WindowB>(true);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(a->IsClosing());
    EXPECT_TRUE(Logged("CloseAllScreens by WindowB"));
    // The old stack is closed in full before the new window is announced. A listener of closed-all
    // therefore runs before WindowB's open event, and gets null instead of WindowA.
    EXPECT_EQ(events, (std::vector<std::string>{"closed WindowA", "closed all none", "open WindowB"}));
    EXPECT_EQ(controller->OpenedWindowsCount(), 1u);
    // WindowA's own delayed removal falls due in these frames, after the stack was already emptied
    // and refilled. It must find nothing to do, or it would take WindowB off or raise closed-all
    // again.
    Frames(2);
    EXPECT_EQ(Current(), b) << "the closed window's removal does not disturb the new one";
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(WindowsControllerTest, ClosingAWindowBelowTheTopLeavesTheTopCurrent) {
    WindowA* a = Open<WindowA>();
    WindowB* b = Open<WindowB>();
    WindowC* c = Open<WindowC>();
    Advance(0.3f);
    b->Close();
    EXPECT_EQ(controller->OpenedWindowsCount(), 3u);
    Frames(1);
    ASSERT_EQ(controller->OpenedWindowsCount(), 2u);
    // Index 0 is the bottom of the stack. With WindowB taken from the middle, A and C keep their
    // order.
    EXPECT_EQ(controller->OpenWindowsStack()[0], Handle<AbstractWindow>(a));
    EXPECT_EQ(controller->OpenWindowsStack()[1], Handle<AbstractWindow>(c));
    EXPECT_EQ(Current(), c);
    EXPECT_TRUE(a->IsMinimized().Value()) << "no maximise for a removal below the top";
}

TEST_F(WindowsControllerTest, ClosingTheOnlyWindowRaisesClosedAllWithIt) {
    WindowA* a = Open<WindowA>();
    // This promise is taken while a window is open, so it waits; the call at the end of the test
    // is made on an empty stack and gives a promise that is resolved from the start.
    auto all_closed = controller->WhenAllClosed();
    EXPECT_TRUE(all_closed.IsPending());
    events.clear();
    a->Close();
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"closed WindowA", "closed all WindowA"}));
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(all_closed.IsResolved());
    EXPECT_TRUE(controller->WhenAllClosed().IsResolved());
}

// Whoever the all-closed event wakes reads the settled state: nothing current, and a second wait for all closed is
// over at once (a tutorial step that waits for all windows to close, started by that event, must not wait for good).
TEST_F(WindowsControllerTest, AWaiterWokenByClosedAllSeesNoCurrentWindowWhicheverWayTheyClosed) {
    // The first three ways go through the controller, the last through the window, whose removal
    // from the stack comes a frame later. Running two frames after each covers both timings and
    // leaves the stack empty for the next way.
    const std::vector<std::pair<std::string, std::function<void(ui::WindowsController&, AbstractWindow&)>>> ways = {
        {"close all", [](ui::WindowsController& c, AbstractWindow&) { c.CloseAllScreens(); }},
        {"close all promise", [](ui::WindowsController& c, AbstractWindow&) { c.CloseAllScreensPromise("", false); }},
        {"close top", [](ui::WindowsController& c, AbstractWindow&) { c.CloseTopScreen(); }},
        {"close itself", [](ui::WindowsController&, AbstractWindow& w) { w.Close(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        WindowA* a = Open<WindowA>();
        // Starts as the open window, not as null, so that a callback that never runs fails the
        // null check below.
        AbstractWindow* current_seen = a;
        engine::Promise<void> second;
        // The second wait is asked for inside the callback on purpose: at that moment the
        // controller must already count as empty, not only after the event has been handed to
        // everyone.
        controller->WhenAllClosed().Then([&] {
            current_seen = Current();
            second = controller->WhenAllClosed();
        });
        close(*controller, *a);
        Frames(2);
        EXPECT_EQ(current_seen, nullptr);
        EXPECT_TRUE(second.IsResolved());
    }
}

TEST_F(WindowsControllerTest, DestroyedWindowsStayCountedUntilTheTopIsRead) {
    WindowA* a = Open<WindowA>();
    WindowB* b = Open<WindowB>();
    engine.Destroy(b->GetGameObject());
    engine.Destroy(a->GetGameObject());
    Frames(1);
    // The stack keeps entries for destroyed windows, and counting does not look at whether they
    // live. MinimizeTopScreen reads the top and drops dead entries on the way down, here both, so
    // the count goes from 2 to 0.
    EXPECT_EQ(controller->OpenedWindowsCount(), 2u);
    controller->MinimizeTopScreen();
    EXPECT_EQ(controller->OpenedWindowsCount(), 0u);

    WindowA* a2 = Open<WindowA>();
    WindowB* b2 = Open<WindowB>();
    engine.Destroy(a2->GetGameObject());
    Frames(1);
    controller->MinimizeTopScreen();
    EXPECT_EQ(controller->OpenedWindowsCount(), 2u) << "only the top is cleared; the dead entry below waits";
    // Once WindowB has left, the dead entry of the first window is at the top and is dropped in
    // the same step. The count goes from 2 straight to 0.
    b2->Close();
    Frames(1);
    EXPECT_EQ(controller->OpenedWindowsCount(), 0u);
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(WindowsControllerTest, BackKeyClosesTheCurrentWindowOnlyWhenEverythingAllows) {
    struct Case {
        const char* name;
        bool open_window;
        bool let_it_open;
        bool can_close;
        bool can_close_by_back;
        bool locked;
        bool closes;
    };
    // Each row but the last spoils one condition and leaves the others met, so a failing row
    // points at the check that was lost. A new condition for the back key needs a row here and a
    // field in Case.
    const Case cases[] = {
        {"no window", false, true, true, true, false, false},
        {"still opening", true, false, true, true, false, false},
        {"CanClose false", true, true, false, true, false, false},
        {"CanCloseByBackButton false", true, true, true, false, false, false},
        {"locker locked", true, true, true, true, true, false},
        {"everything allows", true, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one controller. The forced close takes away a window that the previous
        // row left open, and the 20 frames after it let the hide finish before the next window
        // opens.
        controller->CloseAllScreensPromise("reset", true);
        Advance(0.3f);
        if (c.locked) {
            locker->Lock("test");
        }
        WindowA* a = nullptr;
        if (c.open_window) {
            a = Open<WindowA>();
            // One frame starts the opening but does not finish it. A row with let_it_open false
            // presses the key in that state, which must leave the window open.
            Frames(1);
            if (c.let_it_open) {
                Advance(0.3f);
            }
            a->CanClose().SetValue(c.can_close);
            a->SetCanCloseByBackButton(c.can_close_by_back);
        }
        PressBack();
        if (a != nullptr) {
            EXPECT_EQ(a->IsClosing(), c.closes);
            a->CanClose().SetValue(true);
        }
        // A lock left from the locked row would keep the back key from working in the last row,
        // which expects a close.
        locker->ClearAllLocks();
    }
}

TEST_F(WindowsControllerTest, CloseAllPromiseWaitsForRefusingWindowsUnlessForced) {
    WindowA* a = Open<WindowA>();
    WindowB* b = Open<WindowB>();
    a->CanClose().SetValue(false);
    // Without force, the promise covers windows that refuse for now. WindowB closes at once, while
    // WindowA is only marked to close later, although both leave the stack immediately: the count
    // is 0 while WindowA is still not closing.
    auto waiting = controller->CloseAllScreensPromise("reload", false);
    EXPECT_TRUE(Logged("CloseAllScreensPromise reload"));
    EXPECT_TRUE(b->IsClosing());
    EXPECT_FALSE(a->IsClosing());
    EXPECT_TRUE(waiting.IsPending());
    EXPECT_EQ(controller->OpenedWindowsCount(), 0u);
    // Allowing the close is enough: no second request and no frame is needed for WindowA to close
    // and the promise to resolve.
    a->CanClose().SetValue(true);
    EXPECT_TRUE(a->IsClosing());
    EXPECT_TRUE(waiting.IsResolved());
    EXPECT_EQ(Current(), nullptr);

    WindowC* c = Open<WindowC>();
    c->CanClose().SetValue(false);
    events.clear();
    // With force, CanClose is passed over, so the window closes while the flag is still false and
    // the promise has nothing to wait for.
    auto forced = controller->CloseAllScreensPromise("reload", true);
    EXPECT_TRUE(c->IsClosing());
    EXPECT_TRUE(forced.IsResolved());
    EXPECT_EQ(events, (std::vector<std::string>{"closed WindowC", "closed all none"}));
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(controller->CloseAllScreensPromise("empty", false).IsResolved());
}

TEST_F(WindowsControllerTest, CloseTopScreenOnTheLastWindowRaisesClosedAll) {
    WindowA* a = Open<WindowA>();
    auto all_closed = controller->WhenAllClosed();
    events.clear();
    // Unlike a window's own Close(), this takes the window off the stack within the call, so both
    // events are there before any frame runs.
    controller->CloseTopScreen();
    EXPECT_TRUE(a->IsClosing());
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"closed WindowA", "closed all WindowA"}));
    EXPECT_TRUE(all_closed.IsResolved());
    // The removal that follows each close by one frame still comes, for a window already gone from
    // the stack. Two frames let it pass.
    Frames(2);
    EXPECT_EQ(events.size(), 2u) << "no second all-closed event when the delayed removal comes";
}

TEST_F(WindowsControllerTest, CloseTopScreenLeavesARefusingWindowOnTheStack) {
    WindowA* a = Open<WindowA>();
    WindowB* b = Open<WindowB>();
    Advance(0.3f);
    b->CanClose().SetValue(false);
    // A top window that may not close keeps its place; the stack must not move past it and bring
    // WindowA forward.
    controller->CloseTopScreen();
    EXPECT_EQ(controller->OpenedWindowsCount(), 2u);
    EXPECT_EQ(Current(), b);
    EXPECT_FALSE(b->IsClosing());
    b->CanClose().SetValue(true);
    controller->CloseCommand();
    EXPECT_EQ(Current(), a) << "the top-closed step runs at once";
    EXPECT_FALSE(a->IsMinimized().Value());
}

TEST_F(WindowsControllerTest, ClassesWithoutARowOrTemplateAreLoggedErrorsThatChangeNothing) {
    WindowA* a = Open<WindowA>();
    events.clear();
    // Closing all others is requested here to show the order of work: path and template are looked
    // up before anything is closed or minimised, so a class that cannot be opened costs the user
    // no open window.
    EXPECT_EQ(Open<UnlistedWindow>(true), nullptr);
    EXPECT_TRUE(Logged("Не найдено окно UnlistedWindow!"));
    EXPECT_EQ(controller->OpenScreen<UnlistedWindow>(), nullptr);
    EXPECT_FALSE(controller->GetWindow<UnlistedWindow>().has_value());
    EXPECT_EQ(Open<WindowWithoutTemplate>(true), nullptr);
    EXPECT_TRUE(Logged("Screen 'WindowWithoutTemplate' not found"));
    EXPECT_EQ(Current(), a);
    EXPECT_FALSE(a->IsClosing());
    EXPECT_FALSE(a->IsMinimized().Value());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Lines(engine::LogType::Error).empty());
}

TEST(WindowsHolderTest, EveryWindowClassHasItsRowAndLaterLayersCanAddTheirs) {
    const auto& table = ui::WindowsHolder::Windows();
    struct Row {
        const char* name;
        const char* path;
    };
    // Paths cannot be built from the class name: the BuyEnergyWindow row ends in
    // "BuyEnergyWIndow". Each path is therefore compared letter by letter.
    const Row rows[] = {
        {"ArtifactInfoWindow", "Windows/ArtifactInfoWindow"}, {"BuyEnergyWindow", "Windows/BuyEnergyWIndow"},
        {"ComingSoonWindow", "Windows/ComingSoonWindow"},     {"ForcedUpdateWindow", "Windows/ForcedUpdateWindow"},
        {"InfoWindowEditor", "Windows/InfoWindowEditor"},     {"UnitRecruitWindow", "Windows/UnitRecruitWindow"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ui::WindowsHolder::TryGetPath(row.name), std::optional<std::string>(row.path));
    }
    // A lower bound, since the table is static and may already hold rows added by other fixtures
    // in the same run.
    EXPECT_GE(table.size(), 45u);
    EXPECT_FALSE(ui::WindowsHolder::TryGetPath("RibbonWindow").has_value());
    EXPECT_TRUE(ui::WindowsHolder::Register("LaterLayerWindow", "Windows/LaterLayerWindow"));
    EXPECT_EQ(ui::WindowsHolder::TryGetPath("LaterLayerWindow"), "Windows/LaterLayerWindow");
    // A row without a class name is refused; false is the only sign of it.
    EXPECT_FALSE(ui::WindowsHolder::Register("", "Windows/X"));
    EXPECT_EQ(ui::WindowsHolder::SimpleName("windows::InfoWindow"), "InfoWindow");
    // The last part of the qualified name counts; namespaces, outer classes and their template
    // arguments are dropped.
    EXPECT_EQ(ui::WindowsHolder::SimpleName("a::Outer<b::C>::Inner"), "Inner");
    EXPECT_EQ(ui::WindowsHolder::ClassNameOf<WindowASub>(), "WindowASub");
}

TEST_F(WindowsControllerTest, ClassesOfOneSimpleNameOpenTheirOwnTemplates) {
    RegisterWindow<game_a::LevelEndWindow>("Windows/GameA/LevelEndWindow");
    RegisterWindow<game_b::LevelEndWindow>("Windows/GameB/LevelEndWindow");
    // Registers the template alone, without a row for the class. Opening it can work only through
    // the built-in row whose name equals the class's simple name.
    engine.RegisterTemplate("Windows/InfoWindow", [this](engine::GameObject& object) {
        object.AddComponent<engine::CanvasGroup>();
        object.AddComponent<game_windows::InfoWindow>().journal = &journal;
    });
    // Rows made for a type are kept apart from rows found by a string. The two classes do not
    // overwrite each other, and the lookup by plain name still gives the built-in path.
    EXPECT_EQ(ui::WindowsHolder::TryGetPath<game_a::LevelEndWindow>(), "Windows/GameA/LevelEndWindow");
    EXPECT_EQ(ui::WindowsHolder::TryGetPath<game_b::LevelEndWindow>(), "Windows/GameB/LevelEndWindow");
    EXPECT_EQ(ui::WindowsHolder::TryGetPath("LevelEndWindow"), "Windows/LevelEndWindow") << "the built-in row stays";

    auto* a = Open<game_a::LevelEndWindow>();
    auto* b = Open<game_b::LevelEndWindow>();
    auto* info = Open<game_windows::InfoWindow>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(info, nullptr) << "a class without a row of its own takes the built-in row of its simple name";
    EXPECT_EQ(controller->GetOpenWindow<game_a::LevelEndWindow>(), a);
    EXPECT_EQ(controller->GetOpenWindow<game_b::LevelEndWindow>(), b);
    // Class names do not tell the two windows apart, and the events below show the same text
    // twice. Code that needs one of them has to ask by type, as GetOpenWindow does.
    EXPECT_EQ(a->ClassName(), "LevelEndWindow");
    EXPECT_EQ(events, (std::vector<std::string>{"open LevelEndWindow", "open LevelEndWindow", "open InfoWindow"}));
    EXPECT_TRUE(Lines(engine::LogType::Warning).empty());
    EXPECT_TRUE(Lines(engine::LogType::Error).empty());
}

TEST_F(WindowsControllerTest, GetOpenWindowFindsSubclassesFromTheTop) {
    WindowASub* sub = Open<WindowASub>();
    Open<WindowB>();
    WindowA* a = Open<WindowA>();
    // WindowASub derives from WindowA, so both the bottom and the top window fit this lookup; the
    // search starts at the top and gives the later one.
    EXPECT_EQ(controller->GetOpenWindow<WindowA>(), a);
    EXPECT_EQ(controller->GetOpenWindow<WindowASub>(), sub);
    EXPECT_EQ(controller->GetOpenWindow<WindowC>(), nullptr);
    EXPECT_EQ(sub->ClassName(), "WindowASub");
}

TEST_F(WindowsControllerTest, CloseScreensOfTypeClosesRefusingWindowsOnceTheyMay) {
    WindowA* a = Open<WindowA>();
    WindowASub* sub = Open<WindowASub>();
    WindowB* b = Open<WindowB>();
    sub->CanClose().SetValue(false);
    // Subclasses are included. The refusing one is remembered, not skipped, and closes by itself
    // as soon as CanClose turns true; WindowB is left alone.
    controller->CloseScreensOfType<WindowA>();
    EXPECT_TRUE(a->IsClosing());
    EXPECT_FALSE(sub->IsClosing());
    EXPECT_FALSE(b->IsClosing());
    sub->CanClose().SetValue(true);
    EXPECT_TRUE(sub->IsClosing());
}

TEST_F(WindowsControllerTest, RestartQueueOpensTheSecondWindowOnlyAfterTheFirstClosed) {
    EXPECT_TRUE(controller->CheckRestartWindowQueue().IsResolved());
    int second_calls = 0;
    controller->OpenWindowOnRestart([this] { return Open<WindowA>(); });
    controller->OpenWindowOnRestart([this, &second_calls]() -> AbstractWindow* {
        ++second_calls;
        return Open<WindowB>();
    });
    EXPECT_TRUE(Logged("[WindowsController] Add window on restart. Count = 2"));

    core::BuildSettings::SetGameType(core::GameTypeEnum::Editor);
    // In the editor game type the check reports itself done without calling a factory, and both
    // entries stay queued for a later check.
    EXPECT_TRUE(controller->CheckRestartWindowQueue().IsResolved());
    EXPECT_EQ(controller->RestartWindowsQueue().size(), 2u);
    core::BuildSettings::SetGameType(core::GameTypeEnum::Game);

    // Opens the first window within the call. The promise stands for the whole queue, so it stays
    // pending through the first close and resolves with the second.
    auto done = controller->CheckRestartWindowQueue();
    EXPECT_TRUE(done.IsPending());
    WindowA* a = controller->GetOpenWindow<WindowA>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(second_calls, 0);
    Advance(0.5f);
    EXPECT_EQ(second_calls, 0);
    a->Close();
    // The next factory runs inside Close() itself, without waiting for the frame in which the
    // closed window leaves the stack.
    EXPECT_EQ(second_calls, 1);
    WindowB* b = controller->GetOpenWindow<WindowB>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(done.IsPending());
    b->Close();
    EXPECT_TRUE(done.IsResolved());
    EXPECT_TRUE(controller->RestartWindowsQueue().empty());
}

TEST_F(WindowsControllerTest, RestartQueueGoesOnWhenAWindowOrTheServiceGoesWithoutAClose) {
    struct Case {
        const char* name;
        bool destroy_service;
    };
    // The row that destroys the service must stay last, since the controller pointer cannot be
    // used after it; the loop breaks there for the same reason.
    const Case cases[] = {{"the first window is destroyed", false}, {"the service is destroyed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int second_calls = 0;
        controller->OpenWindowOnRestart([this] { return Open<WindowA>(); });
        controller->OpenWindowOnRestart([this, &second_calls]() -> AbstractWindow* {
            ++second_calls;
            return Open<WindowB>();
        });
        engine::Promise<void> done = controller->CheckRestartWindowQueue();
        WindowA* a = controller->GetOpenWindow<WindowA>();
        ASSERT_NE(a, nullptr);
        // Fetched before the destruction, because the window can no longer be asked afterwards.
        // The promise must resolve even though no close took place, or the queue behind it would
        // wait for good.
        engine::Promise<void> a_closed = a->ClosePromise();
        journal.clear();
        events.clear();
        engine.Destroy(c.destroy_service ? controller->GetGameObject() : a->GetGameObject());
        Frames(1);
        EXPECT_TRUE(a_closed.IsResolved());
        EXPECT_TRUE(journal.empty()) << "no OnClose for a window that never closed";
        EXPECT_EQ(events, c.destroy_service ? std::vector<std::string>{} : std::vector<std::string>{"open WindowB"})
            << "nor a closed event";
        if (c.destroy_service) {
            EXPECT_TRUE(done.IsResolved()) << "nothing is left to open the rest";
            EXPECT_EQ(second_calls, 0);
            break;
        }
        EXPECT_EQ(second_calls, 1);
        WindowB* b = controller->GetOpenWindow<WindowB>();
        ASSERT_NE(b, nullptr) << "the second window opens";
        EXPECT_TRUE(done.IsPending());
        b->Close();
        EXPECT_TRUE(done.IsResolved());
        Frames(1);
    }
}

TEST_F(WindowsControllerTest, RestartQueueSkipsFactoriesThatOpenNothingAndStopsAtAnEmptyOne) {
    int calls = 0;
    controller->OpenWindowOnRestart([&calls]() -> AbstractWindow* {
        ++calls;
        return nullptr;
    });
    controller->OpenWindowOnRestart(ui::WindowFactory{});
    controller->OpenWindowOnRestart([&calls]() -> AbstractWindow* {
        ++calls;
        return nullptr;
    });
    // The first factory returns null, so the queue goes on at once. The empty factory is taken off
    // and ends the run, still with a resolved promise. The third is never called, which gives 1
    // call and 1 entry left.
    EXPECT_TRUE(controller->CheckRestartWindowQueue().IsResolved());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(controller->RestartWindowsQueue().size(), 1u);
}

TEST_F(WindowsControllerTest, WindowsLayerFadesAndTheLastRequestWins) {
    engine::CanvasGroup* layer = controller->WindowsCanvasGroup();
    ASSERT_NE(layer, nullptr);
    auto shown = controller->SetWindowsVisible(true);
    // The layer is already visible, so no tween is started and there is nothing to wait for.
    EXPECT_TRUE(shown.IsResolved());
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);

    auto hiding = controller->SetWindowsVisible(false);
    EXPECT_TRUE(hiding.IsPending());
    EXPECT_TRUE(controller->SetWindowsVisible(false).IsPending()) << "the same pending promise";
    Frames(5);
    // AllHidden turns true at the end of a fade-out, not at its start. Five frames in, the fade is
    // still running.
    EXPECT_FALSE(controller->AllHidden().Value());
    // Turns the fade around halfway. The promise of the overtaken request must resolve as well, so
    // whoever waited for the hiding is released although the layer ends up visible.
    auto showing = controller->SetWindowsVisible(true);
    Advance(0.3f);
    EXPECT_TRUE(hiding.IsResolved());
    EXPECT_TRUE(showing.IsResolved());
    EXPECT_FALSE(controller->AllHidden().Value());
    EXPECT_FLOAT_EQ(layer->Alpha(), 1.0f);

    auto hidden = controller->SetWindowsVisible(false);
    Advance(0.3f);
    EXPECT_TRUE(hidden.IsResolved());
    EXPECT_TRUE(controller->AllHidden().Value());
    EXPECT_FLOAT_EQ(layer->Alpha(), 0.0f);
}

TEST_F(WindowsControllerTest, HolderSortOrderMovesBetweenBaseAndTop) {
    engine::Canvas* canvas = controller->WindowsCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), 2);
    controller->HolderSetTopOrder();
    EXPECT_EQ(canvas->SortingOrder(), 15);
    controller->HolderSetBaseOrder();
    EXPECT_EQ(canvas->SortingOrder(), 2);
}

TEST_F(WindowsControllerTest, CurrentScreenChangesAreLogged) {
    Open<WindowA>();
    EXPECT_TRUE(Logged("[WindowsController] windowChange"));
    EXPECT_TRUE(Logged("[WindowsController] WindowA"));
    // The fixture does not set this flag on the object, so the service has to do it for itself.
    EXPECT_TRUE(controller->GetGameObject().IsDontDestroyOnLoad());
}

TEST_F(WindowsControllerTest, LoadingVariantsResolveWithTheWindowOrFailClearly) {
    auto found = controller->GetWindowAsync<WindowA>();
    ASSERT_TRUE(found.IsResolved());
    EXPECT_EQ(found.Value(), "Windows/WindowA");
    EXPECT_FALSE(controller->GetWindowAsync<UnlistedWindow>().Value().has_value());
    auto by_path = controller->GetWindowAsync<UnlistedWindow>("Windows/WindowB");
    EXPECT_EQ(by_path.Value(), "Windows/WindowB");
    // Two failures that look alike are kept apart: a class without a row resolves with no value,
    // while a given path without a template rejects. An explicit path needs no row, as the WindowB
    // path above shows.
    auto missing = controller->GetWindowAsync<UnlistedWindow>("Windows/Missing");
    EXPECT_TRUE(missing.IsRejected());
    missing.Catch([](const engine::Error&) {});

    auto opened = controller->OpenScreenAsync<WindowB>("");
    ASSERT_TRUE(opened.IsResolved());
    EXPECT_EQ(Current(), opened.Value().Get());
    EXPECT_EQ(opened.Value()->GetGameObject().Name(), "WindowB(Clone)") << "the loading road keeps the name";
}

TEST_F(WindowsControllerTest, AQueuedWindowIsShownOnceTheLastWindowHasLeft) {
    WindowA* a = Open<WindowA>();
    // Made directly under the holder, so the instance exists but is neither on the stack nor
    // current until the queue shows it.
    engine::GameObject* instance = engine.Instantiate("Windows/WindowB", controller->Holder());
    WindowB* queued = instance->GetComponent<WindowB>();
    bool filled = false;
    // An entry without a window must be passed over, not block the one behind it; one frame later
    // both are gone from the queue.
    controller->WindowsQueue().push_back({});
    controller->WindowsQueue().push_back(
        {Handle<AbstractWindow>(queued), [&](AbstractWindow& w) { filled = &w == queued; }});
    EXPECT_EQ(controller->QueueCount(), 2u);
    a->Close();
    auto all_closed = controller->WhenAllClosed();
    events.clear();
    Frames(1);
    EXPECT_EQ(Current(), queued);
    EXPECT_TRUE(filled);
    EXPECT_EQ(controller->QueueCount(), 0u);
    // Closed-all comes first, then the queued window opens in the same frame. WhenAllClosed
    // therefore resolves even though a window is current again by the time the test looks.
    EXPECT_EQ(events, (std::vector<std::string>{"closed all WindowA", "open WindowB"}));
    EXPECT_TRUE(all_closed.IsResolved());
    controller->WindowsQueue().push_back({});
    controller->ClearQueue();
    EXPECT_EQ(controller->QueueCount(), 0u);
}

TEST_F(WindowsControllerTest, WindowTemplatesCanComeThroughTheAssetsService) {
    core::AssetsManager& assets = core::AssetsManager::Create();
    ui::AssetsWindowTemplates templates(assets);
    ui::WindowsServices services;
    services.templates = &templates;
    // A second controller with its own holder, next to the fixture's. The window must belong to
    // this one, which the parent and Controller() checks confirm.
    auto& service = engine.CreateObject("AssetWindows").AddComponent<ui::WindowsController>(services);
    WindowA* a = service.ScreenChange<WindowA>(false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetGameObject().Parent(), service.Holder());
    EXPECT_EQ(a->Controller(), &service);
    EXPECT_EQ(service.ScreenChange<WindowWithoutTemplate>(false), nullptr);
    EXPECT_TRUE(Logged("Screen 'WindowWithoutTemplate' not found"));
}

TEST_F(WindowsControllerTest, ManyOpenCloseCyclesLeaveNothingBehind) {
    engine::Subject<int> outside;
    auto cycle = [&] {
        WindowA* a = Open<WindowA>();
        // Ties an outside subscription to the window's object. It must end when the object is
        // destroyed, which the check for observers at the end proves.
        engine::AddTo(outside.Subscribe([](const int&) {}), a->GetGameObject());
        Frames(1);
        WindowB* b = Open<WindowB>();
        b->OnFocus();
        a->OnFocus();
        // Refusing first sends every cycle through the waiting path of the close-all promise,
        // where a forgotten subscription to CanClose would show up in the counts.
        b->CanClose().SetValue(false);
        controller->CloseAllScreensPromise("cycle", false);
        b->CanClose().SetValue(true);
        // Long enough for both windows to finish hiding and be destroyed, so that each cycle ends
        // with an empty stack.
        Frames(20);
    };
    // One cycle runs before the counts are taken, so that anything created once on first use is
    // part of the baseline. After it, a single object, subscription, tween or routine left per
    // cycle would add 1000 to its count.
    cycle();
    const size_t objects = engine::ObjectRegistry::Instance().LiveCount();
    const size_t subscriptions = engine::LiveSubscriptionCount();
    const int tweens = engine.Tweens().ActiveCount();
    const size_t routines = engine.RoutineCount();
    for (int i = 0; i < 1000; ++i) {
        cycle();
    }
    EXPECT_EQ(engine::ObjectRegistry::Instance().LiveCount(), objects);
    EXPECT_EQ(engine::LiveSubscriptionCount(), subscriptions);
    EXPECT_EQ(engine.Tweens().ActiveCount(), tweens);
    EXPECT_EQ(engine.RoutineCount(), routines);
    EXPECT_FALSE(outside.HasObservers());
    EXPECT_EQ(controller->OpenedWindowsCount(), 0u);
    EXPECT_FALSE(controller->CurrentScreen().Value());
}

} // namespace
} // namespace ui_test
