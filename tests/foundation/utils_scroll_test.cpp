/*
 * Checks where a scroll list ends up when it is sent to one of its items, and when the caller is
 * told. MakeList builds a view, its content and ten items; the tests then call ScrollToElement,
 * ClampPosition or CenterToItem and mostly read the content's anchored position, which is what
 * scrolling moves. It starts at zero: scrolling down raises y, and scrolling right lowers x.
 * ScrollToElement returns a promise that is already resolved when nothing is animated, resolves
 * after the tween otherwise, and is rejected if the view has no content.
 */
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "foundation/display_fixture.h"
#include "foundation/utils_scroll.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace Utils = foundation::Utils;
using engine::RectTransform;
using engine::ScrollRect;
using engine::Vector2;
using Utils::ScrollAlignment;

// A list of ten items of 100 along the scrolling axis in a 300 x 400 view: a vertical list of 300 x 100 rows in a
// 300 x 1000 content, or a horizontal one of 100 x 400 columns in a 1000 x 400 content. The content is pinned by its
// top-left corner to the view's, as ScrollRect expects.
class UtilsScrollTest : public foundation_test::DisplayTest {
protected:
    // The pointers are borrowed from components of the scene's game objects; a List owns nothing.
    struct List {
        ScrollRect* view = nullptr;
        RectTransform* content = nullptr;
        std::vector<RectTransform*> items;
    };

    // A zero content_size stands for the usual length of 1000. The content can then travel by its
    // length less the view's: 1000 - 400 = 600 down a vertical list, 1000 - 300 = 700 along a
    // horizontal one. These two limits recur in the expected values below.
    List MakeList(bool vertical, Vector2 content_size = {}) {
        List list;
        auto& view_object = Make(vertical ? "vertical list" : "horizontal list");
        view_object.AddComponent<RectTransform>().SetSizeDelta({300.0f, 400.0f});
        list.view = &view_object.AddComponent<ScrollRect>();
        list.view->SetHorizontal(!vertical);
        list.view->SetVertical(vertical);
        list.view->SetMovementType(engine::ScrollMovementType::Clamped);

        auto& content_object = Make("content", &view_object);
        list.content = &content_object.AddComponent<RectTransform>();
        // Both anchors sit on the same corner, so the size delta is the content's full size and
        // does not stretch with the view.
        list.content->SetAnchorMin({0.0f, 1.0f});
        list.content->SetAnchorMax({0.0f, 1.0f});
        list.content->SetPivot({0.0f, 1.0f});
        if (content_size == Vector2{}) {
            content_size = vertical ? Vector2{300.0f, 1000.0f} : Vector2{1000.0f, 400.0f};
        }
        list.content->SetSizeDelta(content_size);
        // Local positions count from the middle of the 300 x 400 view, so its top-left corner is
        // at (-150, 200). Placing the content there makes its anchored position zero, which the
        // tests take as their start.
        content_object.GetTransform().SetLocalPosition({-150.0f, 200.0f, 0.0f});
        list.view->SetContent(list.content);

        for (int i = 0; i < 10; ++i) {
            auto& item = Make("item " + std::to_string(i), &content_object);
            auto& rect = item.AddComponent<RectTransform>();
            // This is the distance from the content's start to the item's centre: item 3 is at 350
            // and covers 300 to 400. Rows take it as a negative y because y points up.
            const float along = 50.0f + 100.0f * static_cast<float>(i);
            if (vertical) {
                rect.SetSizeDelta({300.0f, 100.0f});
                item.GetTransform().SetLocalPosition({150.0f, -along, 0.0f});
            } else {
                rect.SetSizeDelta({100.0f, 400.0f});
                item.GetTransform().SetLocalPosition({along, -200.0f, 0.0f});
            }
            list.items.push_back(&rect);
        }
        return list;
    }

    // Only the alignments are set, so the scroll is not animated unless a test sets Animate
    // itself.
    static Utils::ScrollToOptions Aligned(ScrollAlignment horizontal, ScrollAlignment vertical) {
        Utils::ScrollToOptions options;
        options.HorizontalAlignment = horizontal;
        options.VerticalAlignment = vertical;
        return options;
    }
};

