/*
 * Checks a virtualised list against an independent model: from the content's position it works out
 * which rows ought to be visible and compares them with the rows that hold a content view. Each
 * row's data is its own index, and the content views log every SetData call, which exposes wrong,
 * repeated or needless redraws. Creation and pool counts then show whether views are reused or
 * lost. The remaining tests cover rectangle helpers and a snapping view that works on the same
 * list.
 */
#include "controls_fixture.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/widgets/scroll_rect.h"
#include "ui/renderer_extensions.h"
#include "ui/scroll_view_advanced.h"
#include "ui/snap_scroll_view.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ui_test {
namespace {

using engine::GameObject;
using engine::RectTransform;

// Draws its item: writes the item's number into the log of SetData calls.
class RowContent : public ui::ScrollItemViewContent {
public:
    // Shared by all rows and owned by the fixture; without it a row just remembers its number.
    std::vector<int>* log = nullptr;
    // Is -1 until the first SetData, a value that no row index can match.
    int shown = -1;
    // The cast is unchecked: the data must point to an int, as Show provides.
    void SetData(const ui::ScrollData& data) override {
        shown = *static_cast<int*>(data.get());
        if (log != nullptr) {
            log->push_back(shown);
        }
    }
};

// A vertical list of 800 x 1000 at the screen centre whose rows are 100 high, virtualised.
class ScrollViewTest : public ControlsTest {
public:
    // The row template is built from this height and ExpectedRows computes with it. Ten rows fill
    // the view exactly.
    static constexpr int ROW_HEIGHT = 100;
    static constexpr int VIEW_HEIGHT = 1000;

    // Registers the templates before the view is given their paths, then builds the list from the
    // outside in. The content stretches to the view's width and gets its height from the rows.
    ScrollViewTest() {
        engine.RegisterTemplate("Test/Row", [](GameObject& root) {
            root.AddComponent<RectTransform>().SetSizeDelta({800, ROW_HEIGHT});
            root.AddComponent<ui::ScrollItemViewAdvanced>();
        });
        engine.RegisterTemplate("Test/RowContent", [this](GameObject& root) {
            Fill(root.AddComponent<RectTransform>());
            root.AddComponent<engine::Image>().SetRaycastTarget(false);
            // All content views write to the same log, so its length is the total number of
            // SetData calls.
            root.AddComponent<RowContent>().log = &set_data;
        });
        list = &Box("List", {0, 0}, {800, VIEW_HEIGHT});
        list->AddComponent<engine::RectMask>();
        scroll = &list->AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
        // Clamped movement stops the wheel and drags at the ends of the content, so the last stop
        // has an exact position.
        scroll->SetMovementType(engine::ScrollMovementType::Clamped);
        GameObject& content_object = engine.CreateObject("Content", list);
        content = &content_object.AddComponent<RectTransform>();
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({0, 0});
        content_object.AddComponent<engine::VerticalLayoutGroup>();
        content_object.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::FitMode::PreferredSize);
        scroll->SetContent(content);
        view = &list->AddComponent<ui::ScrollViewAdvanced>();
        view->SetScrollContent(content);
        view->SetPrefabs("Test/RowContent", "Test/Row");
        driver.Frames(1);
    }

    // Fills the list with the numbers 0 to count - 1, so that value and index agree, which
    // ShownRows depends on. The vector is a member because the view is handed its address.
    void Show(int count) {
        data.clear();
        for (int i = 0; i < count; ++i) {
            data.push_back(std::make_shared<int>(i));
        }
        view->Init(&data, nullptr);
    }

