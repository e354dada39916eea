/*
 * Checks how a scroll view converts between a normalised position and the place of its content,
 * and how velocity moves that content over frames. Setting a position moves the content's
 * rectangle, and reading one is computed back from it, so either side may be changed first. The
 * scroll range, content size minus viewport size, underlies both directions. A listener collects
 * each reported position, which lets tests tell a real move from a call that changed nothing.
 */
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/widget_test.h"

#include <cmath>
#include <vector>

namespace {

using engine::RectTransform;
using engine::ScrollMovementType;
using engine::ScrollRect;
using engine::Vector2;

// A 400x800 viewport over a content box pinned by its top-left corner.
class ScrollRectTest : public widget_test::WidgetTest {
protected:
    // Members are initialised in the order they are declared: the view must exist before the
    // components added to it and before the content that is made its child.
    engine::GameObject& view = Make("scroll");
    RectTransform& viewport = view.AddComponent<RectTransform>();
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    engine::GameObject& content_object = Make("content", &view);
    RectTransform& content = content_object.AddComponent<RectTransform>();
    std::vector<Vector2> changes;

    void SetUp() override {
        viewport.SetSizeDelta({400, 800});
        // Anchors and pivot share the top-left corner, so an anchored position of (0, 0) shows the
        // top of the content. Scrolling down moves the content up, so y grows to 1200 at the
        // bottom.
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({0, 1});
        content.SetPivot({0, 1});
        content.SetSizeDelta({400, 2000});
        scroll.SetContent(&content);
        scroll.OnValueChanged().AddListener([this](Vector2 v) { changes.push_back(v); });
    }
};

TEST_F(ScrollRectTest, NormalizedPositionMapsToTheContentPosition) {
    // The height leaves 2000 - 800 = 1200 to scroll. The widths are equal, so the horizontal range
    // is 0.
    EXPECT_EQ(scroll.ScrollRange(), (Vector2{0, 1200}));
    EXPECT_EQ(scroll.NormalizedPosition(), (Vector2{0, 1})) << "a fresh list shows its top";
    struct Case {
        float normalized_y;
        float content_y;
    };
    // Normalised y counts from the bottom, so content y = (1 - n) x 1200: 0.25 gives 0.75 x 1200 =
    // 900.
    const Case cases[] = {{0.0f, 1200}, {0.25f, 900}, {1.0f, 0}, {0.5f, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalized_y);
        scroll.SetVerticalNormalizedPosition(c.normalized_y);
        EXPECT_FLOAT_EQ(content.AnchoredPosition().y, c.content_y);
        EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), c.normalized_y);
    }
    // And back: moving the content moves the normalised position.
    content.SetAnchoredPosition({0, 300});
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.75f);

    // The wider content leaves 1000 - 400 = 600 to scroll sideways. Scrolling right moves it left,
    // so halfway is x = -300.
    content.SetSizeDelta({1000, 2000});
    scroll.SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().x, -300);
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0.5f);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewportDoesNotMove) {
    content.SetSizeDelta({300, 500});
    EXPECT_EQ(scroll.ScrollRange(), (Vector2{0, 0}));
    // With no range on either axis the request has nothing to act on: the content stays, the
    // reading remains (0, 1) and listeners are not called.
    scroll.SetNormalizedPosition({1, 0});
    EXPECT_EQ(content.AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(scroll.NormalizedPosition(), (Vector2{0, 1}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(ScrollRectTest, MovementTypeDecidesWhetherPositionsPastTheEndsHold) {
    scroll.SetMovementType(ScrollMovementType::Clamped);
    // 1.5 would put the content at y = -600 and -1 at 2400. Clamped pulls them back to 0 and 1200,
    // while Unrestricted below lets -0.5 stand at 1.5 x 1200 = 1800.
    scroll.SetVerticalNormalizedPosition(1.5f);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);
    scroll.SetVerticalNormalizedPosition(-1.0f);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 1200);
    scroll.SetMovementType(ScrollMovementType::Unrestricted);
    scroll.SetVerticalNormalizedPosition(-0.5f);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 1800);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), -0.5f);
}

TEST_F(ScrollRectTest, NotifiesOnlyWhenThePositionChanges) {
    scroll.SetVerticalNormalizedPosition(1.0f); // where it is already
    scroll.SetVerticalNormalizedPosition(0.5f);
    scroll.SetVerticalNormalizedPosition(0.5f);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (Vector2{0, 0.5f}));
}

TEST_F(ScrollRectTest, InertiaDeceleratesEachFrameAndStopsAtTheEnd) {
    scroll.SetDecelerationRate(0.5f);
    scroll.SetVelocity({0, 1000});
    // The frame moves the content by the full velocity first, 1000 x 0.25 = 250, and slows down
    // afterwards.
    Frames(1);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 250);
    // The deceleration rate is the share of velocity kept per second, so a 0.25 s frame keeps 0.5
    // to the power 0.25, leaving about 841.
    const float after_one = 1000 * std::pow(0.5f, 0.25f);
    EXPECT_NEAR(scroll.Velocity().y, after_one, 1e-3f);
    Frames(1);
    EXPECT_NEAR(content.AnchoredPosition().y, 250 + after_one * 0.25f, 1e-3f);
    EXPECT_EQ(changes.size(), 2u);

    // Elastic keeps it in range: a throw past the bottom stops there.
    scroll.SetVelocity({0, 100000});
    // The throw would travel 25000 in this frame. It stops at the end of the range and the
    // velocity is zeroed, so it does not push on in later frames.
    Frames(1);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 1200);
    EXPECT_EQ(scroll.Velocity(), (Vector2{0, 0}));

    scroll.SetVelocity({0, -2000});
    // Without this the next frame would carry the content back by 500, to 700.
    scroll.StopMovement();
    Frames(1);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 1200);
}

TEST_F(ScrollRectTest, DisabledAxisAndInertiaDoNotMove) {
    scroll.SetVertical(false);
    scroll.SetVelocity({0, 1000});
    Frames(1);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);
    scroll.SetVertical(true);
    scroll.SetInertia(false);
    scroll.SetVelocity({0, 1000});
    Frames(1);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);
}

TEST_F(ScrollRectTest, LostContentReadsZeroAndWarnsOnSet) {
    // The scroll view must notice that its content is gone: the pointer reads null and the
    // position (0, 0), not the (0, 1) of content that merely fits.
    engine.Destroy(content_object);
    EXPECT_EQ(scroll.Content(), nullptr);
    EXPECT_EQ(scroll.NormalizedPosition(), (Vector2{0, 0}));
    scroll.SetNormalizedPosition({0, 0.5f});
    EXPECT_EQ(warnings.size(), 1u);
    scroll.SetVelocity({0, 1000});
    // A frame with velocity set must get through without content to move; there is nothing further
    // to expect.
    Frames(1);
}

} // namespace
