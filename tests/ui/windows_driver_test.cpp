/*
 * Drives popup windows through a UI driver that taps, drags and presses back as a player would,
 * then checks the window stack, the canvas alphas, the promises and the events. Tests open windows
 * through the fixture's controller, move time on with Frames, Advance or Settle, and compare stack
 * descriptions or driver messages with exact text. WindowHooksTest adds popups that write into a
 * journal, so the order of hooks, events and promises during a close can be compared line by line.
 * Frame stepping matters throughout: checks made straight after a call pin down what happens at
 * once, and checks after Settle pin down the final state.
 */
#include "engine/object.h"
#include "engine/subject.h"
#include "engine/tween_manager.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/animator_controller.h"
#include "window_screen.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ui_test {
namespace {

using engine::Handle;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Matched with HasSubstr against the driver's refusal messages, so the wording, the canvas names
// and the sorting orders here must agree with what the driver prints. Changing the order of the
// windows layer or of the locker's canvas breaks the tests that use these.
constexpr const char* COVERED_BY_LAYER = "covered by \"Shade\" (canvas \"HOLDER\", layer Default, order 2)";
constexpr const char* COVERED_BY_LOCKER = "covered by \"Locker\" (canvas \"Locker\", layer Default, order 100)";

// How a window looks from where it is asked: "whole" and its title, or what is missing.
std::string Look(const ui::AbstractWindow* window) {
    // The null test has to come first: callers pass handle.Get(), which gives null once the window
    // is gone, and IsAlive cannot be asked of a null pointer.
    if (window == nullptr || !window->IsAlive()) {
        return "destroyed";
    }
    // A lost title child and a title without its RichText both end in "without its title", so a
    // window that is half torn down reads differently from one that is destroyed.
    const engine::GameObject* title = window->GetGameObject().Find("Content/Title");
    const engine::RichText* text = title != nullptr ? title->GetComponent<engine::RichText>() : nullptr;
    return text != nullptr ? "whole, titled " + text->Text() : "without its title";
}

// Writes its close hook, its show and its sounds into the test's journal.
class JournalPopup : public ScreenWindow {
public:
    // Borrowed, not owned. It stays null until a test sets it, and Note then drops its lines.
    // Tests set it inside the fill action, early enough to catch hooks that run while the window
    // is still being opened.
    std::vector<std::string>* journal = nullptr;

protected:
    void Note(const std::string& line) {
        if (journal != nullptr) {
            journal->push_back(line);
        }
    }
    // The base hook runs first, so the line is written after its work. A journal without this line
    // proves that the window was never shown.
    void OnShow() override {
        ScreenWindow::OnShow();
        Note("OnShow");
    }
    // Looks at the window from inside its own close hook. If teardown got ahead of the hook, the
    // line would end in "destroyed" or "without its title" instead of the title.
    void OnClose() override {
        ScreenWindow::OnClose();
        Note("OnClose: " + Look(this));
    }
    // Both sound hooks replace the base versions instead of extending them, so a sound appears as
    // a journal line that can be ordered against the other hooks.
    void OnShowPlaySound() override { Note("open sound"); }
    void OnHidePlaySound() override { Note("close sound"); }
};

// Windows whose hide ends at once, each in its own way.
class NoHidePopup : public JournalPopup {};
// Returns a default-constructed sequence, the case where there is no hide to wait for although the
// animation was asked for.
class EmptyHidePopup : public JournalPopup {
protected:
    engine::Sequence GetCloseAnimation() override { return {}; }
};
// Returns a sequence that was really created but killed before the window receives it. A close
// that waited for such a sequence to complete would have nothing left to wait on.
class DeadHidePopup : public JournalPopup {
protected:
    engine::Sequence GetCloseAnimation() override {
        engine::Sequence sequence = GetEngine().Tweens().CreateSequence();
        sequence.Kill();
        return sequence;
    }
};
// Has no code of its own. Its difference lies in the registration below, which gives its animator
// an "Open" state and no "Close" state.
class NoCloseStatePopup : public JournalPopup {};
// Opens and closes through its animator's states.
class AnimatedPopup : public JournalPopup {};

// An animator with a looping "Idle" and the given states, each lasting `length`.
std::function<void(engine::GameObject&)> WithAnimator(std::vector<std::string> states, float length) {
    // Captures by copy because the returned function runs after this call has ended, when
    // references to the parameters would dangle. Each run builds a new controller, so two windows
    // made from one registration do not share state.
    return [states, length](engine::GameObject& root) {
        auto controller = std::make_shared<engine::AnimatorController>("popup");
        controller->AddState("Idle", 1.0f, true);
        for (const std::string& state : states) {
            controller->AddState(state, length, false);
        }
        root.AddComponent<engine::Animator>().SetController(controller);
    };
}

// Two logs are kept side by side: the window's own hooks go to journal, the controller's events go
// to events. Keeping them apart lets a test check the order within one without fixing how the two
// interleave.
class WindowHooksTest : public WindowScreenTest {
protected:
    WindowHooksTest() {
        RegisterPopup<JournalPopup>("Windows/JournalPopup");
        RegisterPopup<NoHidePopup>("Windows/NoHidePopup");
        RegisterPopup<EmptyHidePopup>("Windows/EmptyHidePopup");
        RegisterPopup<DeadHidePopup>("Windows/DeadHidePopup");
        // Lists "Open" alone on purpose: a close then finds no state to play and has to end at
        // once. Adding "Close" here would take away the case that NoCloseStatePopup stands for.
        RegisterPopup<NoCloseStatePopup>("Windows/NoCloseStatePopup", WithAnimator({"Open"}, 0.1f));
        // At 0.5 the opening lasts long enough for a test to step two frames and still find the
        // window opening.
        RegisterPopup<AnimatedPopup>("Windows/AnimatedPopup", WithAnimator({"Open", "Close"}, 0.5f));
        // The three subscriptions are made once, before any window opens. The Disposables they
        // return are dropped and the events keep arriving, so a test clears the vector when it
        // wants a fresh start.
        controller->WindowOpenEvent().Subscribe([this](ui::AbstractWindow* w) { events.push_back("open " + Of(w)); });
        controller->WindowClosedEvent().Subscribe(
            [this](ui::AbstractWindow* w) { events.push_back("closed " + Of(w)); });
        // This event can carry null: CloseAllScreensPromise with a refusing window yields "closed
        // all none", while a window closed by a tap is named, as in "closed all PopupC".
        controller->WindowClosedAllEvent().Subscribe(
            [this](ui::AbstractWindow* w) { events.push_back("closed all " + Of(w)); });
    }
    // Accepts null because the closed-all event may arrive without a window.
    static std::string Of(ui::AbstractWindow* w) { return w != nullptr ? w->ClassName() : "none"; }

