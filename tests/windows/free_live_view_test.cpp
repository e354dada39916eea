/*
 * Builds a free-life row by hand under the HUD object and clicks its take button through the
 * driver. The fixture creates the labels and the button, hands them to the view as parts and lets
 * a frame pass; each test then calls Init with a sender's name and a take callback. The callback's
 * result decides what happens next: false leaves the button usable, true ends it.
 */
#include "engine/widgets/button.h"
#include "ui/button_text.h"
#include "windows/free_live_view.h"
#include "windows_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace windows_test {
namespace {

using windows::FreeLiveView;

// A free-life row on the HUD canvas: the sender's name, the text, and a take button.
class FreeLiveViewTest : public WindowsTest {
protected:
    FreeLiveViewTest() {
        engine::GameObject& hud = *engine.Find("Hud");
        row = &engine.CreateObject("FreeLive", &hud);
        row->AddComponent<engine::RectTransform>().SetSizeDelta({900, 200});
        FreeLiveView::Parts parts;
        parts.user_name = &Text(*row, "UserName", {-250, 40});
        parts.desc = &Text(*row, "Desc", {-250, -40});
        engine::GameObject& take = engine.CreateObject("Take", row);
        auto& rect = take.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({240, 120});
        rect.SetAnchoredPosition({300, 0});
        take.AddComponent<engine::Image>();
        auto& engine_button = take.AddComponent<engine::Button>();
        auto& button = take.AddComponent<ui::ButtonText>();
        button.SetButton(&engine_button);
        button.SetTextFields(&Text(take, "Text", {}));
        parts.btn_take = &button;
        view = &row->AddComponent<FreeLiveView>();
        view->SetParts(parts);
        driver.Frames(1);
    }
    // Adds a label of a fixed size under the parent. Its raycast target is off so that the label
    // lying over the take button does not catch the click meant for the button.
    engine::RichText& Text(engine::GameObject& parent, const std::string& name, engine::Vector2 position) {
        engine::GameObject& object = engine.CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({300, 60});
        rect.SetAnchoredPosition(position);
        auto& text = object.AddComponent<engine::RichText>();
        text.SetRaycastTarget(false);
        return text;
    }

    engine::GameObject* row = nullptr;
    FreeLiveView* view = nullptr;
};

TEST_F(FreeLiveViewTest, ALifeIsTakenAtMostOnceAndAFailedTakeLeavesTheButtonActive) {
    int takes = 0;
    bool taken = false;
    // The lambda captures by reference, so setting taken to true later changes what the next click
    // returns without another Init.
    view->Init("Ann", [&] {
        ++takes;
        return taken;
    });
    EXPECT_NE(driver.FindText("Ann"), nullptr);
    EXPECT_NE(driver.FindText("[send_you_life]"), nullptr);
    engine::GameObject* take = ButtonLabelled("[take]");
    ASSERT_NE(take, nullptr);

    ASSERT_TRUE(driver.Click(*take));
    EXPECT_EQ(takes, 1) << "it failed";
    taken = true;
    ASSERT_TRUE(driver.Click(*take));
    EXPECT_EQ(takes, 2);
    // The click itself still lands; what must not happen is a third call of the callback.
    ASSERT_TRUE(driver.Click(*take));
    EXPECT_EQ(takes, 2) << "taken once, the button does nothing more";
}

// The callback destroys the row that holds the view and the button while their click is still
// being handled. Returning true afterwards means the view's code goes on after its own object was
// given up.
TEST_F(FreeLiveViewTest, ATakeThatRemovesTheRowIsSafe) {
    int takes = 0;
    view->Init("Bo", [&] {
        ++takes;
        engine.Destroy(*row);
        return true;
    });
    ASSERT_TRUE(driver.Click(*ButtonLabelled("[take]")));
    EXPECT_EQ(takes, 1);
    // The lookup comes a frame after the destroy, so the row is expected to be gone by then and
    // not within the click itself.
    driver.Frames(1);
    EXPECT_EQ(engine.Find("Hud/FreeLive"), nullptr);
}

} // namespace
} // namespace windows_test