    // The rows a person sees at the content's position.
    std::set<int> ExpectedRows() const {
        const float y = content->AnchoredPosition().y;
        std::set<int> rows;
        // At y = 50 the first row is 0 and row 10, which starts at 1000, is still inside the
        // bottom edge at 1050: eleven rows. At y = 0 row 10 just touches the edge and is left out,
        // which gives ten.
        const int first = static_cast<int>(std::floor(y / ROW_HEIGHT));
        for (int i = std::max(0, first); i < static_cast<int>(data.size()); ++i) {
            if (static_cast<float>(i * ROW_HEIGHT) >= y + VIEW_HEIGHT) {
                break;
            }
            if (static_cast<float>((i + 1) * ROW_HEIGHT) > y) {
                rows.insert(i);
            }
        }
        return rows;
    }
    // The rows whose containers hold a content view, checked against what each view shows.
    std::set<int> ShownRows() const {
        std::set<int> rows;
        for (size_t i = 0; i < view->Items().size(); ++i) {
            const ui::ScrollItemViewAdvanced* item = view->Items()[i].Get();
            // A row out of sight has no content view; the cast then yields null and the row is
            // skipped.
            if (auto* row = item != nullptr ? dynamic_cast<RowContent*>(item->Content()) : nullptr) {
                EXPECT_EQ(row->shown, static_cast<int>(i));
                rows.insert(static_cast<int>(i));
            }
        }
        return rows;
    }

    GameObject* list = nullptr;
    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    ui::ScrollViewAdvanced* view = nullptr;
    std::vector<ui::ScrollData> data;
    std::vector<int> set_data;
};

// Scrolls 1000 rows to the end and part of the way back, comparing shown and expected rows at
// every stop. The content is 100000 high, so its last position is 99000.
TEST_F(ScrollViewTest, ThousandRowsWheeledAndDraggedEndToEndReuseAFewViews) {
    Show(1000);
    EXPECT_FLOAT_EQ(content->Height(), 100000.0f);
    EXPECT_EQ(ShownRows(), ExpectedRows());
    EXPECT_EQ(set_data.size(), 10u);
    size_t most_at_once = ShownRows().size();

    // A notch of 2350 is more than a whole view and no multiple of the row height, so stops fall
    // in the middle of rows. About 43 notches reach the end; the limit of 100 keeps a stuck list
    // from looping forever.
    scroll->SetScrollSensitivity(2350.0f);
    std::set<int> before = ShownRows();
    int stops = 0;
    while (content->AnchoredPosition().y < 99000.0f && stops < 100) {
        const size_t calls = set_data.size();
        ASSERT_TRUE(driver.Wheel(*list, -1.0f));
        ++stops;
        const std::set<int> now = ShownRows();
        ASSERT_EQ(now, ExpectedRows()) << "at " << content->AnchoredPosition().y;
        most_at_once = std::max(most_at_once, now.size());
        // Rows visible now that were not visible at the stop before, the only ones that should be
        // drawn.
        std::set<int> fresh;
        std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::inserter(fresh, fresh.end()));
        // The set shows which rows were drawn but hides repeats, so the next check compares the
        // number of calls too.
        EXPECT_EQ(std::set<int>(set_data.begin() + static_cast<long>(calls), set_data.end()), fresh);
        EXPECT_EQ(set_data.size() - calls, fresh.size()) << "SetData only for rows that came into view";
        before = now;
    }
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 99000.0f);
    EXPECT_EQ(ShownRows(), (std::set<int>{990, 991, 992, 993, 994, 995, 996, 997, 998, 999}));

    // Half a notch at 40 moves back 20 units, to 98980, which uncovers the lower part of row 989.
    scroll->SetScrollSensitivity(40.0f);
    const size_t calls = set_data.size();
    ASSERT_TRUE(driver.Wheel(*list, 0.5f));
    EXPECT_EQ(set_data.size() - calls, 1u) << "only row 989 is new; the rows that stay are not redrawn";

    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(driver.Drag(*list, {0, -900}));
        const std::set<int> now = ShownRows();
        ASSERT_EQ(now, ExpectedRows());
        most_at_once = std::max(most_at_once, now.size());
    }
    // The most rows seen at one time bounds the views ever created, so scrolling must reuse them.
    EXPECT_LE(view->CreatedContents(), static_cast<int>(most_at_once));
    // A created view is either in the pool or on a row; a difference would mean that one was lost
    // or counted twice.
    EXPECT_EQ(static_cast<size_t>(view->CreatedContents()), view->PoolSize() + ShownRows().size());
}