    // Opens T with the journal, settles it, closes it with a tap on its close button and returns the journal of
    // its close: its hook, its event and its promise, each saying how it saw the window.
    template <class T> std::vector<std::string> TapClosed(std::function<void(T&)> configure = {}) {
        journal.clear();
        // The journal is attached before configure runs, so anything the caller's setup triggers
        // is already recorded.
        T* window = controller->ScreenChange<T>(false, [&](T& w) {
            w.journal = &journal;
            if (configure) {
                configure(w);
            }
        });
        // EXPECT and an early return stand in for ASSERT, which GoogleTest allows only in
        // functions returning void.
        EXPECT_NE(window, nullptr);
        if (window == nullptr) {
            return journal;
        }
        EXPECT_TRUE(driver.Settle());
        // The second clear drops the lines of the opening, so the returned journal starts with the
        // tap. It has to follow Settle, or a late "OnShow" could slip into the close.
        journal.clear();
        // The callbacks below capture this handle and not the raw pointer. If one ran after the
        // window was destroyed, the handle would give null and Look would report it, where a raw
        // pointer would be read after its object's end.
        Handle<ui::AbstractWindow> handle(window);
        window->OnCloseEvent().Subscribe(
            [this, handle](ui::AbstractWindow*) { journal.push_back("OnCloseEvent: " + Look(handle.Get())); });
        // Attached after the OnCloseEvent subscription, but the tests expect it last because the
        // promise resolves after the event, not because of the order of these two statements.
        window->ClosePromise().Then([this, handle] { journal.push_back("ClosePromise: " + Look(handle.Get())); });
        EXPECT_TRUE(driver.Click(window->CloseButton()));
        // No frames are stepped between the tap and this check, so the window must be gone by the
        // time Click returns.
        EXPECT_FALSE(handle) << "gone at the end of the frame of the tap";
        return journal;
    }

