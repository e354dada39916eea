/*
 * Checks how layout groups, size fitters, layout elements and masks place, size and clip UI boxes,
 * with expected values worked out by hand. Most tests build a panel of equal children, add one
 * layout component, run a rebuild or a whole frame and then measure the children from the panel's
 * top-left corner. Others check the size callback and the changed flag that tell code when a
 * rectangle or transform was altered.
 */
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_test.h"
#include "engine/widgets/rich_text.h"
#include "support/ui_driver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

class LayoutTest : public ui_test::UiTest {
protected:
    // The canvas is a reference member, so it has to be made here, once the base fixture has set
    // up the engine.
    LayoutTest() : canvas(MakeCanvas("Canvas")) {}

    // A 400 x 300 panel at the canvas centre with n children of the given size.
    GameObject& Panel(int n, Vector2 child_size) {
        // The children start on top of each other in the middle of the panel, so any spread
        // measured later comes from the layout.
        GameObject& panel = MakeBox("Panel", canvas, {0, 0}, {400, 300});
        for (int i = 0; i < n; ++i) {
            MakeBox("Item" + std::to_string(i), panel, {0, 0}, child_size);
        }
        return panel;
    }
    // The child's lower-left corner relative to the panel's top-left corner, y growing downwards.
    static Vector2 FromTopLeft(GameObject& panel, size_t index) {
        auto* parent = panel.GetComponent<RectTransform>();
        auto* child = panel.Child(index)->GetComponent<RectTransform>();
        const auto parent_corners = parent->WorldCorners();
        const auto child_corners = child->WorldCorners();
        // Corner 1 is the upper left one in both arrays, so a child flush with the panel's start
        // gives (0, 0). The y values are subtracted parent first, because world y grows upwards.
        return {child_corners[1].x - parent_corners[1].x, parent_corners[1].y - child_corners[1].y};
    }
    static void Rebuild(GameObject& panel) {
        // Runs the layout at once, so tests that use it do not depend on when a frame would do so.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel.GetComponent<RectTransform>());
    }

    engine::Canvas& canvas;
    test_support::UiDriver driver{engine};
};

TEST_F(LayoutTest, HorizontalRowKeepsPaddingSpacingAndAlignment) {
    struct Case {
        engine::TextAnchor alignment;
        Vector2 first;
        Vector2 second;
    };
    // Children 50 x 40 with padding 10 left, 20 top (free room 400 - 10 - 0 - 110 = 280 wide, 300 - 20 - 40 tall).
    const Case cases[] = {
        {engine::TextAnchor::UpperLeft, {10, 20}, {70, 20}},
        {engine::TextAnchor::MiddleCenter, {150, 140}, {210, 140}},
        {engine::TextAnchor::LowerRight, {290, 260}, {350, 260}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        GameObject& panel = Panel(2, {50, 40});
        auto& group = panel.AddComponent<engine::HorizontalLayoutGroup>();
        // The first number is the left padding and the third the top. At MiddleCenter the row
        // starts at 10 + 280 / 2 = 150 across and 20 + 240 / 2 = 140 down; at LowerRight at 10 +
        // 280 = 290 and 20 + 240 = 260. The second child follows 50 + 10 = 60 further on.
        group.SetPadding({10, 0, 20, 0});
        group.SetSpacing(10);
        group.SetChildAlignment(c.alignment);
        Rebuild(panel);
        // Padding, children and spacing added up: 10 + 50 + 10 + 50 = 120 wide and 20 + 40 = 60
        // high, whatever the alignment.
        EXPECT_FLOAT_EQ(group.PreferredWidth(), 120.0f);
        EXPECT_FLOAT_EQ(group.PreferredHeight(), 60.0f);
        EXPECT_EQ(FromTopLeft(panel, 0), c.first);
        EXPECT_EQ(FromTopLeft(panel, 1), c.second);
        engine.Destroy(panel);
        // Lets the destroyed panel go before the next case builds another of the same name.
        Frame();
    }
}

TEST_F(LayoutTest, VerticalColumnSkipsInactiveAndIgnoredChildrenAndReadsPreferredSizes) {
    GameObject& panel = Panel(4, {50, 40});
    // Neither this child nor the next may take up room or add a gap, so child 3 follows child 0
    // directly.
    panel.Child(1)->SetActive(false);
    panel.Child(2)->AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    auto& element = panel.Child(3)->AddComponent<engine::LayoutElement>();
    element.SetPreferredHeight(70);
    auto& group = panel.AddComponent<engine::VerticalLayoutGroup>();
    group.SetSpacing(5);
    // Lets the group set the children's heights; this is how child 3 grows from 40 to the 70 its
    // element asks for.
    group.SetChildControlHeight(true);
    Rebuild(panel);
    EXPECT_EQ(FromTopLeft(panel, 0), Vector2(0, 0));
    // Child 0's height plus one gap, 40 + 5 = 45. The preferred height adds child 3's 70 to that,
    // giving 115.
    EXPECT_EQ(FromTopLeft(panel, 3), Vector2(0, 45));
    EXPECT_FLOAT_EQ(panel.Child(3)->GetComponent<RectTransform>()->Height(), 70.0f);
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 115.0f);
}