TEST_F(UtilsScrollTest, AlignmentsPutTheItemAtTheViewsStartCentreOrEndWithinRange) {
    struct Case {
        bool vertical;
        ScrollAlignment alignment;
        int item;
        float expected;
    };
    // Unclamped rows: Start puts the item's top on the view's top (y = 100 i), Center its centre on the view's
    // centre (100 i - 150), End its bottom on the view's bottom (100 i - 300); columns mirror that on x.
    const Case cases[] = {
        {true, ScrollAlignment::Start, 3, 300.0f},    {true, ScrollAlignment::Center, 3, 150.0f},
        {true, ScrollAlignment::End, 5, 200.0f},      {true, ScrollAlignment::Start, 9, 600.0f},
        {true, ScrollAlignment::Center, 0, 0.0f},     {false, ScrollAlignment::Start, 3, -300.0f},
        {false, ScrollAlignment::Center, 3, -200.0f}, {false, ScrollAlignment::End, 5, -300.0f},
        {false, ScrollAlignment::Start, 9, -700.0f},  {false, ScrollAlignment::Center, 0, 0.0f},
    };
    // Row 5 at End gives 500 - 300 = 200. Row 9 at Start would need 900 and stops at 600, and row
    // 0 at Center would need -150 and stops at 0. The view is 300 wide but 400 high, so columns
    // subtract other amounts: column 3 at Center is 350 - 150 = 200, hence x = -200.
    for (const Case& c : cases) {
        SCOPED_TRACE((c.vertical ? "row " : "column ") + std::to_string(c.item) + " alignment " +
                     std::to_string(static_cast<int>(c.alignment)));
        List list = MakeList(c.vertical);
        // The same alignment is asked for on both axes, so the check on the other axis shows that
        // the view's scrolling direction decides, not the options.
        auto done = Utils::ScrollToElement(*list.view, *list.items[c.item], Aligned(c.alignment, c.alignment));

        EXPECT_TRUE(done.IsResolved());
        const Vector2 at = list.content->AnchoredPosition();
        EXPECT_FLOAT_EQ(c.vertical ? at.y : at.x, c.expected);
        EXPECT_FLOAT_EQ(c.vertical ? at.x : at.y, 0.0f) << "the axis that does not scroll stays";
    }
}