    // Window side of the log. Windows hold its address, so it must not be replaced or moved while
    // one of them is open; clearing it is fine.
    std::vector<std::string> journal;
    // Controller side of the log, written as "open X", "closed X" and "closed all X".
    std::vector<std::string> events;
};

// Four popups reach an instant hide by different routes and must give the same four lines in the
// same order. A hide that ends at once could destroy the window before its listeners run, and the
// title in each line shows that it did not.
TEST_F(WindowHooksTest, CloseHooksSeeTheWholeWindowWhenItsHideEndsAtOnce) {
    auto expected = [](const std::string& title) {
        const std::string whole = "whole, titled " + title;
        return std::vector<std::string>{"close sound", "OnClose: " + whole, "OnCloseEvent: " + whole,
                                        "ClosePromise: " + whole};
    };
    // Switches the hide animation off in the fill action, which is the one route that needs setup;
    // the other three popups carry theirs in the class or the registration.
    EXPECT_EQ(TapClosed<NoHidePopup>([](NoHidePopup& w) { w.SetAnimationOnDisappear(false); }),
              expected("NoHidePopup"));
    EXPECT_EQ(TapClosed<EmptyHidePopup>(), expected("EmptyHidePopup"));
    EXPECT_EQ(TapClosed<DeadHidePopup>(), expected("DeadHidePopup"));
    EXPECT_EQ(TapClosed<NoCloseStatePopup>(), expected("NoCloseStatePopup"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Windows(), ElementsAre("no windows"));
    // A tap that reaches the button under the windows layer shows that no cover is left behind
    // after the last close.
    EXPECT_TRUE(driver.Click(*play_button));
}

// A window may be told to close while it is still being filled, or after ScreenChange returns but
// before a frame has run. Either way it has to fade out without ever counting as opening.
TEST_F(WindowHooksTest, AWindowClosedBeforeItsFirstFrameNeverOpens) {
    struct Case {
        const char* name;
        bool close_in_fill;
    };
    const Case cases[] = {{"closed by its fill action", true}, {"closed right after it was opened", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        events.clear();
        JournalPopup* w = controller->ScreenChange<JournalPopup>(false, [&](JournalPopup& window) {
            window.journal = &journal;
            if (c.close_in_fill) {
                window.Close();
            }
        });
        ASSERT_NE(w, nullptr);
        if (!c.close_in_fill) {
            w->Close();
        }
        // In the first case Close is called inside the fill action, before ScreenChange has
        // returned, yet "open" must still come first. This is checked before any frame is stepped,
        // so both events belong to the calls themselves.
        EXPECT_EQ(events, (std::vector<std::string>{"open JournalPopup", "closed JournalPopup"}))
            << "the server's event log needs the opening first";
        // Taken while the window still exists. The promise is held by value, so its state can be
        // read after the window is gone, and it must resolve even though no opening ever played;
        // otherwise a caller waiting for the opening would hang.
        engine::Promise<void> opened = w->OpenAnimEndPromise();
        Handle<JournalPopup> handle(w);
        std::vector<float> alphas;
        bool seen_opening = false;
        // The limit of 120 frames turns a window that never leaves into a failed check instead of
        // an endless loop. The handle is tested again after each step because that very frame may
        // destroy the window.
        for (int i = 0; i < 120 && handle; ++i) {
            driver.Frames(1);
            if (handle) {
                alphas.push_back(handle->GetCanvasGroup()->Alpha());
                seen_opening = seen_opening || handle->IsOpening();
            }
        }
        EXPECT_FALSE(handle) << "gone after its hide";
        EXPECT_FALSE(seen_opening);
        // ASSERT, because back() on an empty vector below would be undefined.
        ASSERT_FALSE(alphas.empty());
        // With std::greater the check fails as soon as an alpha is larger than the one before it.
        // Equal neighbours pass: 0.9, 0.9, 0.4 is accepted, 0.4, 0.5 is not.
        EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end(), std::greater<>())) << "it only fades out";
        EXPECT_LT(alphas.back(), 0.5f) << "and does not vanish at full alpha";
        EXPECT_TRUE(opened.IsResolved());
        EXPECT_EQ(journal, (std::vector<std::string>{"close sound", "OnClose: whole, titled JournalPopup"}))
            << "no open sound, no show";
    }
    EXPECT_THAT(Windows(), ElementsAre("no windows"));
}

TEST_F(WindowHooksTest, ADriverWaitsForAnAnimatedOpeningAndATapMidOpeningIsRefusedByName) {
    AnimatedPopup* w = Open<AnimatedPopup>();
    ASSERT_NE(w, nullptr);
    Handle<AnimatedPopup> handle(w);
    // Two frames get the window into its "Open" state, far short of the 0.5 it lasts.
    driver.Frames(2);
    ASSERT_TRUE(w->IsOpening());
    // Starts as true so that the false checked below can only come from Click. FailuresOf collects
    // the failure that Click reports, which lets the refusal be examined.
    bool clicked = true;
    const auto failures = FailuresOf([&] { clicked = driver.Click(w->Action()); });
    EXPECT_FALSE(clicked);
    // ASSERT guards the index below: without exactly one failure there may be no failures[0].
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0],
                HasSubstr("\"Action\" ignores taps: the canvas group on \"AnimatedPopup\" is not interactable"));
    // The refusal message alone would not prove that the tap stayed away from the button; the
    // untouched counter does.
    EXPECT_EQ(w->actions, 0);

    EXPECT_TRUE(driver.Settle());
    EXPECT_FALSE(w->IsOpening()) << "settled means opened";
    EXPECT_EQ(w->shows, 1);
    EXPECT_TRUE(driver.Click(w->Action()));
    EXPECT_EQ(w->actions, 1);

    EXPECT_TRUE(driver.Click(w->CloseButton()));
    EXPECT_TRUE(driver.Settle());
    EXPECT_FALSE(handle) << "settled means its \"Close\" state has played and it is gone";
}

// Separates two meanings of closed. The controller has no current window as soon as everything has
// left the stack, while the promise of the close-all also waits for the window that still refuses.
TEST_F(WindowHooksTest, CloseAllLeavesNoWindowCurrentAtOnceThoughOneStillRefuses) {
    PopupA* a = Open<PopupA>();
    PopupB* b = Open<PopupB>();
    ASSERT_TRUE(driver.Settle());
    // Set after both windows have settled, so A refuses as an open, covered window and not as one
    // still opening.
    a->CanClose().SetValue(false);
    Handle<PopupB> b_handle(b);
    events.clear();
    engine::Promise<void> closing = controller->CloseAllScreensPromise("reload", false);
    EXPECT_EQ(Current(), nullptr);
    // "closed PopupA" is missing because A has not closed, yet the closed-all event has already
    // fired, without a window to name.
    EXPECT_EQ(events, (std::vector<std::string>{"closed PopupB", "closed all none"}));
    EXPECT_TRUE(closing.IsPending()) << "A has not closed";
    EXPECT_TRUE(controller->WhenAllClosed().IsResolved()) << "nothing is current any more";
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(b_handle);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_THAT(Windows(), ElementsAre("no windows"));

    PopupC* c = Open<PopupC>();
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Current(), c);
    // Asked for while C is current, so this is a new wait that C's close must end. The promise
    // read earlier had resolved before C existed.
    engine::Promise<void> all_closed = controller->WhenAllClosed();
    events.clear();
    // Lifting the refusal is enough to finish A's pending close. The promise is checked before any
    // frame is stepped, so it resolves within SetValue.
    a->CanClose().SetValue(true);
    EXPECT_TRUE(closing.IsResolved());
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Current(), c) << "the late close leaves the newer window current";
    EXPECT_TRUE(all_closed.IsPending());
    EXPECT_EQ(events, (std::vector<std::string>{"closed PopupA"})) << "and says nothing of all being closed";

    EXPECT_TRUE(driver.Click(c->CloseButton()));
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(all_closed.IsResolved());
    EXPECT_EQ(Current(), nullptr);
    // The vector was not cleared after A's late close, so its entry still leads. Closed-all names
    // C because C was the last window on the stack.
    EXPECT_EQ(events, (std::vector<std::string>{"closed PopupA", "closed PopupC", "closed all PopupC"}));
    EXPECT_TRUE(driver.Click(*play_button));
    EXPECT_EQ(plays, 1);
}

