#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "ui/pointer_event_trigger.h"
#include "ui/window_closer.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

namespace ui_test {
namespace {

// A window whose close button is a plain image and whose second closer is an engine button.
class CloserWindow : public RecordingWindow {};

class WindowCloserTest : public WindowTest {
protected:
    WindowCloserTest() {
        ui::WindowsHolder::Register<CloserWindow>("Windows/CloserWindow");
        engine.RegisterTemplate("Windows/CloserWindow", [this](engine::GameObject& object) {
            object.AddComponent<engine::CanvasGroup>();
            engine::GameObject& content = engine.CreateObject("Content", &object);
            content.AddComponent<engine::RectTransform>();
            engine::GameObject& cross = engine.CreateObject("Cross", &content);
            cross.AddComponent<engine::Image>();
            cross.AddComponent<ui::WindowCloser>();
            engine::GameObject& ok = engine.CreateObject("Ok", &content);
            ok.AddComponent<engine::Button>();
            ok.AddComponent<ui::WindowCloser>();
            object.AddComponent<CloserWindow>().journal = &journal;
        });
    }

    void ClickImage(engine::GameObject& cross) {
        auto* trigger = cross.GetComponent<ui::PointerEventTrigger>();
        ASSERT_NE(trigger, nullptr);
        engine::Handle<engine::GameObject> over(&cross);
        trigger->SendPointerDown({{}, over});
        trigger->SendPointerUp({{}, over});
    }
};

TEST_F(WindowCloserTest, AButtonOrAnImageClosesItsWindowOncePerClick) {
    CloserWindow* w = Open<CloserWindow>();
    Advance(0.3f);
    engine::GameObject* ok = w->GetGameObject().Find("Content/Ok");
    ok->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(w->IsClosing());
    EXPECT_EQ(w->closes, 1);

    CloserWindow* second = Open<CloserWindow>();
    Advance(0.3f);
    engine::GameObject* cross = second->GetGameObject().Find("Content/Cross");
    EXPECT_EQ(cross->GetComponent<ui::WindowCloser>()->ParentWindow(), second);
    ClickImage(*cross);
    EXPECT_TRUE(second->IsClosing());
}

TEST_F(WindowCloserTest, DisablingStopsTheClosingAndEnablingBringsItBackOnce) {
    CloserWindow* w = Open<CloserWindow>();
    Advance(0.3f);
    engine::GameObject* ok = w->GetGameObject().Find("Content/Ok");
    auto* closer = ok->GetComponent<ui::WindowCloser>();
    auto* button = ok->GetComponent<engine::Button>();
    closer->SetEnabled(false);
    EXPECT_TRUE(button->Click());
    EXPECT_FALSE(w->IsClosing());
    closer->SetEnabled(true);
    closer->SetEnabled(false);
    closer->SetEnabled(true);
    EXPECT_EQ(button->OnClick().ListenerCount(), 1u);

    engine::GameObject* cross = w->GetGameObject().Find("Content/Cross");
    auto* image_closer = cross->GetComponent<ui::WindowCloser>();
    image_closer->SetEnabled(false);
    ClickImage(*cross);
    EXPECT_FALSE(w->IsClosing());
    image_closer->SetEnabled(true);
    int closed_events = 0;
    w->OnCloseEvent().Subscribe([&closed_events](ui::AbstractWindow*) { ++closed_events; });
    ClickImage(*cross);
    EXPECT_TRUE(w->IsClosing());
    EXPECT_EQ(closed_events, 1);
}

} // namespace
} // namespace ui_test
