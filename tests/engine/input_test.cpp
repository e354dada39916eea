/*
 * Feeds pointer, key and touch events to an Input and checks what a frame would read from it.
 * Presses and releases change the held state and raise a down or up edge; BeginFrame clears the
 * edges, keeps what is held and settles the touches. Where BeginFrame stands between the calls
 * therefore decides each expected value.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::Key;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

TEST(InputTest, PointerPressGivesOneDownEdgeThenHolds) {
    Input input;
    input.PressPointer({10, 20});
    EXPECT_EQ(input.PointerPosition(), Vector2(10, 20));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    // Without a button argument PressPointer means button 0, so the others stay up.
    EXPECT_FALSE(input.GetMouseButton(1));

    input.BeginFrame();
    input.PressPointer({11, 21}); // still held: moves, no new edge
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.PointerPosition(), Vector2(11, 21));

    input.BeginFrame();
    input.ReleasePointer();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));

    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    input.ReleasePointer(); // not held: no edge
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST(InputTest, ClickWithinOneFrameShowsBothEdges) {
    Input input;
    input.PressPointer({1, 1}, 1);
    // Edges are kept apart from the held state, so a click that starts and ends between two frames
    // is still seen, though the button no longer counts as held.
    input.ReleasePointer(1);
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
}

TEST(InputTest, OutOfRangeButtonsAreIgnored) {
    Input input;
    // The button is dropped but the position is still taken, as the check on (5, 5) shows.
    input.PressPointer({5, 5}, 3);
    input.PressPointer({5, 5}, -1);
    EXPECT_EQ(input.PointerPosition(), Vector2(5, 5));
    for (int button : {-1, 3, 99}) {
        EXPECT_FALSE(input.GetMouseButton(button));
        EXPECT_FALSE(input.GetMouseButtonDown(button));
        EXPECT_FALSE(input.GetMouseButtonUp(button));
    }
}

TEST(InputTest, KeysHaveEdgesPerFrame) {
    Input input;
    input.PressKey(Key::Escape);
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Escape));
    EXPECT_FALSE(input.GetKeyDown(Key::Return));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Escape));
    input.ReleaseKey(Key::Escape);
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(Key::Escape));
    EXPECT_FALSE(input.GetKey(Key::Escape));
}

TEST(InputTest, TouchesAdvanceAcrossFrames) {
    Input input;
    input.SetTouches({Touch{1, {100, 200}, TouchPhase::Began}, Touch{2, {300, 400}, TouchPhase::Began}});
    EXPECT_EQ(input.TouchCount(), 2);
    // GetTouch takes a position in the list, not a finger id: index 1 gives finger 2. An index
    // outside the list gives nullopt.
    ASSERT_TRUE(input.GetTouch(1).has_value());
    EXPECT_EQ(input.GetTouch(1)->finger_id, 2);
    EXPECT_EQ(input.GetTouch(2), std::nullopt);
    EXPECT_EQ(input.GetTouch(-1), std::nullopt);

    // Began lasts for one frame; a finger still down then becomes Stationary without a new
    // SetTouches.
    input.BeginFrame();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);

    // The ended finger stays in the list until BeginFrame drops it, while the moved one keeps its
    // new position and turns Stationary.
    input.SetTouches({Touch{1, {110, 200}, TouchPhase::Moved}, Touch{2, {300, 400}, TouchPhase::Ended}});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0], (Touch{1, {110, 200}, TouchPhase::Stationary}));

    input.SetTouches({Touch{1, {110, 200}, TouchPhase::Canceled}});
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTest, PointerOverUiIsWhatTheTestSets) {
    Input input;
    EXPECT_FALSE(input.IsPointerOverUi());
    input.SetPointerOverUi(true);
    // Unlike the edges, this flag outlives the frame.
    input.BeginFrame();
    EXPECT_TRUE(input.IsPointerOverUi());
}

} // namespace