TEST_F(WindowScreenTest, FoldedBoxesOfAnOverlayTakeNoTaps) {
    engine::GameObject& hud = *engine.Find("Hud");
    engine::GameObject& settings = Box("Settings", hud, {440, 700}, {160, 120});
    int settings_clicks = 0;
    settings.AddComponent<engine::Button>().OnClick().AddListener([&] { ++settings_clicks; });
    engine::GameObject& overlay = engine.CreateObject("Overlay");
    overlay.AddComponent<engine::Canvas>().SetSortingOrder(10);
    overlay.AddComponent<engine::GraphicRaycaster>();
    // Placed to lie over the play button. Settings at offset {440, 700} is expected at {980,
    // 1660}, which puts the origin at (540, 960); offset {0, -700} then gives (540, 260), the play
    // button's own centre. Without the zero scale this box, on a canvas of order 10, would take
    // the tap.
    engine::GameObject& popup = Box("Popup", overlay, {0, -700}, {200, 200});
    popup.GetTransform().SetLocalScale({0, 0, 0});
    engine::GameObject& bar = Box("Bar", overlay, {0, 700}, {100, 20});
    // Folded in x alone. A height without a width is still no area, so this covers a box collapsed
    // along one axis.
    bar.GetTransform().SetLocalScale({0, 1, 1});

    EXPECT_EQ(driver.ScreenCenter(*play_button), (engine::Vector2{540, 260}));
    EXPECT_EQ(driver.ScreenCenter(settings), (engine::Vector2{980, 1660}));
    EXPECT_TRUE(driver.Click(*play_button));
    EXPECT_TRUE(driver.Click(settings));
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(settings_clicks, 1);
    for (engine::GameObject* folded : {&popup, &bar}) {
        SCOPED_TRACE(folded->Name());
        // Two views of the same rule: asking about the box gives the reason it is not shown, and
        // the dump of the screen leaves it out by name.
        EXPECT_THAT(driver.IsShown(*folded).message(), HasSubstr("has no area on the screen"));
        EXPECT_THAT(driver.ScreenDump(), ::testing::Not(HasSubstr("\"" + folded->Name() + "\"")));
    }
}