TEST_F(UtilsScrollTest, ClampKeepsTheContentFromScrollingPastEitherEnd) {
    List vertical = MakeList(true);
    List horizontal = MakeList(false);
    // At 250 against a view of 400 this content has no room to travel, so whatever y is asked for
    // comes back as 0.
    List short_list = MakeList(true, {300.0f, 250.0f});
    // One view rect serves for all three lists because MakeList gives every view the same size.
    const engine::Rect view = vertical.view->GetComponent<RectTransform>()->Rect();
    struct Case {
        const char* name;
        List* list;
        Vector2 position;
        Vector2 expected;
    };
    const Case cases[] = {
        {"above the top", &vertical, {0.0f, -20.0f}, {0.0f, 0.0f}},
        {"past the bottom", &vertical, {0.0f, 650.0f}, {0.0f, 600.0f}},
        {"the last full view", &vertical, {0.0f, 600.0f}, {0.0f, 600.0f}},
        {"x left alone on a vertical list", &vertical, {35.0f, 10.0f}, {35.0f, 10.0f}},
        {"right of the start", &horizontal, {10.0f, 0.0f}, {0.0f, 0.0f}},
        {"past the end", &horizontal, {-800.0f, 0.0f}, {-700.0f, 0.0f}},
        {"content shorter than the view", &short_list, {0.0f, 50.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utils::ClampPosition(c.position, *c.list->view, view, c.list->content->Rect()), c.expected);
    }
}

TEST_F(UtilsScrollTest, OffsetsAreAddedBeforeTheClampAndTheContentIsRebuiltFirst) {
    List list = MakeList(true);
    std::vector<RectTransform*> rebuilt;
    // The hook records which rect is to be laid out. Two scrolls must leave two entries, both the
    // content and not the view or the item.
    foundation::Hooks().rebuild_layout = [&](RectTransform& rect) { rebuilt.push_back(&rect); };
    auto options = Aligned(ScrollAlignment::Start, ScrollAlignment::Start);

    // Row 3 at Start is 300, and the offset makes it 270, which is within range.
    options.OffsetY = -30.0f;
    Utils::ScrollToElement(*list.view, *list.items[3], options);
    EXPECT_FLOAT_EQ(list.content->AnchoredPosition().y, 270.0f);

    // Here 300 + 1000 = 1300 is cut to 600. Adding the offset after the clamp would leave the
    // content far past its end.
    options.OffsetY = 1000.0f;
    Utils::ScrollToElement(*list.view, *list.items[3], options);
    EXPECT_FLOAT_EQ(list.content->AnchoredPosition().y, 600.0f);

    EXPECT_EQ(rebuilt, (std::vector<RectTransform*>{list.content, list.content}));
}

TEST_F(UtilsScrollTest, WithoutAnimationTheScrollEndsBeforeTheCallReturns) {
    List list = MakeList(true);
    // The 17 on the axis that does not scroll must survive, although the options ask for an End
    // alignment there.
    list.content->SetAnchoredPosition({17.0f, 0.0f});
    int completions = 0;
    auto options = Aligned(ScrollAlignment::End, ScrollAlignment::Center);
    options.OnScrollComplete = [&] { ++completions; };

    auto done = Utils::ScrollToElement(*list.view, *list.items[3], options);

    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(list.content->AnchoredPosition(), (Vector2{17.0f, 150.0f}));
    EXPECT_TRUE(Utils::ScrollToElement(*list.view, *list.items[0]).IsResolved()) << "default options";
}

TEST_F(UtilsScrollTest, AnimatedScrollResolvesAfterTheTweenAndTheCompletionAction) {
    List list = MakeList(true);
    std::vector<std::string> order;
    auto options = Aligned(ScrollAlignment::Start, ScrollAlignment::Start);
    options.Animate = true;
    options.AnimationDuration = 0.5f;
    options.OnScrollComplete = [&] { order.push_back("complete"); };

    Utils::ScrollToElement(*list.view, *list.items[3], options).Then([&] { order.push_back("resolved"); });
    // Halfway through the 0.5 seconds the position is only required to lie between start and goal,
    // so the test does not depend on the easing curve. Neither callback may have run yet.
    Seconds(0.25f);
    const float half_way = list.content->AnchoredPosition().y;
    EXPECT_GT(half_way, 0.0f);
    EXPECT_LT(half_way, 300.0f);
    EXPECT_TRUE(order.empty());

    // The total is now 0.55 seconds, past the duration. The completion action has to run before
    // the promise's continuation.
    Seconds(0.3f);
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "resolved"}));
    EXPECT_FLOAT_EQ(list.content->AnchoredPosition().y, 300.0f);
}

TEST_F(UtilsScrollTest, AnimatedScrollStopsForGoodWhenTheScrollViewGoes) {
    List list = MakeList(true);
    // The content lives elsewhere, so that destroying the view leaves it.
    auto& holder = Make("holder");
    list.content->GetGameObject().SetParent(&holder);
    auto options = Aligned(ScrollAlignment::Start, ScrollAlignment::Start);
    options.Animate = true;
    bool completed = false;
    options.OnScrollComplete = [&] { completed = true; };

    auto done = Utils::ScrollToElement(*list.view, *list.items[3], options);
    Seconds(0.1f);
    engine.Destroy(list.view->GetGameObject());
    // This is the position at the moment the view is destroyed; an animation still running would
    // move the content away from it in the next second.
    const Vector2 held = list.content->AnchoredPosition();
    Seconds(1.0f);

    // The promise is neither resolved nor rejected, so code that waits for it does not continue
    // once the view is gone.
    EXPECT_TRUE(done.IsPending());
    EXPECT_FALSE(completed);
    EXPECT_EQ(list.content->AnchoredPosition(), held);
}

