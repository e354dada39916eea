/*
 * Drives the controllers that page, pin, fill and nudge scroll lists in a live scene, then reads
 * back content positions, button visibility and events. The base fixture builds a list under a
 * switched-off view; a test or helper then adds the controller, hands it its parts and switches
 * the view on, so that it starts fully configured. The driver has to run frames before results are
 * read, because even an instant snap completes through the tween update. Scrolling forward moves
 * the content towards lower x in a horizontal list and towards higher y in a vertical one.
 */
#include "controls_fixture.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/widgets/scroll_rect.h"
#include "ui/scroll_btns_controller.h"
#include "ui/scroll_rect_controller.h"
#include "ui/scrollable_container.h"
#include "ui/sticky_scroll.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui_test {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Keeps the scene pieces shared by the tests below. The pointers are null until the helpers fill
// them, and MakeList has to run before MakeController, which adds its component to the view and
// scroll rect made there.
class ScrollControllersTest : public ControlsTest {
public:
    // A scroll view of the given size at the screen centre with a content pinned at its top left (size set by a
    // fitter) and `count` boxes of 100 x 100 in a row, a column or a grid of `columns` columns.
    void MakeList(Vector2 view_size, int count, bool vertical, int columns = 1) {
        view = &Box("View", {0, 0}, view_size);
        view->AddComponent<engine::RectMask>();
        // The view stays off while it is assembled. Whoever adds the controller switches it on
        // once all the parts are set.
        view->SetActive(false);
        scroll = &view->AddComponent<engine::ScrollRect>();
        // Without inertia the content stops where a test or controller puts it, so exact positions
        // can be compared.
        scroll->SetInertia(false);
        scroll->SetHorizontal(!vertical);
        scroll->SetVertical(vertical);
        GameObject& content_object = engine.CreateObject("Content", view);
        content = &content_object.AddComponent<RectTransform>();
        // With both anchors and the pivot at the top left, a position of 0 means the start of the
        // list, and scrolling by n items of 100 gives x = -100n or y = 100n.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        // More than one column always gives a grid; `vertical` then decides just the scroll axis.
        if (columns > 1) {
            auto& grid = content_object.AddComponent<engine::GridLayoutGroup>();
            grid.SetCellSize({100, 100});
            grid.SetConstraint(engine::GridConstraint::FixedColumnCount);
            grid.SetConstraintCount(columns);
        } else if (vertical) {
            content_object.AddComponent<engine::VerticalLayoutGroup>();
        } else {
            content_object.AddComponent<engine::HorizontalLayoutGroup>();
        }
        auto& fitter = content_object.AddComponent<engine::ContentSizeFitter>();
        fitter.SetHorizontalFit(engine::FitMode::PreferredSize);
        fitter.SetVerticalFit(engine::FitMode::PreferredSize);
        for (int i = 0; i < count; ++i) {
            Box("Item" + std::to_string(i), content_object, {0, 0}, {100, 100}).GetComponent<engine::Image>()->SetRaycastTarget(false);
        }
        scroll->SetContent(content);
        // Lays the items out at once, so that the content has its real size before a controller is
        // attached rather than a frame later.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    }

    // Adds a paging controller with its two buttons to the list from MakeList and switches the
    // view on. The page sizes and callbacks are set before that, and two frames then let the
    // controller settle its first page and button state. The buttons sit at y = -600, clear of the
    // list, so that clicks reach them.
    ui::ScrollRectController& MakeController(int per_page, int visible) {
        left = &Box("Left", {-400, -600}, {100, 100});
        left->AddComponent<engine::Button>();
        right = &Box("Right", {400, -600}, {100, 100});
        right->AddComponent<engine::Button>();
        auto& controller = view->AddComponent<ui::ScrollRectController>();
        controller.itemsCountToScroll = per_page;
        controller.itemsVisible = visible;
        controller.onScrollStart = [this] { ++starts; };
        controller.onScrollComplete = [this] { ++completes; };
        controller.SetParts(scroll, &left->AddComponent<ui::BasicButton>(), &right->AddComponent<ui::BasicButton>());
        view->SetActive(true);
        driver.Frames(2);
        return controller;
    }

    GameObject* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    int starts = 0;
    int completes = 0;
};

// The body is pure virtual in the test base class, so this empty one makes the fixture an ordinary
// object. A test can then build a fresh scene for each row of a table instead of reusing one.
class ListScene : public ScrollControllersTest {
    void TestBody() override {}
};

TEST_F(ScrollControllersTest, PagesCountWholeLinesOfAGrid) {
    struct Case {
        int count;
        int columns;
        int per_page;
        int visible;
        // The item count rounded up to whole lines: 7 items in 2 columns take 4 lines, hence 8
        // slots, while a single column leaves the count as it is.
        int slots;
        int max_page;
    };
    const Case cases[] = {
        {7, 2, 1, 1, 8, 7},
        // Five items in two columns take three lines, not two.
        {5, 2, 1, 1, 6, 5},
        {5, 2, 2, 2, 6, 2},
        {10, 1, 2, 3, 10, 4},
        {10, 1, 1, 3, 10, 8},
        {0, 1, 1, 1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " items, " << c.columns << " columns, " << c.per_page
                                          << " per page, " << c.visible << " visible");
        ListScene t;
        // The rows with two columns are tested as vertical grids, the others as horizontal rows.
        t.MakeList({300, 300}, c.count, c.columns > 1, c.columns);
        ui::ScrollRectController& controller = t.MakeController(c.per_page, c.visible);
        EXPECT_EQ(controller.Slots(c.count), c.slots);
        EXPECT_EQ(controller.maxPageIndex, c.max_page);
        // With no items the last page is -1, and the current page follows it there instead of
        // staying at 0.
        EXPECT_EQ(controller.curPageIndex, std::min(0, c.max_page)) << "an empty list ends at its last page";
        EXPECT_FALSE(t.left->ActiveSelf());
        // The right button needs a page to go to, so the empty list, whose last page is -1, shows
        // neither button.
        EXPECT_EQ(t.right->ActiveSelf(), c.max_page > 0);
    }
}

// One item per page makes a press worth 100 units: x goes from 0 to -100 and back. The left button
// is hidden on the first page, so its reappearance also shows that the page changed.
TEST_F(ScrollControllersTest, PageButtonsStepThroughTheListWithEvents) {
    MakeList({300, 100}, 10, false);
    ui::ScrollRectController& controller = MakeController(1, 3);
    ASSERT_TRUE(driver.Click(*right));
    EXPECT_TRUE(driver.Settle());
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -100.0f);
    EXPECT_EQ(controller.curItemIndex, 1);
    EXPECT_TRUE(left->ActiveSelf());
    // One press gives one start and one completion, not one per frame of the move.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    ASSERT_TRUE(driver.Click(*left));
    EXPECT_TRUE(driver.Settle());
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f);
    EXPECT_FALSE(left->ActiveSelf());
}