// Follows the lower window through a full round: fading out while covered, unreachable while
// faded, current again one frame after the upper one closes, and usable once settled.
TEST_F(WindowScreenTest, OpeningOverAWindowFadesItAndBackBringsItBackOneFrameAfterTheClose) {
    PopupA* a = Open<PopupA>();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(driver.IsReachable(a->CloseButton()));
    EXPECT_THAT(driver.IsReachable(*play_button).message(), HasSubstr(COVERED_BY_LAYER));
    EXPECT_THAT(Windows(), ElementsAre("PopupA current"));

    PopupB* b = Open<PopupB>();
    ASSERT_NE(b, nullptr);
    Handle<PopupB> b_handle(b);
    // Stops in the middle of the cross-fade. After Settle the alpha would sit at an end value and
    // the strict bounds on both sides would fail.
    driver.Frames(6);
    EXPECT_GT(a->GetCanvasGroup()->Alpha(), 0.0f);
    EXPECT_LT(a->GetCanvasGroup()->Alpha(), 1.0f) << "A fades out while B opens over it";
    EXPECT_THAT(Windows(), ElementsAre("PopupB current opening", "PopupA minimised"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(driver.IsReachable(a->CloseButton()).message(), HasSubstr("faded out"));
    EXPECT_TRUE(driver.IsReachable(b->CloseButton()));

    // Both start at -1, which is no frame number, so an event that never fires cannot pass for one
    // that did.
    long long closed_at = -1;
    long long a_current_at = -1;
    engine::Disposable on_close =
        b->OnCloseEvent().Subscribe([&](ui::AbstractWindow*) { closed_at = engine.Time().frame_count; });
    // Skip(1) drops the first value delivered, leaving later changes of the current window to be
    // recorded.
    engine::Disposable on_current =
        controller->CurrentScreen().AsObservable().Skip(1).Subscribe([&](const Handle<ui::AbstractWindow>& window) {
            if (window.Get() == a) {
                a_current_at = engine.Time().frame_count;
            }
        });
    driver.Back();
    // The lambdas write to locals of this test, so they are detached as soon as the values have
    // been taken, before more frames run.
    on_close.Dispose();
    on_current.Dispose();
    ASSERT_GE(closed_at, 0) << "the back key closes the current window";
    // If B closes in frame 40, A has to become current in frame 41: neither within the close
    // itself nor after the whole hide.
    EXPECT_EQ(a_current_at, closed_at + 1) << "A is current one frame after B's close";
    EXPECT_THAT(Windows(), ElementsAre("PopupA current"));

    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(b_handle) << "B is gone after its hide";
    EXPECT_FLOAT_EQ(a->GetCanvasGroup()->Alpha(), 1.0f);
    EXPECT_TRUE(driver.Click(a->Action()));
    EXPECT_EQ(a->actions, 1);
}

// The locks guard the controller's entry points, not the windows. ScreenChange and both close-all
// calls are refused, while OpenScreen and a window's own close button go on working.
TEST_F(WindowScreenTest, CreationLocksRefuseOpeningsAndCloseAllButNotAWindowsOwnClose) {
    PopupA* a = Open<PopupA>();
    ASSERT_TRUE(driver.Settle());
    controller->AddNewWindowsCreationAvailableLock("OpenConnectionErrorWindow");
    controller->AddNewWindowsCreationAvailableLock("OpenNoConnectionWindow");
    const std::string locked = R"(creation locked by "OpenConnectionErrorWindow", "OpenNoConnectionWindow")";

    EXPECT_EQ(Open<PopupB>(), nullptr);
    // The variant that closes other windows must be refused before it closes them, or A would be
    // lost with nothing opened in its place.
    EXPECT_EQ(Open<PopupB>(true), nullptr);
    EXPECT_TRUE(Logged("New screen creation locked by keys: OpenConnectionErrorWindow, OpenNoConnectionWindow"));
    controller->CloseAllScreens("test");
    // The promise resolves although nothing was closed and force was set. A caller cannot read it
    // as proof that the windows are gone.
    EXPECT_TRUE(controller->CloseAllScreensPromise("test", true).IsResolved());
    EXPECT_TRUE(Logged("Screen closing locked by keys: OpenConnectionErrorWindow, OpenNoConnectionWindow"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Windows(), ElementsAre("PopupA current", locked));
    EXPECT_TRUE(driver.IsReachable(a->Action())) << "nothing was closed or minimised";

    PopupB* b = controller->OpenScreen<PopupB>();
    ASSERT_NE(b, nullptr) << "OpenScreen does not look at the creation locks";
    ASSERT_TRUE(driver.Settle());
    // A is listed without "minimised": OpenScreen puts B on top but leaves the window below as it
    // was, unlike the opening through Open at the end of this test.
    EXPECT_THAT(Windows(), ElementsAre("PopupB current", "PopupA", locked));
    EXPECT_TRUE(driver.Click(b->CloseButton())) << "a window still closes itself";
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Windows(), ElementsAre("PopupA current", locked));

    controller->RemoveNewWindowsCreationAvailableLock("OpenConnectionErrorWindow");
    // One key is still held, so opening stays refused until the last lock has been removed.
    EXPECT_EQ(Open<PopupB>(), nullptr);
    controller->RemoveNewWindowsCreationAvailableLock("OpenNoConnectionWindow");
    ASSERT_NE(Open<PopupB>(), nullptr);
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Windows(), ElementsAre("PopupB current", "PopupA minimised"));
}

// Opening with true first has to close what is open. When the current window refuses, the new one
// is not created at all, so the player never ends up with both or with neither.
TEST_F(WindowScreenTest, CloseAllOtherOpensNothingWhileTheCurrentWindowCannotClose) {
    PopupA* a = Open<PopupA>();
    Handle<PopupA> a_handle(a);
    ASSERT_TRUE(driver.Settle());
    a->CanClose().SetValue(false);
    EXPECT_EQ(Open<PopupB>(true), nullptr);
    // Click reports that the tap landed, not that the window obeyed. The refusal shows in closes
    // staying 0 and in the window still being current.
    EXPECT_TRUE(driver.Click(a->CloseButton()));
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Windows(), ElementsAre("PopupA current cannot close"));
    EXPECT_TRUE(driver.IsReachable(a->CloseButton())) << "its own close button is ignored too";
    EXPECT_EQ(a->closes, 0);

    a->CanClose().SetValue(true);
    PopupB* b = Open<PopupB>(true);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(Logged("CloseAllScreens by PopupB"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(a_handle);
    EXPECT_THAT(Windows(), ElementsAre("PopupB current"));
    EXPECT_TRUE(driver.IsReachable(b->CloseButton()));
}

// Removing a window from the middle of the stack must leave its neighbours alone: the top stays
// current and the one underneath stays minimised until the top itself closes.
TEST_F(WindowScreenTest, AWindowBelowTheTopLeavesOneFrameAfterItsCloseAndTheTopStaysCurrent) {
    PopupA* a = Open<PopupA>();
    PopupB* b = Open<PopupB>();
    PopupC* c = Open<PopupC>();
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Windows(), ElementsAre("PopupC current", "PopupB minimised", "PopupA minimised"));
    // The list type is spelled out because a and b have different pointer types, from which no
    // common element type could be deduced.
    for (ScreenWindow* covered : std::initializer_list<ScreenWindow*>{a, b}) {
        EXPECT_THAT(driver.IsShown(covered->Action()).message(), HasSubstr("faded out"))
            << covered->ClassName() << ", covered before its first frame, stays faded out";
    }

    b->Close();
    // Read before a frame has run: B is marked as closing but still has its place. One frame later
    // it is off the stack.
    EXPECT_THAT(Windows(), ElementsAre("PopupC current", "PopupB closing minimised", "PopupA minimised"));
    driver.Frames(1);
    EXPECT_THAT(Windows(), ElementsAre("PopupC current", "PopupA minimised"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(driver.IsReachable(c->Action()));
    EXPECT_FALSE(driver.IsShown(a->Action())) << "a removal below the top maximises nothing";

    EXPECT_TRUE(driver.Click(c->Cross()));
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Windows(), ElementsAre("PopupA current"));
    EXPECT_TRUE(driver.IsReachable(a->Action()));
}

// Destroying a window's object goes past its close, so the stack keeps an entry that points at
// nothing. Such entries are dropped when they are at the top, and stay where they are further
// down.
TEST_F(WindowScreenTest, DestroyedWindowsStayOnTheStackUntilItsTopIsReadAndBackBringsBackTheOneBelow) {
    PopupA* a = Open<PopupA>();
    PopupB* b = Open<PopupB>();
    ASSERT_TRUE(driver.Settle());
    engine.Destroy(b->GetGameObject());
    driver.Frames(1);
    EXPECT_THAT(Windows(), ElementsAre("(destroyed)", "PopupA minimised"));
    // The count still includes the destroyed entry, so it can exceed the number of windows that
    // exist.
    EXPECT_EQ(controller->OpenedWindowsCount(), 2u);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(driver.IsReachable(*play_button)) << "a minimised window lets taps through";

    // The back key finds a destroyed entry on top. Rather than closing A in its place, it removes
    // the dead entry and A becomes current: the count goes from 2 to 1.
    driver.Back();
    EXPECT_EQ(controller->OpenedWindowsCount(), 1u);
    EXPECT_EQ(Current(), a);
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Windows(), ElementsAre("PopupA current"));
    EXPECT_TRUE(driver.IsReachable(a->Action()));

    PopupB* second = Open<PopupB>();
    engine.Destroy(a->GetGameObject());
    driver.Frames(1);
    EXPECT_THAT(Windows(), ElementsAre("PopupB current opening", "(destroyed)"));
    ASSERT_NE(Open<PopupC>(), nullptr);
    // Opening C over a living B leaves the dead entry at the bottom, since it is not at the top of
    // the stack.
    EXPECT_THAT(Windows(), ElementsAre("PopupC current", "PopupB opening minimised", "(destroyed)"))
        << "only destroyed entries at the top are dropped";
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(driver.IsShown(second->Action()));
}

// In each row but the last a single condition stands in the way, so a failure points at the rule
// that broke.
TEST_F(WindowScreenTest, BackKeyClosesTheCurrentWindowOnlyWhenEverythingAllows) {
    struct Case {
        const char* name;
        bool open_window;
        bool let_it_open;
        bool can_close;
        bool can_close_by_back;
        bool locked;
        bool closes;
    };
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
        // Forced, so no window left over from the previous row can hold up the reset, whatever its
        // CanClose says.
        controller->CloseAllScreensPromise("reset", true);
        ASSERT_TRUE(driver.Settle());
        if (c.locked) {
            locker->Lock("REQUEST_LOCK_KEY");
        }
        PopupA* a = c.open_window ? Open<PopupA>() : nullptr;
        if (a != nullptr) {
            // Skipping Settle is what keeps the window opening when the back key arrives.
            if (c.let_it_open) {
                ASSERT_TRUE(driver.Settle());
            }
            a->CanClose().SetValue(c.can_close);
            a->SetCanCloseByBackButton(c.can_close_by_back);
        }
        driver.Back();
        if (a != nullptr) {
            // Checked with no frame stepped since Back, so a close that was accepted is still
            // hiding and the window can be asked.
            EXPECT_EQ(a->IsClosing(), c.closes);
            a->CanClose().SetValue(true);
        } else {
            EXPECT_THAT(Windows(), ElementsAre("no windows"));
        }
        // Releases the lock of the locked row. A lock left held would make later rows fail for the
        // wrong reason.
        locker->ClearAllLocks();
    }
}

