/*
 * Drives windows through opening, closing, minimising and focus, and checks the order in which
 * their promises, events and hooks fire. The fixture registers a template for each window type;
 * the tests open windows through the controller and then move time on by frames or seconds. Since
 * a window can be destroyed while time advances, tests that outlive one keep a Handle, which turns
 * false when the object is gone, and leave the raw pointer alone from then on. The window types
 * share one journal, which is searched for hooks that should not have run.
 */
#include "engine/dispose_on_destroy.h"
#include "engine/object.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/animator_controller.h"
#include "window_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ui_test {
namespace {

using engine::Handle;
using ui::AbstractWindow;

// Shows are followed by a child that would be gone during the window's destruction: touching it then is the fault.
class ShowTouchesContent : public RecordingWindow {
public:
    bool content_alive_at_show = false;

protected:
    void OnShow() override {
        // The base class does the recording of shows, so this call has to stay, or a show of this
        // window would go unrecorded.
        RecordingWindow::OnShow();
        content_alive_at_show = Content() != nullptr && Content()->IsAlive();
    }
};

// These types add nothing of their own. Windows are registered and opened by type, so each
// template layout needs a class to itself.
class PlainWindow : public RecordingWindow {};
class NoContentWindow : public RecordingWindow {};
class NoGroupWindow : public RecordingWindow {};
class AnimatedWindow : public RecordingWindow {};

class AbstractWindowTest : public WindowTest {
protected:
    AbstractWindowTest() {
        RegisterWindow<ShowTouchesContent>("Windows/ShowTouchesContent");
        RegisterWindow<PlainWindow>("Windows/PlainWindow");
        // This template is written out by hand because it lacks a part: it has a canvas group but
        // no "Content" child, which leaves the appear animation nothing to work on.
        ui::WindowsHolder::Register<NoContentWindow>("Windows/NoContentWindow");
        engine.RegisterTemplate("Windows/NoContentWindow", [this](engine::GameObject& object) {
            object.AddComponent<engine::CanvasGroup>();
            object.AddComponent<NoContentWindow>().journal = &journal;
        });
        ui::WindowsHolder::Register<NoGroupWindow>("Windows/NoGroupWindow");
        // The reverse of the template above: there is "Content" but no canvas group, so closing
        // this window cannot fade a group and has to shrink it instead.
        engine.RegisterTemplate("Windows/NoGroupWindow", [this](engine::GameObject& object) {
            engine.CreateObject("Content", &object).AddComponent<engine::RectTransform>();
            object.AddComponent<NoGroupWindow>().journal = &journal;
        });
        ui::WindowsHolder::Register<AnimatedWindow>("Windows/AnimatedWindow");
        engine.RegisterTemplate("Windows/AnimatedWindow", [this](engine::GameObject& object) {
            object.AddComponent<engine::CanvasGroup>();
            engine.CreateObject("Content", &object).AddComponent<engine::RectTransform>();
            auto states = std::make_shared<engine::AnimatorController>("window");
            states->AddState("Idle", 1.0f, true);
            // "Open" and "Close" last 0.5 s and do not loop, so each has a definite end. The waits
            // in the animator tests are chosen around that length.
            states->AddState("Open", 0.5f, false);
            states->AddState("Close", 0.5f, false);
            object.AddComponent<engine::Animator>().SetController(states);
            object.AddComponent<AnimatedWindow>().journal = &journal;
        });
    }
};

// Checks the opening twice, one frame in and again a quarter of a second later. In between, the
// show hook must have run once and the promise must have resolved.
TEST_F(AbstractWindowTest, OpeningPlaysTheAppearFadesThenShowsAndRestoresInteraction) {
    PlainWindow* w = Open<PlainWindow>();
    Frames(1);
    EXPECT_TRUE(w->IsOpening());
    EXPECT_FALSE(w->GetCanvasGroup()->Interactable());
    EXPECT_LT(w->GetCanvasGroup()->Alpha(), 0.2f);
    EXPECT_TRUE(w->OpenAnimEndPromise().IsPending());
    EXPECT_EQ(w->shows, 0);
    Advance(0.25f);
    EXPECT_FALSE(w->IsOpening());
    EXPECT_TRUE(w->GetCanvasGroup()->Interactable());
    EXPECT_FLOAT_EQ(w->GetCanvasGroup()->Alpha(), 1.0f);
    engine::CanvasGroup* content_group = w->Content()->GetGameObject().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(content_group, nullptr) << "the content gets a canvas group of its own";
    EXPECT_FLOAT_EQ(content_group->Alpha(), 1.0f);
    EXPECT_TRUE(w->OpenAnimEndPromise().IsResolved());
    EXPECT_EQ(w->shows, 1);
    // A further second with nothing to do shows that the hook is not run again once the window is
    // open.
    Advance(1.0f);
    EXPECT_EQ(w->shows, 1);
}

// Each row cuts the opening short in a different way. In all of them the opening promise must
// resolve while the window is still whole, and the show hook must not run.
TEST_F(AbstractWindowTest, WindowClosedWhileOpeningNeverShowsButEndsItsOpening) {
    struct Case {
        const char* name;
        bool animate_disappear;
        bool close;
    };
    const Case cases[] = {
        {"closed with its hide animation", true, true},
        {"closed without a hide animation", false, true},
        {"destroyed without closing", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal is shared by the rows, so entries from an earlier one have to be cleared
        // before this one is judged.
        journal.clear();
        // The setting is made in the callback of OpenScreen, so it is in place before the first
        // frame of the opening.
        ShowTouchesContent* w = controller->OpenScreen<ShowTouchesContent>(
            [&](ShowTouchesContent& window) { window.SetAnimationOnDisappear(c.animate_disappear); });
        Handle<ShowTouchesContent> handle(w);
        Frames(2);
        ASSERT_TRUE(w->IsOpening());
        bool resolved_while_whole = false;
        // Records the state at the moment the promise resolves. The handle is tested first, so a
        // window that is already gone gives false instead of being read. The flag also stays false
        // if the promise does not resolve at all.
        w->OpenAnimEndPromise().Then([&] { resolved_while_whole = handle && handle->Content() != nullptr; });
        if (c.close) {
            w->Close();
        } else {
            engine.Destroy(w->GetGameObject());
        }
        Advance(1.0f);
        EXPECT_FALSE(handle);
        EXPECT_TRUE(resolved_while_whole);
        EXPECT_TRUE(std::find(journal.begin(), journal.end(), "ShowTouchesContent.show") == journal.end());
    }
}

TEST_F(AbstractWindowTest, WindowWithoutAppearAnimationShowsOnItsFirstFrame) {
    PlainWindow* w =
        controller->OpenScreen<PlainWindow>([](PlainWindow& window) { window.SetAnimationOnAppear(false); });
    // Counted after the window is created but before its first frame, so an equal count afterwards
    // means that showing it added no tween.
    const int tweens_before = engine.Tweens().ActiveCount();
    Frames(1);
    EXPECT_EQ(w->shows, 1);
    EXPECT_TRUE(w->OpenAnimEndPromise().IsResolved());
    EXPECT_FALSE(w->IsOpening());
    EXPECT_EQ(engine.Tweens().ActiveCount(), tweens_before);
    EXPECT_TRUE(w->GetCanvasGroup()->Interactable());

    // This window keeps its default animation settings, so it is the absence of "Content" alone
    // that makes it show on the first frame.
    NoContentWindow* bare = Open<NoContentWindow>();
    Frames(1);
    EXPECT_EQ(bare->shows, 1) << "without Content there is nothing to animate";
}

TEST_F(AbstractWindowTest, WindowWithoutDisappearAnimationGoesAtTheEndOfTheFrameOfItsClose) {
    PlainWindow* w = Open<PlainWindow>();
    // Set after the window was opened, which is early enough because the setting matters only at
    // the close.
    w->SetAnimationOnDisappear(false);
    Advance(0.3f);
    Handle<PlainWindow> handle(w);
    w->Close();
    // The promise and the close hook are settled inside Close itself. The object is destroyed
    // later, at the end of the frame, so w may still be read up to the Frames call.
    EXPECT_TRUE(w->ClosePromise().IsResolved());
    EXPECT_EQ(w->closes, 1);
    EXPECT_TRUE(handle) << "whole until the end of the frame of its close";
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(controller->OpenedWindowsCount(), 0u);
}

// Both calls come before a frame has run, so the second one meets a window that is closing but
// still exists. The window's own event, the controller's event and the hook must each count one.
TEST_F(AbstractWindowTest, SecondCloseChangesNothing) {
    PlainWindow* w = Open<PlainWindow>();
    int close_events = 0;
    int closed_events = 0;
    w->OnCloseEvent().Subscribe([&](AbstractWindow* sender) {
        EXPECT_EQ(sender, w);
        ++close_events;
    });
    controller->WindowClosedEvent().Subscribe([&](AbstractWindow*) { ++closed_events; });
    w->Close();
    w->Close();
    EXPECT_EQ(close_events, 1);
    EXPECT_EQ(closed_events, 1);
    EXPECT_EQ(w->closes, 1);
}

TEST_F(AbstractWindowTest, CloseIsIgnoredWhileTheWindowMayNotCloseAndCloseWhenCanWaits) {
    PlainWindow* w = Open<PlainWindow>();
    w->CanClose().SetValue(false);
    // A plain Close is refused here and leaves no trace: the window is not closing and its promise
    // stays pending.
    w->Close();
    EXPECT_FALSE(w->IsClosing());
    EXPECT_TRUE(w->ClosePromise().IsPending());
    w->CloseWhenCan();
    // Two waiting requests must still lead to a single close, which the count of 1 at the end
    // confirms.
    w->CloseWhenCan();
    EXPECT_FALSE(w->IsClosing());
    // The change of value itself starts the waiting close, with no frame needed.
    w->CanClose().SetValue(true);
    EXPECT_TRUE(w->IsClosing());
    EXPECT_TRUE(w->ClosePromise().IsResolved());
    EXPECT_EQ(w->closes, 1);
}

TEST_F(AbstractWindowTest, BackClosesOnlyWhileTheLockerIsFree) {
    PlainWindow* w = Open<PlainWindow>();
    // Back obeys the locker under any key. The same string has to be given to Unlock, or the
    // second Back would be refused as well.
    locker->Lock("REQUEST_LOCK_KEY");
    w->Back();
    EXPECT_FALSE(w->IsClosing());
    locker->Unlock("REQUEST_LOCK_KEY");
    w->Back();
    EXPECT_TRUE(w->IsClosing());
}

TEST_F(AbstractWindowTest, CloseFadesTheGroupOutOrShrinksAWindowWithoutOne) {
    PlainWindow* faded = Open<PlainWindow>();
    NoGroupWindow* shrunk = controller->OpenScreen<NoGroupWindow>();
    Advance(0.3f);
    Handle<PlainWindow> faded_handle(faded);
    Handle<NoGroupWindow> shrunk_handle(shrunk);
    faded->Close();
    shrunk->Close();
    // Input is cut off within Close, before the fade has moved, so a window on its way out takes
    // no more clicks.
    EXPECT_FALSE(faded->GetCanvasGroup()->BlocksRaycasts());
    EXPECT_FALSE(faded->GetCanvasGroup()->Interactable());
    // Seven frames land in the middle of both animations. Values strictly between 0 and 1 rule out
    // an animation that has not started and one that has already finished.
    Frames(7);
    EXPECT_GT(faded->GetCanvasGroup()->Alpha(), 0.0f);
    EXPECT_LT(faded->GetCanvasGroup()->Alpha(), 1.0f);
    EXPECT_LT(shrunk->GetTransform().LocalScale().x, 1.0f);
    EXPECT_GT(shrunk->GetTransform().LocalScale().x, 0.0f);
    Advance(0.23f);
    EXPECT_FALSE(faded_handle);
    EXPECT_FALSE(shrunk_handle);
}

TEST_F(AbstractWindowTest, MinimizeAtAlphaZeroResolvesAtOnceButStillMinimises) {
    PlainWindow* w = Open<PlainWindow>();
    Advance(0.3f);
    // At alpha 0 there is nothing left to fade, so the promise can resolve at once, but the
    // minimised flag and the raycast block still have to change.
    w->GetCanvasGroup()->SetAlpha(0.0f);
    auto minimized = w->Minimize();
    EXPECT_TRUE(minimized.IsResolved());
    EXPECT_TRUE(w->IsMinimized().Value());
    EXPECT_FALSE(w->GetCanvasGroup()->BlocksRaycasts());

    auto maximized = w->Maximize();
    EXPECT_TRUE(maximized.IsPending());
    // Minimises again before a frame has run, while the fade of Maximize is still going. Code
    // waiting for the replaced fade must not be left hanging.
    auto again = w->Minimize();
    EXPECT_TRUE(maximized.IsResolved()) << "a replaced fade still settles its promise";
    Advance(0.3f);
    EXPECT_TRUE(again.IsResolved());

    EXPECT_TRUE(w->IsMinimized().Value());
    w->Close();
    // Maximize clears the flag that was still set from before. Only for that reason does the false
    // after the next Minimize show that it changed nothing.
    EXPECT_TRUE(w->Maximize().IsPending()) << "maximise acts on a closing window";
    EXPECT_FALSE(w->IsMinimized().Value());
    EXPECT_TRUE(w->Minimize().IsResolved());
    EXPECT_FALSE(w->IsMinimized().Value()) << "minimise leaves a closing window alone";
}

TEST_F(AbstractWindowTest, AdditionalLogParametersMergeIntoTheFirstMap) {
    PlainWindow* w = Open<PlainWindow>();
    EXPECT_EQ(w->LogParams(), (engine::json::Json{{"win", "PlainWindow"}}));
    w->SetAdditionalLogParams({{"key", "a"}, {"val", 1}});
    w->SetAdditionalLogParams({{"key", "b"}});
    // An array has no keys to merge and is passed over. Of the three calls, "key" ends as "b" from
    // the second and "val" stays 1 from the first.
    w->SetAdditionalLogParams(engine::json::Json::array({1, 2}));
    EXPECT_EQ(*w->AdditionalLogParams(), (engine::json::Json{{"key", "b"}, {"val", 1}}));
    // Added parameters win over the built-in ones, so "win" no longer holds the class name.
    w->SetAdditionalLogParams({{"win", "Renamed"}});
    EXPECT_EQ(w->LogParams()["win"], "Renamed");
    // Asks only that a warning was logged somewhere along the way, not which of the calls caused
    // it.
    EXPECT_FALSE(Lines(engine::LogType::Warning).empty());
}

TEST_F(AbstractWindowTest, OnFocusResolvesWhenTheWindowsAboveHaveLeft) {
    PlainWindow* below = Open<PlainWindow>();
    EXPECT_TRUE(below->OnFocus().IsResolved());
    WindowA* above = Open<WindowA>();
    auto focused = below->OnFocus();
    EXPECT_TRUE(focused.IsPending());
    above->Close();
    // Close alone does not give the focus back: the closed window still counts as being above
    // until it leaves at the end of the frame.
    EXPECT_TRUE(focused.IsPending());
    Frames(1);
    EXPECT_TRUE(focused.IsResolved());
}

TEST_F(AbstractWindowTest, AnimatorWindowsPlayTheirOpenAndCloseStates) {
    AnimatedWindow* w = Open<AnimatedWindow>();
    Handle<AnimatedWindow> handle(w);
    Frames(1);
    EXPECT_TRUE(w->AnimatorController()->GetCurrentAnimatorStateInfo().IsName("Open"));
    EXPECT_FALSE(w->GetCanvasGroup()->Interactable());
    // One frame and 0.3 s fall short of the 0.5 s of "Open", and the next 0.3 s go past it, so the
    // show has to come at the state's end and not at its start. The close below is bracketed the
    // same way.
    Advance(0.3f);
    EXPECT_EQ(w->shows, 0);
    Advance(0.3f);
    EXPECT_EQ(w->shows, 1);
    EXPECT_TRUE(w->GetCanvasGroup()->Interactable());
    w->Close();
    EXPECT_TRUE(w->AnimatorController()->GetCurrentAnimatorStateInfo().IsName("Close"));
    Advance(0.3f);
    EXPECT_TRUE(handle);
    Advance(0.3f);
    EXPECT_FALSE(handle);
}

TEST_F(AbstractWindowTest, AnAnimatorWindowClosedWhileInactiveStillGoes) {
    AnimatedWindow* w = Open<AnimatedWindow>();
    Handle<AnimatedWindow> handle(w);
    // Outlasts the 0.5 s of "Open", so the window is fully open before it is deactivated.
    Advance(0.6f);
    w->GetGameObject().SetActive(false);
    w->Close();
    EXPECT_TRUE(w->ClosePromise().IsResolved());
    EXPECT_TRUE(handle) << "whole until the end of the frame";
    Frames(1);
    EXPECT_FALSE(handle) << "its \"Close\" state cannot play on an inactive object, so the hide ends at once";
}

TEST_F(AbstractWindowTest, AWindowOutlivingItsServiceStillClosesAndResolves) {
    PlainWindow* w = Open<PlainWindow>();
    Advance(0.3f);
    // Moved to the root first, so that destroying the controller's object cannot take the window
    // with it.
    w->GetGameObject().SetParent(nullptr);
    engine.Destroy(controller->GetGameObject());
    // Lets the destruction take effect, so that Close runs with the service really gone.
    Frames(1);
    w->Close();
    EXPECT_TRUE(w->ClosePromise().IsResolved());
    Handle<PlainWindow> handle(w);
    Advance(0.3f);
    EXPECT_FALSE(handle);
}

} // namespace
} // namespace ui_test