TEST_F(LayoutTest, GridPlacesCellsByColumnsOrRows) {
    struct Case {
        engine::GridConstraint constraint;
        int count;
        std::vector<Vector2> places;
        // Two columns need three rows for five cells: 2 * 100 + 10 = 210 by 3 * 50 + 2 * 20 = 190.
        // Two rows need three columns: 3 * 100 + 2 * 10 = 320 by 2 * 50 + 20 = 120. Flexible also
        // gets three columns, as a fourth would need 430 of the panel's 400.
        Vector2 preferred;
    };
    // Five cells of 100 x 50 with spacing (10, 20).
    const Case cases[] = {
        {engine::GridConstraint::FixedColumnCount, 2, {{0, 0}, {110, 0}, {0, 70}, {110, 70}, {0, 140}}, {210, 190}},
        {engine::GridConstraint::FixedRowCount, 2, {{0, 0}, {110, 0}, {220, 0}, {0, 70}, {110, 70}}, {320, 120}},
        {engine::GridConstraint::Flexible, 0, {{0, 0}, {110, 0}, {220, 0}, {0, 70}, {110, 70}}, {320, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.constraint));
        GameObject& panel = Panel(5, {10, 10});
        auto& grid = panel.AddComponent<engine::GridLayoutGroup>();
        grid.SetCellSize({100, 50});
        grid.SetSpacing({10, 20});
        grid.SetConstraint(c.constraint);
        grid.SetConstraintCount(c.count);
        Rebuild(panel);
        for (size_t i = 0; i < c.places.size(); ++i) {
            EXPECT_EQ(FromTopLeft(panel, i), c.places[i]) << "cell " << i;
        }
        EXPECT_EQ(Vector2(grid.PreferredWidth(), grid.PreferredHeight()), c.preferred);
        engine.Destroy(panel);
        Frame();
    }
}

TEST_F(LayoutTest, ContentSizeFitterGrowsTheContentAndTheGroupFollowsNewChildrenByItself) {
    GameObject& panel = Panel(3, {50, 40});
    auto& group = panel.AddComponent<engine::VerticalLayoutGroup>();
    auto& fitter = panel.AddComponent<engine::ContentSizeFitter>();
    fitter.SetVerticalFit(engine::FitMode::PreferredSize);
    // A plain frame and no forced rebuild: the point is that the layout notices by itself that it
    // is out of date. The height becomes 3 * 40 = 120, and 160 once a fourth child is there.
    Frame();
    EXPECT_FLOAT_EQ(panel.GetComponent<RectTransform>()->Height(), 120.0f);
    MakeBox("Late", panel, {0, 0}, {50, 40});
    Frame();
    EXPECT_FLOAT_EQ(panel.GetComponent<RectTransform>()->Height(), 160.0f);
    EXPECT_EQ(FromTopLeft(panel, 3), Vector2(0, 120));
    (void)group;
}

