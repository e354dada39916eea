/*
 * Checks that a tap on the profile button reaches the opener set in the view hooks, and that a
 * failed opening is logged. The fixture builds an event system and a canvas with a raycaster, so
 * the tap takes the input path instead of calling the button directly.
 */
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/ui/event_system.h"
#include "ui/event_system_bridge.h"
#include "ui_views/profile_button.h"
#include "views_fixture.h"

namespace {

using namespace views_test;

// Counts the requests and refuses each one by returning null, so one tap gives both a count and a
// log entry.
class CountingProfileOpener : public ui_views::IProfileOpener {
public:
    ui::AbstractWindow* Of() override {
        ++opened;
        return nullptr;
    }
    int opened = 0;
};

// A profile button on a canvas a tap reaches.
class ProfileButtonTest : public ViewsTest {
protected:
    ProfileButtonTest() {
        auto& events = engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        ui::EventSystemBridge::Install(events);
        engine::GameObject& canvas = engine.CreateObject("Hud");
        canvas.AddComponent<engine::RectTransform>().SetSizeDelta({1080, 1920});
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::GraphicRaycaster>();
        button = &Object("Profile", &canvas);
        button->GetComponent<engine::RectTransform>()->SetSizeDelta({300, 120});
        button->AddComponent<engine::Image>();
        auto& engine_button = button->AddComponent<engine::Button>();
        button->AddComponent<ui_views::ProfileButton>().SetButton(&engine_button);
        driver.Frames(1);
    }

    engine::GameObject* button = nullptr;
};

TEST_F(ProfileButtonTest, ATapAsksTheOpenerForTheProfileWindowAndARefusalIsLogged) {
    CountingProfileOpener opener;
    // The hook keeps a plain pointer to a local object, so it must be cleared before the test
    // returns.
    ui_views::Hooks().profile = &opener;
    ASSERT_TRUE(driver.Click(*button));
    EXPECT_EQ(opener.opened, 1);
    EXPECT_EQ(CountLogs("[ProfileButton] Failed to open the profile window"), 1) << "the opener refused it";

    // With no opener the tap still logs the same message: the log count rises to 2 while opened
    // stays at 1.
    ui_views::Hooks().profile = nullptr;
    ASSERT_TRUE(driver.Click(*button));
    EXPECT_EQ(opener.opened, 1);
    EXPECT_EQ(CountLogs("[ProfileButton] Failed to open the profile window"), 2);
}

} // namespace
