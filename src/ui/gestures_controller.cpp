/*
 * Polls the input once a frame and turns it into swipe events. CheckGesture routes a lone touch or
 * the mouse to the same three steps: Begin stores the start point, CheckSwipe measures from it and
 * invokes a callback list, and Finish resets the state. The start point and the swipe flag carry
 * over from frame to frame, so Begin has to come before CheckSwipe for the distance to mean
 * anything.
 */
#include "ui/gestures_controller.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "foundation/util.h"
#include "foundation/utils_timing.h"

#include <cmath>

namespace ui {

GesturesController::GesturesController(float threshold, bool horizontal, bool vertical)
    : m_threshold(threshold), m_horizontal(horizontal), m_vertical(vertical) {
    // The callback holds a bare this, so it must be disposed before the controller goes; the
    // destructor does that.
    m_observable = foundation::Utils::ForEachFrame([this] { CheckGesture(); });
}

void GesturesController::Begin(engine::Vector2 start) {
    m_start_position = start;
    m_is_swipe = false;
}

void GesturesController::Finish() {
    m_start_position = engine::Vector2{};
    m_is_swipe = false;
}

void GesturesController::CheckGesture() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return;
    }
    const engine::Input& input = engine->GetInput();
    if (input.TouchCount() == 1) {
        const engine::Touch touch = input.Touches().front();
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            Begin(touch.position);
            break;
        case engine::TouchPhase::Moved:
            CheckSwipe(touch.position, false);
            break;
        case engine::TouchPhase::Ended:
            CheckSwipe(touch.position, true);
            Finish();
            break;
        case engine::TouchPhase::Stationary:
        case engine::TouchPhase::Canceled:
            break;
        }
        return;
    }
    const engine::Vector2 pointer = input.PointerPosition();
    if (input.GetMouseButtonDown(0)) {
        if (!foundation::Util::IsPointerOverBlockSwipeObject()) {
            Begin(pointer);
        }
    } else if (input.GetMouseButtonUp(0)) {
        if (!foundation::Util::IsPointerOverBlockSwipeObject()) {
            CheckSwipe(pointer, true);
            Finish();
        }
    } else if (input.GetMouseButton(0)) {
        if (!foundation::Util::IsPointerOverBlockSwipeObject()) {
            CheckSwipe(pointer, false);
        }
    }
}

void GesturesController::CheckSwipe(engine::Vector2 end, bool complete) {
    const float dx = m_start_position.x - end.x;
    const float dy = m_start_position.y - end.y;
    if (!m_is_swipe) {
        // The length counts both axes, even one that is switched off. Once it is passed, the flag
        // stays set until Begin or Finish, so moving back near the start still reports.
        if (std::sqrt(dx * dx + dy * dy) > m_threshold) {
            m_is_swipe = true;
        } else {
            return;
        }
    }
    const float a = m_vertical ? std::abs(dy) : 0.0f;
    const float b = m_horizontal ? std::abs(dx) : 0.0f;
    GestureEvent event;
    // The longer enabled axis wins; a tie gives no event. Start (100, 200) and end (30, 210) give
    // dx 70 and dy -10, so with both axes on the event is Right with Distance 70.
    if (b > a && dx != 0.0f) {
        event.Direction = dx > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
        event.Distance = dx;
    } else if (a > b && dy != 0.0f) {
        event.Direction = dy > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
        event.Distance = dy;
    } else {
        return;
    }
    event.AbsDistance = std::abs(event.Distance);
    (complete ? m_on_swipe_ended : m_on_swipe).Invoke(event);
}

} // namespace ui