// Ten items of 100 in a view of 300 leave 700 units to scroll, so item 7 is the last that can
// reach the left edge. A snap to page 7 while item 7 is already current goes one page on: to 8
// when coming from 6, to 6 when coming from 8.
TEST_F(ScrollControllersTest, SnapAtTheClampedEndJumpsOnePageFurtherInTheDirectionOfTravel) {
    MakeList({300, 100}, 10, false);
    ui::ScrollRectController& controller = MakeController(1, 3);
    // The indices are written by hand to stage the situation; the content itself has not moved
    // yet.
    controller.curItemIndex = 7;
    controller.curPageIndex = 6;
    controller.SnapToPage(7, true, false);
    EXPECT_EQ(controller.curPageIndex, 8);
    driver.Frames(2);
    // Page 8 puts the content at -800, beyond the -700 at which its end meets the view's edge.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -800.0f);

    controller.curItemIndex = 7;
    // Item and call are the same as before, but from page 8 the step to 7 counts as travel
    // backwards.
    controller.curPageIndex = 8;
    controller.SnapToPage(7, true, false);
    EXPECT_EQ(controller.curPageIndex, 6);
    driver.Frames(2);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -600.0f);
}

// A second snap takes over from the first, whose promise is then left pending: code that waits for
// a replaced snap is not woken. Item 5 lies at 5 x 100, hence x = -500, and the events tell of one
// move although two were requested.
TEST_F(ScrollControllersTest, ReplacedSnapStaysPendingAndCoordinatesAreKeptInRange) {
    MakeList({300, 100}, 10, false);
    ui::ScrollRectController& controller = MakeController(1, 3);
    engine::Promise<void> first = controller.SnapToItem(3, false, false);
    engine::Promise<void> second = controller.SnapToItem(5, false, true);
    EXPECT_TRUE(driver.Settle());
    EXPECT_TRUE(first.IsPending());
    EXPECT_FALSE(second.IsPending());
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -500.0f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);

    // Coordinates are distances from the start of the list. They are held between 0 and content
    // minus view, here 1000 - 300 = 700, so -50 ends at 0 and 5000 at x = -700.
    engine::Promise<void> instant = controller.SnapToCoord(-50, true, false);
    EXPECT_TRUE(instant.IsPending()) << "it completes through the tween machinery";
    driver.Frames(1);
    EXPECT_FALSE(instant.IsPending());
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f);
    controller.SnapToCoord(5000, true, false);
    driver.Frames(1);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -700.0f);
}

