#pragma once

#include "engine/disposable.h"
#include "engine/math_types.h"
#include "engine/widgets/callback_list.h"

namespace ui {

enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

struct GestureEvent {
    SwipeDirection Direction = SwipeDirection::Up;
    // Start minus present position along the chosen axis, in screen pixels.
    float Distance = 0.0f;
    float AbsDistance = 0.0f;
};

// Turns one touch, or the mouse with its primary button, into swipes: OnSwipe while the pointer moves past the
// threshold, OnSwipeEnded at the release. Directions name the sign of start minus end (moving down gives Up). Checks
// the input once per frame from construction until Dispose.
class GesturesController {
public:
    GesturesController(float threshold, bool horizontal, bool vertical);
    ~GesturesController() { Dispose(); }
    GesturesController(const GesturesController&) = delete;
    GesturesController& operator=(const GesturesController&) = delete;

    void Dispose() { m_observable.Dispose(); }
    engine::CallbackList<const GestureEvent&>& OnSwipe() { return m_on_swipe; }
    engine::CallbackList<const GestureEvent&>& OnSwipeEnded() { return m_on_swipe_ended; }

private:
    void CheckGesture();
    void CheckSwipe(engine::Vector2 end, bool complete);
    void Begin(engine::Vector2 start);
    void Finish();

    float m_threshold;
    bool m_horizontal;
    bool m_vertical;
    engine::Vector2 m_start_position;
    bool m_is_swipe = false;
    engine::CallbackList<const GestureEvent&> m_on_swipe;
    engine::CallbackList<const GestureEvent&> m_on_swipe_ended;
    engine::Disposable m_observable;
};

} // namespace ui