TEST_F(LayoutTest, LayoutElementPriorityDecidesOverATextsOwnSize) {
    GameObject& label = engine.CreateObject("Label", &canvas.GetGameObject());
    auto& rect = label.AddComponent<RectTransform>();
    auto& text = label.AddComponent<engine::RichText>();
    text.SetFontSize(20);
    text.SetText("abcd");
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(rect, engine::RectAxis::Horizontal), 40.0f);
    auto& element = label.AddComponent<engine::LayoutElement>();
    // Two sources now give a width, the text with 40 and the element with 15, and at its default
    // priority the element wins.
    element.SetPreferredWidth(15);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(rect, engine::RectAxis::Horizontal), 15.0f);
    // Below the text's priority the element's width no longer counts, so the text's own 40
    // returns.
    element.SetLayoutPriority(-1);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(rect, engine::RectAxis::Horizontal), 40.0f);
    // The element sets no height, so this comes from the text whatever the priorities are.
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(rect, engine::RectAxis::Vertical), 24.0f);
}

TEST_F(LayoutTest, SizeChangedCallbackFiresForOwnAndParentResizesOnly) {
    GameObject& panel = MakeBox("Panel", canvas, {0, 0}, {400, 300});
    GameObject& child = MakeFill("Child", panel);
    int own = 0;
    int childs = 0;
    panel.GetComponent<RectTransform>()->OnDimensionsChanged().AddListener([&] { ++own; });
    child.GetComponent<RectTransform>()->OnDimensionsChanged().AddListener([&] { ++childs; });
    // A move changes no size, so it must not reach the listeners.
    panel.GetComponent<RectTransform>()->SetAnchoredPosition({10, 10});
    EXPECT_EQ(own, 0);
    // The child fills its parent, so this one write resizes both and each listener runs once.
    panel.GetComponent<RectTransform>()->SetSizeDelta({500, 300});
    EXPECT_EQ(own, 1);
    EXPECT_EQ(childs, 1);
    // Writes the value the child already has; an unchanged size must not fire the callback.
    child.GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    EXPECT_EQ(childs, 1);
}

TEST_F(LayoutTest, TransformChangedFlagFollowsOwnAndParentWritesUntilCleared) {
    GameObject& panel = MakeBox("Panel", canvas, {0, 0}, {400, 300});
    GameObject& child = MakeBox("Child", panel, {0, 0}, {10, 10});
    GameObject& sibling = MakeBox("Sibling", panel, {0, 0}, {10, 10});
    EXPECT_TRUE(child.GetTransform().HasChanged());
    // A new transform starts out as changed, so the flag is cleared before each write that is put
    // to the test.
    child.GetTransform().SetHasChanged(false);
    sibling.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_FALSE(child.GetTransform().HasChanged());
    panel.GetTransform().SetLocalPosition({5, 5, 0});
    EXPECT_TRUE(child.GetTransform().HasChanged());
    child.GetTransform().SetHasChanged(false);
    EXPECT_FALSE(child.GetTransform().HasChanged());
    child.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_TRUE(child.GetTransform().HasChanged());
}

TEST_F(LayoutTest, MaskPaddingClipsTapsAndWhatIsShown) {
    GameObject& view = MakeBox("View", canvas, {0, 0}, {400, 400});
    auto& mask = view.AddComponent<engine::RectMask>();
    // The fourth number trims the top, so of the view's -200 to 200 only -200 to 100 stays
    // visible. Top spans 130 to 190, which the view alone would show and the padding hides;
    // Middle, at -30 to 30, is unaffected.
    mask.SetPadding({0, 0, 0, 100});
    GameObject& top = MakeBox("Top", view, {0, 160}, {100, 60});
    GameObject& middle = MakeBox("Middle", view, {0, 0}, {100, 60});
    driver.Frames(1);
    EXPECT_FALSE(driver.IsShown(top));
    EXPECT_FALSE(driver.IsReachable(top));
    EXPECT_TRUE(driver.IsShown(middle));
    EXPECT_TRUE(driver.IsReachable(middle));
}

} // namespace