TEST_F(WindowScreenTest, CloseAllWaitsForARefusingWindowUnlessForced) {
    // A handle, because A may be destroyed while the close-all is pending; the later check has to
    // be able to see null.
    engine::Handle<PopupA> a(Open<PopupA>());
    PopupB* b = Open<PopupB>();
    ASSERT_TRUE(driver.Settle());
    b->CanClose().SetValue(false);
    auto waiting = controller->CloseAllScreensPromise("reload", false);
    EXPECT_TRUE(Logged("CloseAllScreensPromise reload"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(waiting.IsPending());
    EXPECT_THAT(Windows(), ElementsAre("no windows")) << "both left the stack";
    // Leaving the stack and leaving the screen are separate. B is no longer listed, but it can
    // still be seen and tapped until it agrees to close.
    EXPECT_TRUE(driver.IsReachable(b->Action())) << "the refusing window stays on screen";
    EXPECT_TRUE(a.Get() == nullptr || a->IsClosing()) << "the window that could close is closing or gone";
    b->CanClose().SetValue(true);
    EXPECT_TRUE(b->IsClosing());
    // No frame lies between SetValue and this check: the promise waits for the window to begin its
    // close, not for the hide to end.
    EXPECT_TRUE(waiting.IsResolved());
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(driver.IsReachable(*play_button));

    PopupC* c = Open<PopupC>();
    ASSERT_TRUE(driver.Settle());
    c->CanClose().SetValue(false);
    // Force overrides CanClose. The promise is resolved on return, while C is still playing its
    // hide.
    auto forced = controller->CloseAllScreensPromise("reload", true);
    EXPECT_TRUE(forced.IsResolved());
    EXPECT_TRUE(c->IsClosing());
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Windows(), ElementsAre("no windows"));
    EXPECT_TRUE(driver.Click(*play_button));
    EXPECT_EQ(plays, 1);
}

// The queue holds functions and not windows. The second must not run before the first window has
// been closed, which second_opened makes visible.
TEST_F(WindowScreenTest, RestartQueueOpensTheSecondWindowOnlyOnceThePlayerClosedTheFirst) {
    int second_opened = 0;
    controller->OpenWindowOnRestart([this] { return Open<PopupA>(); });
    controller->OpenWindowOnRestart([this, &second_opened]() -> ui::AbstractWindow* {
        ++second_opened;
        return Open<PopupB>();
    });
    auto done = controller->CheckRestartWindowQueue();
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Windows(), ElementsAre("PopupA current"));
    EXPECT_EQ(second_opened, 0);

    auto* a = controller->GetOpenWindow<PopupA>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(driver.Click(a->CloseButton()));
    // The tap that closes the first window also starts the second, before Settle is called.
    EXPECT_EQ(second_opened, 1);
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Windows(), ElementsAre("PopupB current"));
    // Still pending with B open: the queue's promise stands for the last window being closed, not
    // opened.
    EXPECT_TRUE(done.IsPending());

    auto* b = controller->GetOpenWindow<PopupB>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(driver.Click(b->Cross()));
    EXPECT_TRUE(done.IsResolved());
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Windows(), ElementsAre("no windows"));
    EXPECT_TRUE(controller->RestartWindowsQueue().empty());
}