// With hideBtn off the controller still tracks the current item, but it leaves the buttons as they
// are and raises no value change.
TEST_F(ScrollControllersTest, WithoutHideBtnScrollingLeavesButtonsAndRaisesNothing) {
    MakeList({300, 100}, 10, false);
    ui::ScrollRectController& controller = MakeController(1, 3);
    int raised = 0;
    controller.onValueChanged = [&](Vector2) { ++raised; };
    controller.hideBtn = false;
    // Left on and right off is the reverse of what the controller shows at the start of a list, so
    // any interference would be visible.
    left->SetActive(true);
    right->SetActive(false);
    controller.SnapToItem(4, true, false);
    driver.Frames(2);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(left->ActiveSelf());
    EXPECT_FALSE(right->ActiveSelf());
    EXPECT_EQ(controller.curItemIndex, 4);
}

// A 400 x 400 vertical list of ten 400 x 100 rows; row 3 is the sticky one, shifted sideways by `shift`.
class StickyTest : public ScrollControllersTest {
public:
    // Builds the list with row 3 made from a template and the rest as plain boxes, then adds the
    // sticky controller. `ignore` is converted to the side flags and set before the view goes
    // active. Row 3 covers 300 to 400 units below the content's top, which the scroll positions in
    // the tests rely on.
    void MakeSticky(float shift, int ignore = ui::StickyScrollController::None) {
        engine.RegisterTemplate("Test/Sticky", [](GameObject& root) {
            root.AddComponent<RectTransform>().SetSizeDelta({400, 100});
            root.AddComponent<engine::Image>();
            // The element carries the path of its own template, the source for a second copy of
            // the row.
            root.AddComponent<ui::StickyScrollElement>().SetTemplatePath("Test/Sticky");
        });
        MakeList({400, 400}, 0, true);
        for (int i = 0; i < 10; ++i) {
            GameObject* row = i == 3 ? engine.Instantiate("Test/Sticky", &content->GetGameObject())
                                     : &Box("Row" + std::to_string(i), content->GetGameObject(), {0, 0}, {400, 100});
            row->SetName("Row" + std::to_string(i));
        }
        // The order matters: the layout first gives each row its place, then row 3 is shifted,
        // then the layout group is disabled. Left enabled, a later rebuild could put the row back
        // in line and undo the shift.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
        element_rect = content->GetGameObject().Find("Row3")->GetComponent<RectTransform>();
        element_rect->SetAnchoredPosition(element_rect->AnchoredPosition() + Vector2{shift, 0});
        content->GetGameObject().GetComponent<engine::VerticalLayoutGroup>()->SetEnabled(false);
        controller = &view->AddComponent<ui::StickyScrollController>();
        controller->ignoreSides = static_cast<ui::StickyScrollController::Sides>(ignore);
        view->SetActive(true);
        driver.Frames(2);
    }
    // Places the content directly, without a wheel or drag event, and runs two frames so that the
    // controller notices the move.
    void ScrollTo(float y) {
        content->SetAnchoredPosition({0, y});
        driver.Frames(2);
    }

    ui::StickyScrollController* controller = nullptr;
    RectTransform* element_rect = nullptr;
};