TEST_F(UtilsScrollTest, ScrollViewWithoutContentIsRefused) {
    List list = MakeList(true);
    list.view->SetContent(nullptr);

    auto done = Utils::ScrollToElement(*list.view, *list.items[0]);

    ASSERT_TRUE(done.IsRejected());
    // The message must name the view's game object, which MakeList calls "vertical list", so that
    // a log shows which view lacks its content.
    EXPECT_NE(done.GetError().Message().find("vertical list"), std::string::npos);
    done.Catch([](const engine::Error&) {});
}

TEST_F(UtilsScrollTest, OlderFormMovesByTheOffsetBetweenContentAndTarget) {
    List list = MakeList(true);
    list.content->SetAnchoredPosition({5.0f, 0.0f});

    // Row 3 is 350 below the content's top, 200 - 350 = -150 in the view. Unlike the alignments,
    // this form brings the item's centre to the view's top, before the offset is added.
    Utils::ScrollToElement(*list.view, *list.items[3], 0.0f, 10.0f);
    // Content at (-150, 200) and row 3 at (0, -150) in the view: 200 + 150 + 10.
    EXPECT_EQ(list.content->AnchoredPosition(), (Vector2{5.0f, 360.0f}));

    // The content has already moved, but both it and row 0 moved together, so their distance is
    // still 50 and the result does not depend on where the scroll starts. The position is read
    // after 0.4 seconds, past the 0.3 passed in.
    Utils::ScrollToElement(*list.view, *list.items[0], 0.0f, 0.0f, true, true, true, 0.3f);
    Seconds(0.4f);
    EXPECT_EQ(list.content->AnchoredPosition(), (Vector2{5.0f, 50.0f}));
}

TEST_F(UtilsScrollTest, CenterToItemBringsTheItemToTheMiddleWithinRangeUnlessUnrestricted) {
    List list = MakeList(true);
    Utils::CenterToItem(*list.items[3], *list.view);
    // Normalised y is 1 at the top and 0 at the bottom. Centring row 3 needs 350 - 200 = 150 of
    // the 600 available, so 1 - 150 / 600 = 0.75.
    EXPECT_FLOAT_EQ(list.view->NormalizedPosition().y, 0.75f);
    EXPECT_FLOAT_EQ(list.content->AnchoredPosition().y, 150.0f) << "as the centre alignment puts it";

    struct Case {
        engine::ScrollMovementType movement;
        float expected_normalized;
    };
    // Centring row 9 needs 950 - 200 = 750, more than the 600 available, so the raw value is 1 -
    // 750 / 600 = -0.25. Clamped and Elastic stop it at 0; Unrestricted keeps it.
    const Case cases[] = {
        {engine::ScrollMovementType::Clamped, 0.0f},
        {engine::ScrollMovementType::Elastic, 0.0f},
        {engine::ScrollMovementType::Unrestricted, -0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.movement));
        List far = MakeList(true);
        far.view->SetMovementType(c.movement);
        Utils::CenterToItem(*far.items[9], *far.view);
        EXPECT_FLOAT_EQ(far.view->NormalizedPosition().y, c.expected_normalized);
    }
}

TEST_F(UtilsScrollTest, CenterToItemOnContentAsLargeAsTheViewKeepsItsPosition) {
    for (auto movement : {engine::ScrollMovementType::Clamped, engine::ScrollMovementType::Unrestricted}) {
        SCOPED_TRACE(static_cast<int>(movement));
        // Content and view are the same size, so the distance to travel is zero on both axes, and
        // dividing by it would give an infinite or undefined position.
        List list = MakeList(true, {300.0f, 400.0f});
        // Horizontal scrolling is switched on as well, so that both axes meet the zero distance.
        list.view->SetHorizontal(true);
        list.view->SetMovementType(movement);

        Utils::CenterToItem(*list.items[0], *list.view);

        const Vector2 at = list.content->AnchoredPosition();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        EXPECT_EQ(at, Vector2{});
    }
    EXPECT_TRUE(Warnings().empty());
}

} // namespace
