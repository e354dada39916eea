/*
 * Checks the interactive widgets and the callback list through which they report clicks and
 * changes. The list tests fix what happens when listeners add, remove or destroy things during a
 * call, and the button and toggle tests repeat such cases on real widgets. Toggles also depend on
 * their group, which turns others off when one goes on, and sliders on their range, which clamps
 * the value. The fixtures attach listeners that count or log, so the tests can check both the
 * state and the notifications sent.
 */
#include "engine/widgets/button.h"
#include "engine/widgets/callback_list.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "engine/widgets/toggle_group.h"
#include "engine/widgets/widget_test.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Button;
using engine::CallbackList;
using engine::Slider;
using engine::Toggle;
using engine::ToggleGroup;

TEST(CallbackListTest, ListenersChangingTheListDuringInvokeAreSafe) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    // The ids are declared ahead of the lambdas and captured by reference, because each is known
    // only once AddListener has returned.
    int second = 0;
    int added = 0;
    list.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        list.RemoveListener(second);
        // Id 0 means no listener, as the AddListener(nullptr) check below shows, so it can mark
        // that nothing has been added yet. Without this test each Invoke would add one more.
        if (added == 0) {
            added = list.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
        }
    });
    second = list.AddListener([&](int) { calls.push_back("second"); });
    int self = 0;
    self = list.AddListener([&](int) {
        calls.push_back("self");
        list.RemoveListener(self); // its own closure must survive the rest of this call
        calls.push_back("self still running");
    });

    list.Invoke(1);
    // The second listener was removed before its turn and is skipped, while the one added during
    // this pass has to wait for the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "self", "self still running"}));
    calls.clear();
    // The first listener removes the second again here; an id that is already gone does no harm.
    list.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
    // What remains is the first listener and the added one.
    EXPECT_EQ(list.ListenerCount(), 2u);
    EXPECT_EQ(list.AddListener(nullptr), 0);
    list.RemoveAllListeners();
    list.Invoke(3);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(CallbackListTest, ListMayBeDestroyedByItsOwnListener) {
    auto list = std::make_unique<CallbackList<>>();
    int after = 0;
    // Both the pointer and the counter live outside the list, so the listeners can still use them
    // after the list is gone.
    list->AddListener([&] { list.reset(); });
    list->AddListener([&] { ++after; });
    list->Invoke();
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(after, 1) << "listeners of the snapshot still run";
}

class ButtonTest : public widget_test::WidgetTest {
public: // the case table below reaches in through a ButtonTest&
    // Protected members would not do: a derived test may reach those only through its own type,
    // not through a reference to the base fixture.
    engine::GameObject& panel = Make("panel");
    engine::GameObject& object = Make("button", &panel);
    Button& button = object.AddComponent<Button>();
    int clicks = 0;

protected:
    void SetUp() override {
        button.OnClick().AddListener([this] { ++clicks; });
    }
};

TEST_F(ButtonTest, ClickReachesListenersOnlyWhenTheButtonCanBeTapped) {
    struct Case {
        const char* what;
        void (*lock)(ButtonTest&);
        void (*unlock)(ButtonTest&);
    };
    // The lambdas capture nothing, so they convert to plain function pointers and get the fixture
    // as an argument. Each unlock must undo its lock, because all cases share one button and the
    // next starts from the state left behind.
    const Case cases[] = {
        {"not interactable", [](ButtonTest& t) { t.button.SetInteractable(false); },
         [](ButtonTest& t) { t.button.SetInteractable(true); }},
        {"disabled", [](ButtonTest& t) { t.button.SetEnabled(false); },
         [](ButtonTest& t) { t.button.SetEnabled(true); }},
        {"object inactive", [](ButtonTest& t) { t.object.SetActive(false); },
         [](ButtonTest& t) { t.object.SetActive(true); }},
        {"parent inactive", [](ButtonTest& t) { t.panel.SetActive(false); },
         [](ButtonTest& t) { t.panel.SetActive(true); }},
        {"parent group locked",
         [](ButtonTest& t) { t.panel.AddComponent<engine::CanvasGroup>().SetInteractable(false); },
         [](ButtonTest& t) { t.panel.GetComponent<engine::CanvasGroup>()->SetInteractable(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        c.lock(*this);
        EXPECT_FALSE(button.IsInteractable());
        EXPECT_FALSE(button.Click());
        EXPECT_EQ(clicks, 0);
        c.unlock(*this);
        EXPECT_TRUE(button.Click());
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(ButtonTest, ListenerMayDestroyTheButtonMidClick) {
    // Listeners run in the order they were added: the counter from SetUp, then this one, then the
    // later one, which still runs although the button has been destroyed.
    button.OnClick().AddListener([this] { engine.Destroy(object); });
    int later = 0;
    button.OnClick().AddListener([&] { ++later; });
    engine::Handle<Button> handle(&button);
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(later, 1);
    // The handle empties as soon as Destroy is called, before the memory is released.
    EXPECT_FALSE(handle);
    Frames(1); // the object's memory goes here
}

TEST_F(ButtonTest, ListenersAddedDuringAClickWaitForTheNextOne) {
    int added_calls = 0;
    button.OnClick().AddListener([&] { button.OnClick().AddListener([&] { ++added_calls; }); });
    button.Click();
    EXPECT_EQ(added_calls, 0);
    button.Click();
    // The second click runs the listener added by the first and adds another that waits in turn,
    // so the count is 1 and not 2.
    EXPECT_EQ(added_calls, 1);
}

class ToggleTest : public widget_test::WidgetTest {
protected:
    engine::GameObject& bar = Make("tabs");
    ToggleGroup& group = bar.AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<std::string> log;

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            auto& tab = Make("tab" + std::to_string(i), &bar).AddComponent<Toggle>();
            tab.SetGroup(&group);
            // The index is captured by value, since the loop variable is gone by the time a
            // listener runs.
            tab.OnValueChanged().AddListener(
                [this, i](bool on) { log.push_back(std::to_string(i) + (on ? " on" : " off")); });
            tabs.push_back(&tab);
        }
    }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (Toggle* t : tabs) {
            out.push_back(t->IsOn());
        }
        return out;
    }
};

TEST_F(ToggleTest, GroupKeepsExactlyOneOnFromItsFirstFrame) {
    // Joining a group turns nothing on; the group picks its first toggle when a frame runs.
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    Frames(1);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    log.clear();

    tabs[2]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The old toggle reports going off before the new one reports going on.
    EXPECT_EQ(log, (std::vector<std::string>{"0 off", "2 on"}));
    log.clear();

    // Tapping the tab that is on, or setting it off, cannot leave the group empty.
    EXPECT_TRUE(tabs[2]->Click());
    tabs[2]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(log.empty());

    group.SetAllowSwitchOff(true);
    tabs[2]->Click();
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    group.SetAllowSwitchOff(false);
    // Forbidding an empty group repairs it at once by turning on the first toggle, with no frame
    // needed.
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}

TEST_F(ToggleTest, SetAllTogglesOffAndLeavingTheGroup) {
    Frames(1);
    log.clear();
    tabs[1]->SetIsOnWithoutNotify(true);
    // Turning a toggle on silently still switches tab 0 off, and that change is silent too.
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(log.empty());

    group.SetAllTogglesOff();
    // Unlike a click, SetAllTogglesOff may empty a group that does not allow switching off.
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(log, (std::vector<std::string>{"1 off"}));

    // A destroyed toggle leaves its group; one that left is free to be on beside another.
    engine.Destroy(tabs[0]->GetGameObject());
    EXPECT_EQ(group.Toggles().size(), 2u);
    tabs[2]->SetGroup(nullptr);
    tabs[1]->SetIsOn(true);
    tabs[2]->SetIsOn(true);
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{tabs[1]}));
    EXPECT_TRUE(tabs[2]->IsOn());
}