// At 0 row 3 lies wholly inside the view and needs no copy. At 350 its top is 50 units above the
// view's edge, so the copy takes over at that edge; at 100 the row is back, 200 units below the
// edge, and the copy is hidden again.
TEST_F(StickyTest, CopyPinsToTheTopEdgeAndFollowsSideways) {
    MakeSticky(0);
    ScrollTo(0);
    ASSERT_NE(controller->Element(), nullptr);
    ASSERT_NE(controller->Clone(), nullptr);
    EXPECT_FALSE(controller->Clone()->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(controller->Element()->Alpha(), 1.0f);
    ScrollTo(350);
    ui::StickyScrollElement* clone = controller->Clone();
    EXPECT_TRUE(clone->GetGameObject().ActiveSelf());
    // The row turns transparent rather than inactive, so it keeps its place in the list while the
    // copy stands in for it.
    EXPECT_FLOAT_EQ(controller->Element()->Alpha(), 0.0f);
    EXPECT_EQ(clone->Rect()->Pivot(), Vector2(0.5f, 1.0f));
    // Corner 1 is the top left one, so equal corners mean that the copy sits flush with the view's
    // top edge and keeps the row's sideways position.
    const auto view_corners = view->GetComponent<RectTransform>()->WorldCorners();
    const auto clone_corners = clone->Rect()->WorldCorners();
    EXPECT_FLOAT_EQ(clone_corners[1].y, view_corners[1].y);
    EXPECT_FLOAT_EQ(clone_corners[1].x, view_corners[1].x);
    EXPECT_EQ(clone->Rect()->Size(), Vector2(400, 100));
    ScrollTo(100);
    EXPECT_FALSE(clone->GetGameObject().ActiveSelf());
}

TEST_F(StickyTest, CopyCrossingACornerStaysInTheCornerUnlessThatSideIsIgnored) {
    MakeSticky(-100);
    ScrollTo(350);
    ui::StickyScrollElement* clone = controller->Clone();
    ASSERT_NE(clone, nullptr);
    // Row 3 sticks out by 100 on the left and 50 at the top. The copy's pivot moves to the top
    // left, and position (0, 0) then fits it into that corner.
    EXPECT_EQ(clone->Rect()->Pivot(), Vector2(0.0f, 1.0f));
    EXPECT_EQ(clone->Rect()->AnchoredPosition(), Vector2(0, 0));
}

TEST_F(StickyTest, IgnoredSidesDoNotPin) {
    MakeSticky(-100, ui::StickyScrollController::Left);
    ScrollTo(0);
    ASSERT_NE(controller->Element(), nullptr);
    ASSERT_NE(controller->Clone(), nullptr);
    // The row already crosses the left edge here, but that side is ignored, so nothing is pinned
    // until the top is crossed as well.
    EXPECT_FALSE(controller->Clone()->GetGameObject().ActiveSelf());
    ScrollTo(350);
    // With the left side out of play the copy pins by the middle of its top edge, as it does for a
    // row that is not shifted.
    EXPECT_EQ(controller->Clone()->Rect()->Pivot(), Vector2(0.5f, 1.0f));
}

TEST_F(ScrollControllersTest, ContainerPopulatesAnimatesAndScrollsToAddedItems) {
    engine.RegisterTemplate("Test/Card", [](GameObject& root) {
        root.AddComponent<RectTransform>().SetSizeDelta({100, 100});
        root.AddComponent<engine::Image>().SetRaycastTarget(false);
    });
    MakeList({300, 100}, 4, false);
    auto& container = view->AddComponent<ui::ScrollableContainer>();
    container.SetScrollRect(scroll);
    view->SetActive(true);
    std::vector<std::string> made;
    // Runs for each card made. The name lets a card be found later, and `made` records the order
    // of creation.
    const std::function<void(const std::string&, GameObject&)> setup = [&](const std::string& name, GameObject& card) {
        card.SetName(name);
        made.push_back(name);
    };
    container.PopulateContainer(std::vector<std::string>{"a", "b", "c"}, "Test/Card", setup);
    driver.Frames(1);
    // The three cards replace the four items from MakeList instead of joining them. The frame
    // before the count lets the old ones go.
    EXPECT_EQ(content->GetGameObject().ChildCount(), 3u);
    bool done = false;
    container.Animate([&] { done = true; });
    driver.Advance(0.05);
    EXPECT_FALSE(done);
    driver.Advance(0.5);
    EXPECT_TRUE(done);
    for (const auto& element : container.Elements()) {
        EXPECT_FLOAT_EQ(element->GetTransform().LocalScale().x, 1.0f);
    }
    // Two items are added back to back, so the second scroll has to win over the first. Five cards
    // of 100 in a view of 300 end at -(500 - 300) = -200.
    container.AddItem(std::string("d"), "Test/Card", setup);
    container.AddItem(std::string("e"), "Test/Card", setup);
    EXPECT_TRUE(driver.Settle());
    EXPECT_EQ(made, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_FLOAT_EQ(content->GetGameObject().Find("e")->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -200.0f) << "scrolled to the last one";
}

class ScrollButtonsTest : public ScrollControllersTest {
public:
    // Builds a view 600 wide whose content has a fixed width. The size fitter has to be off, or it
    // would shrink the childless content and overwrite that width.
    ui::ScrollBtnsController& Make(float content_width) {
        MakeList({600, 100}, 0, false);
        content->GetGameObject().GetComponent<engine::ContentSizeFitter>()->SetEnabled(false);
        content->SetSizeDelta({content_width, 100});
        left = &Box("Left", {-400, -600}, {100, 100});
        left->AddComponent<engine::Button>();
        right = &Box("Right", {400, -600}, {100, 100});
        right->AddComponent<engine::Button>();
        auto& buttons = view->AddComponent<ui::ScrollBtnsController>();
        buttons.SetParts(scroll, &left->AddComponent<ui::BasicButton>(), &right->AddComponent<ui::BasicButton>());
        view->SetActive(true);
        buttons.OnUpdate(true);
        driver.Frames(1);
        return buttons;
    }
};

TEST_F(ScrollButtonsTest, ContentThatFitsIsCentredWithoutButtons) {
    Make(600);
    // Here x is where the content's middle lies from the view's left edge: 600 / 2 = 300.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 300.0f);
    EXPECT_FALSE(scroll->Horizontal());
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_FALSE(right->ActiveSelf());
}

// Content 2000 wide in a view of 600 runs from x = 1000 at the start to -400 at the end, a range
// of 1400. A press moves it by 400 from where it is at that moment, not from the goal of the press
// before.
TEST_F(ScrollButtonsTest, ArrowsStopAtTheEndsAndASecondPressCountsFromWhereTheContentIs) {
    Make(2000);
    float at_click = 0.0f;
    // Records the position at the press itself, since the glide goes on while the driver carries
    // out the click.
    right->GetComponent<ui::BasicButton>()->onClick().AddListener([&] { at_click = content->AnchoredPosition().x; });
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 1000.0f);
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_TRUE(right->ActiveSelf());
    ASSERT_TRUE(driver.Click(*right));
    driver.Advance(0.1);
    const float between = content->AnchoredPosition().x;
    EXPECT_LT(between, 1000.0f);
    EXPECT_GT(between, 600.0f);
    ASSERT_TRUE(driver.Click(*right));
    EXPECT_NEAR(at_click, between, 100.0f);
    EXPECT_TRUE(driver.Settle());
    EXPECT_NEAR(content->AnchoredPosition().x, at_click - 400.0f, 1e-3f);
    // After two presses at most 1000 units remain, which three presses cover; the check skips the
    // rest, as a hidden button cannot be clicked. The last step is cut short at -400.
    for (int i = 0; i < 4; ++i) {
        if (right->ActiveSelf()) {
            ASSERT_TRUE(driver.Click(*right));
            EXPECT_TRUE(driver.Settle());
        }
    }
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -400.0f);
    EXPECT_FALSE(right->ActiveSelf());
    EXPECT_TRUE(left->ActiveSelf());
    // From 800 a full step left would reach 1200, so this checks that the move stops at 1000.
    content->SetAnchoredPosition({800, 0});
    driver.Frames(1);
    ASSERT_TRUE(driver.Click(*left));
    EXPECT_TRUE(driver.Settle());
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 1000.0f);
}

} // namespace
} // namespace ui_test