TEST_F(ScrollViewTest, NullOrEmptyDataLeavesAnEmptyViewAndClearDropsEverything) {
    view->Init(nullptr, nullptr);
    EXPECT_TRUE(view->Items().empty());
    Show(0);
    EXPECT_TRUE(view->Items().empty());
    EXPECT_FLOAT_EQ(content->Height(), 0.0f);
    Show(30);
    EXPECT_EQ(view->Items().size(), 30u);
    // Row 0 gives up its content view by hand. The pool then finds it by its data, while the view
    // of row 1 is still in use and so is not found.
    view->Items()[0]->OnInvisible();
    EXPECT_NE(view->GetFromCache(data[0]), nullptr) << "the view of row 0 waits in the pool";
    EXPECT_EQ(view->GetFromCache(data[1]), nullptr);
    view->Items()[0]->Check();
    view->ScrollToItem(20);
    driver.Frames(2);
    // Row 20 starts at 2000 and is 100 high, so its centre is at 2050. That is past 2000, the
    // furthest a wheel would go with 30 rows.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 2050.0f) << "row 20's centre sits where the content's top was";
    EXPECT_EQ(ShownRows(), ExpectedRows()) << "a move without scrolling is noticed at the fixed step";
    EXPECT_EQ(static_cast<size_t>(view->CreatedContents()), view->PoolSize() + ShownRows().size());
    view->Clear();
    // The children are counted after a frame has passed, when their removal has taken effect.
    driver.Frames(1);
    EXPECT_TRUE(view->Items().empty());
    EXPECT_EQ(content->GetGameObject().ChildCount(), 0u);
}

// A is 200 wide around the screen's centre and covers x from 440 to 640. B starts at 590 and
// overlaps it by 50; C starts at 690 and leaves a gap of 50.
TEST_F(ScrollViewTest, WorldRectsAndScreenVisibility) {
    GameObject& a = Box("A", {0, 0}, {200, 100});
    GameObject& b = Box("B", {150, 0}, {200, 100});
    GameObject& c = Box("C", {250, 0}, {200, 100});
    const engine::Rect world = ui::RendererExtensions::WorldRect2(*a.GetComponent<RectTransform>());
    EXPECT_EQ(world, (engine::Rect{440, 910, 200, 100}));
    EXPECT_TRUE(ui::RendererExtensions::Overlaps(*a.GetComponent<RectTransform>(), *b.GetComponent<RectTransform>()));
    EXPECT_FALSE(ui::RendererExtensions::Overlaps(*a.GetComponent<RectTransform>(), *c.GetComponent<RectTransform>()));
    EXPECT_TRUE(ui::RendererExtensions::IsVisible(*a.GetComponent<RectTransform>()));
    GameObject& far = Box("Far", {3000, 0}, {100, 100});
    EXPECT_FALSE(ui::RendererExtensions::IsVisible(*far.GetComponent<RectTransform>()));
    EXPECT_TRUE(ui::RendererExtensions::IsVisibleIn(*b.GetComponent<RectTransform>(), *a.GetComponent<RectTransform>()));
}

// Turns the fixture's vertical list into a horizontal one with five panels of 800, 4000 in all. A
// drag of 1000 ends at 1.25 panels, so the nearest is panel 1 at x = -800.
TEST_F(ScrollViewTest, SnappingViewTakesThePanelsAndSettlesOnTheNearest) {
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // The vertical layout and its fitter are switched off first, so that they do not compete with
    // the horizontal pair for the same content.
    content->GetGameObject().GetComponent<engine::VerticalLayoutGroup>()->SetEnabled(false);
    content->GetGameObject().GetComponent<engine::ContentSizeFitter>()->SetEnabled(false);
    auto& row = content->GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
    (void)row;
    auto& fitter = content->GetGameObject().AddComponent<engine::ContentSizeFitter>();
    fitter.SetHorizontalFit(engine::FitMode::PreferredSize);
    // Attached before Show, so the panels reach it through the list's own Init; the null Init at
    // the end takes them away again.
    auto& snap = list->AddComponent<ui::SnapScrollView>();
    Show(5);
    EXPECT_EQ(snap.PanelCount(), 5);
    EXPECT_FLOAT_EQ(content->Width(), 4000.0f);
    ASSERT_TRUE(driver.Drag(*list, {-1000, 0}));
    driver.Advance(0.5);
    EXPECT_EQ(snap.CurrentPanel(), 1);
    EXPECT_NEAR(content->AnchoredPosition().x, -800.0f, 0.5f);
    view->Init(nullptr, nullptr);
    EXPECT_EQ(snap.PanelCount(), 0);
}

} // namespace
} // namespace ui_test