TEST_F(ToggleTest, ListenerTurningAnotherToggleOnMidChangeLeavesOneOn) {
    Frames(1);
    // Whenever tab 0 goes off, its listener switches to tab 1 instead.
    tabs[0]->OnValueChanged().AddListener([this](bool on) {
        if (!on) {
            tabs[1]->SetIsOn(true);
        }
    });
    tabs[2]->SetIsOn(true);
    // Tabs 1 and 2 both ask to be on during the same change. Only the count is checked, so either
    // may win.
    EXPECT_EQ(group.ActiveToggles().size(), 1u);
}

class SliderTest : public widget_test::WidgetTest {
protected:
    Slider& slider = Make("volume").AddComponent<Slider>();
    std::vector<float> changes;
    void SetUp() override {
        slider.OnValueChanged().AddListener([this](float v) { changes.push_back(v); });
    }
};

TEST_F(SliderTest, ValueIsClampedAndRoundedForWholeNumbers) {
    slider.SetMinValue(2);
    slider.SetMaxValue(10);
    struct Case {
        float in;
        bool whole;
        float out;
    };
    // Values are clamped to 2..10, and with whole numbers also rounded, a half going up: 5.5
    // becomes 6 and 5.4 becomes 5.
    const Case cases[] = {
        {5.5f, false, 5.5f}, {-4, false, 2},   {40, false, 10}, {5.5f, true, 6},
        {5.4f, true, 5},     {9.7f, true, 10}, {-1, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in << (c.whole ? " whole" : ""));
        slider.SetWholeNumbers(c.whole);
        slider.SetValue(c.in);
        EXPECT_FLOAT_EQ(slider.Value(), c.out);
    }
    slider.SetWholeNumbers(false);
    slider.SetValue(6);
    // The share of the range is (6 - 2) / (10 - 2) = 0.5; the other way, 0.25 gives 2 + 0.25 * 8 =
    // 4.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.5f);
    slider.SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(slider.Value(), 4);
    slider.SetNormalizedValue(3);
    EXPECT_FLOAT_EQ(slider.Value(), 10);
}

TEST_F(SliderTest, NotifiesOnlyWhenTheValueChanges) {
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    slider.SetValue(7); // clamps to 1
    slider.SetValue(3); // clamps to 1 again: no change
    slider.SetValueWithoutNotify(0.25f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);

    // A new range or whole numbers move the value, and say so.
    slider.SetMinValue(0.5f);
    slider.SetMaxValue(3);
    slider.SetWholeNumbers(true);
    // The new minimum lifts 0.25 to 0.5 and whole numbers round that to 1. The new maximum leaves
    // the value alone and so adds no entry.
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f, 0.5f, 1.0f}));

    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SliderTest, EmptyRangeReadsZeroNormalized) {
    slider.SetMaxValue(0);
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    // Minimum and maximum are both 0 here, so plain division would be 0 / 0 and give NaN.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0);
}

} // namespace