// A close can be asked for again while the hide is playing, by a tap, by Close or by CloseWhenCan.
// The events and the window's close hook must still run once.
TEST_F(WindowScreenTest, ASecondCloseChangesNothing) {
    PopupA* a = Open<PopupA>();
    ASSERT_TRUE(driver.Settle());
    int close_events = 0;
    int closed_events = 0;
    engine::Disposable on_close = a->OnCloseEvent().Subscribe([&](ui::AbstractWindow*) { ++close_events; });
    engine::Disposable on_closed =
        controller->WindowClosedEvent().Subscribe([&](ui::AbstractWindow*) { ++closed_events; });

    EXPECT_TRUE(driver.Click(a->CloseButton()));
    // ASSERT, because the calls below rely on the window being alive in the middle of its hide.
    ASSERT_TRUE(a->IsClosing());
    EXPECT_THAT(driver.IsReachable(a->Cross()).message(),
                HasSubstr("its graphic on \"Cross\" is under a canvas group with blocks-raycasts off"))
        << "a closing window takes no more taps";
    a->Close();
    a->CloseWhenCan();
    EXPECT_EQ(close_events, 1);
    EXPECT_EQ(closed_events, 1);
    EXPECT_EQ(a->closes, 1);
    on_close.Dispose();
    on_closed.Dispose();
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Windows(), ElementsAre("no windows"));
}

TEST_F(WindowScreenTest, TheLockersOverlayBlocksEveryClickAndTheDriverSaysSo) {
    PopupA* a = Open<PopupA>();
    ASSERT_TRUE(driver.Settle());
    // Lifts the windows layer to its top order first, so the test shows that the locker's overlay
    // covers it even there.
    controller->HolderSetTopOrder();
    locker->Lock("REQUEST_LOCK_KEY");
    // The same key is locked twice on purpose: locks are counted, not merged, so two Unlock calls
    // are needed below.
    locker->Lock("REQUEST_LOCK_KEY");
    EXPECT_THAT(Block("locker"), ElementsAre(R"(held "REQUEST_LOCK_KEY")", R"(held "REQUEST_LOCK_KEY")"));

    for (engine::GameObject* target : {&a->CloseButton(), &a->Cross(), &a->Action(), play_button}) {
        SCOPED_TRACE(target->Name());
        bool clicked = true;
        const auto failures = FailuresOf([&] { clicked = driver.Click(*target); });
        EXPECT_FALSE(clicked);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_THAT(failures[0], HasSubstr(COVERED_BY_LOCKER));
        EXPECT_THAT(failures[0],
                    HasSubstr(R"(the input locker's overlay, held by "REQUEST_LOCK_KEY", "REQUEST_LOCK_KEY")"));
        EXPECT_TRUE(driver.IsShown(*target)) << "the overlay cannot be seen";
    }

    // Taps straight through the input, all over the screen, reach nothing either.
    for (int x = 20; x < SCREEN_WIDTH; x += 60) {
        for (int y = 20; y < SCREEN_HEIGHT; y += 60) {
            const engine::Vector2 point{static_cast<float>(x), static_cast<float>(y)};
            // Goes past Click, which refuses covered targets by itself. Press and release get a
            // frame each, so the input sees both states at every grid point.
            engine.GetInput().PressPointer(point);
            driver.Frames(1);
            engine.GetInput().ReleasePointer();
            driver.Frames(1);
        }
    }
    driver.Back();
    EXPECT_EQ(a->actions, 0);
    EXPECT_EQ(plays, 0);
    EXPECT_FALSE(a->IsClosing()) << "nor does the back key";

    locker->Unlock("REQUEST_LOCK_KEY");
    // One of the two holds is left, so the overlay still covers the button.
    EXPECT_THAT(driver.IsReachable(a->Action()).message(), HasSubstr(COVERED_BY_LOCKER));
    locker->Unlock("REQUEST_LOCK_KEY");
    EXPECT_THAT(Block("locker"), ElementsAre("free"));
    EXPECT_TRUE(driver.Click(a->Action()));
    EXPECT_EQ(a->actions, 1);
    driver.Back();
    EXPECT_TRUE(a->IsClosing());
}

// Hiding the layer is not closing: the window stays current on the stack, but the layer neither
// shows nor takes taps until it is shown again.
TEST_F(WindowScreenTest, AHiddenWindowsLayerLetsTapsThroughToWhatIsUnderIt) {
    PopupA* a = Open<PopupA>();
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(driver.IsReachable(*play_button).message(), HasSubstr(COVERED_BY_LAYER));

    auto hidden = controller->SetWindowsVisible(false);
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(hidden.IsResolved());
    EXPECT_THAT(Windows(), ElementsAre("PopupA current", "layer hidden"));
    EXPECT_THAT(driver.IsShown(a->Action()).message(), HasSubstr("faded out (canvas group alpha 0 on \"HOLDER\")"));
    EXPECT_TRUE(driver.Click(*play_button));
    EXPECT_EQ(plays, 1);

    auto shown = controller->SetWindowsVisible(true);
    // Checked before any frame runs. If the layer took taps only once fully visible, a tap during
    // the fade-in would reach the play button underneath.
    EXPECT_THAT(driver.IsReachable(*play_button).message(), HasSubstr(COVERED_BY_LAYER))
        << "the layer takes taps again as soon as it starts to show";
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(shown.IsResolved());
    EXPECT_THAT(Windows(), ElementsAre("PopupA current"));
    EXPECT_TRUE(driver.Click(a->Action()));
}

// Uses a second controller nested under another canvas. Its layer has to sort against a sibling
// layer of order 5 by its own order: below it at the base order, above it at the top order.
TEST_F(WindowScreenTest, UnderTheGamesCanvasTheWindowsLayerKeepsItsOwnOrders) {
    engine::GameObject& game_canvas = engine.CreateObject("GameCanvas");
    game_canvas.AddComponent<engine::Canvas>();
    game_canvas.AddComponent<engine::GraphicRaycaster>();
    engine::GameObject& banner = engine.CreateObject("BannerLayer", &game_canvas);
    banner.AddComponent<engine::RectTransform>();
    Fill(banner);
    auto& banner_canvas = banner.AddComponent<engine::Canvas>();
    banner_canvas.SetOverrideSorting(true);
    banner_canvas.SetSortingOrder(5);
    banner.AddComponent<engine::GraphicRaycaster>();
    Box("Banner", banner, {0, 0}, {1080, 400});
    engine::GameObject& service = engine.CreateObject("InnerWindows", &game_canvas);
    service.AddComponent<engine::RectTransform>();
    Fill(service);
    auto& inner = service.AddComponent<ui::WindowsController>();

    // Goes to the nested controller directly, because the fixture's Open would not use this one.
    PopupA* a = inner.ScreenChange<PopupA>(false);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(driver.Settle());
    // The banner is 400 high, so it covers the action button but not the cross. One window
    // therefore shows both outcomes at the base order.
    EXPECT_TRUE(driver.IsReachable(a->Part("Content/Cross")));
    EXPECT_THAT(driver.IsReachable(a->Action()).message(),
                HasSubstr("covered by \"Banner\" (canvas \"BannerLayer\", layer Default, order 5)"));
    inner.HolderSetTopOrder();
    EXPECT_TRUE(driver.Click(a->Action()));
    EXPECT_EQ(a->actions, 1);
    inner.HolderSetBaseOrder();
    EXPECT_FALSE(driver.IsReachable(a->Action()));
}

TEST_F(WindowScreenTest, ImageClosersTakeClicksFromTheEventSystem) {
    PopupA* a = Open<PopupA>();
    ASSERT_TRUE(driver.Settle());
    // Press and release both happen, but the release is 300 away from the image, so it must not
    // count as a click.
    EXPECT_TRUE(driver.Drag(a->Cross(), {0, -300}));
    EXPECT_FALSE(a->IsClosing()) << "a press dragged off the image and released elsewhere is no click";
    // Moves by 5 in each direction and ends on the image: a small slip of the pointer still closes
    // the window.
    EXPECT_TRUE(driver.Drag(a->Cross(), {5, 5}, 2));
    EXPECT_TRUE(a->IsClosing()) << "a release still over the image is";

    PopupB* b = Open<PopupB>();
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(driver.Click(b->Part("Content/Cross/Icon")));
    EXPECT_TRUE(b->IsClosing()) << "a click on a child of the image counts";

    PopupC* c = Open<PopupC>();
    ASSERT_TRUE(driver.Settle());
    // Stays set for the rest of the test, so it comes after the checks made with the default
    // pointer.
    driver.SetPointerKind(test_support::UiDriver::PointerKind::Touch);
    EXPECT_TRUE(driver.Click(c->Cross()));
    EXPECT_TRUE(c->IsClosing()) << "a finger clicks as the mouse does";
}

// Looks for growth, not for absolute numbers: a single object, subscription, tween or routine left
// behind per cycle would add 1000 by the end.
TEST_F(WindowScreenTest, ManyOpenCloseCyclesReturnObjectAndSubscriptionCountsToTheirBaseline) {
    // Both closers (button and image), the back key, focus waits that resolve and one that never does, and a
    // close-all that waits for a refusing window.
    auto cycle = [this] {
        PopupA* a = Open<PopupA>();
        PopupB* b = Open<PopupB>();
        a->OnFocus();
        driver.Advance(0.3);
        driver.Click(b->Cross());
        driver.Advance(0.3);
        driver.Click(a->CloseButton());
        a = Open<PopupA>();
        Open<PopupC>();
        a->OnFocus();
        driver.Advance(0.3);
        driver.Back();
        PopupB* refusing = Open<PopupB>();
        refusing->CanClose().SetValue(false);
        a->OnFocus();
        controller->CloseAllScreensPromise("cycle", false);
        // Lets the pending close-all finish. Without it the refusing window would stay on screen
        // and each cycle would add one more.
        refusing->CanClose().SetValue(true);
        driver.Advance(0.3);
    };
    // One cycle runs before the counts are taken, so whatever a first use leaves in place for good
    // belongs to the baseline.
    cycle();
    const size_t objects = engine::ObjectRegistry::Instance().LiveCount();
    const size_t subscriptions = engine::LiveSubscriptionCount();
    const int tweens = engine.Tweens().ActiveCount();
    const size_t routines = engine.RoutineCount();
    // Stops at the first failure, so one broken step is not reported again for the remaining
    // cycles.
    for (int i = 0; i < 1000 && !HasFailure(); ++i) {
        cycle();
    }
    EXPECT_EQ(engine::ObjectRegistry::Instance().LiveCount(), objects);
    EXPECT_EQ(engine::LiveSubscriptionCount(), subscriptions);
    EXPECT_EQ(engine.Tweens().ActiveCount(), tweens);
    EXPECT_EQ(engine.RoutineCount(), routines);
    EXPECT_THAT(Windows(), ElementsAre("no windows"));
    // No tap meant for a closer may fall through to the play button beneath the windows.
    EXPECT_EQ(plays, 0);
}

} // namespace
} // namespace ui_test
