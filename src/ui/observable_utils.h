#pragma once

#include "engine/disposable.h"
#include "engine/engine.h"
#include "engine/observable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
} // namespace engine

namespace foundation {
class GameTime;
}

// Small subscriptions over the pointer and the frame loop. Each returns its subscription; the caller ends it by
// disposing it, and those that say so also end with an object. The per-frame checks start on the next frame and
// test the pointer as PointerInput reads it. A camera of null means a screen-space canvas. Main thread only.
namespace ui::ObservableUtils {

// Every frame in which `t` still exists, the pointer was pressed and is not inside `t`.
engine::Disposable DoWhenClickedOutside(engine::RectTransform& t, const engine::Camera* cam, std::function<void()> a);
// Every frame in which the pointer was pressed inside none of the rectangles (gone ones count as not inside).
engine::Disposable DoWhenClickedOutside(const std::vector<engine::RectTransform*>& transforms,
                                        const engine::Camera* cam, std::function<void()> a);
// Every press anywhere while `t` exists.
engine::Disposable DoWhenMouseDown(engine::RectTransform& t, std::function<void()> a);
// Every frame with a scroll delta while `t` exists; `a` gets the delta.
engine::Disposable DoWhenMouseScroll(engine::RectTransform& t, std::function<void(float)> a);
// Every frame in which `t` exists, the pointer was released and is not inside `t`.
engine::Observable<engine::Unit> MouseUpObservable(engine::RectTransform& t, const engine::Camera* cam);
engine::Disposable DoWhenMouseUpOutside(engine::RectTransform& t, const engine::Camera* cam, std::function<void()> a);
engine::Disposable DoWhenMouseUpOutsideSkipOne(engine::RectTransform& t, const engine::Camera* cam,
                                               std::function<void()> a);
// Every press while `t` exists, unless the pointer is over a UI element inside `t`; ends with `t`'s object.
engine::Disposable DoWhenMouseDownOutsideOfRectOrNotOverUI(engine::RectTransform& t, const engine::Camera* cam,
                                                           std::function<void()> a);
// A release less than CLICK_DISTANCE pixels from its press, not over UI or over UI outside `t`; `a` gets the
// distance. Ends with `t`'s object.
inline constexpr float CLICK_DISTANCE = 10.0f;
engine::Disposable DoWhenMouseClickOutsideOfRectOrNotOverUI(engine::RectTransform& t, const engine::Camera* cam,
                                                            std::function<void(float)> a);
// A press and release on the image within `threshold` seconds of unscaled time. Ends with the image. Neither this nor
// OnClickAsObservable counts a press that turned into a drag of a scroll list the image sits in.
engine::Disposable OnTapAsObservable(engine::Image& o, std::function<void()> action, float threshold);
// A press on the image released over the image or one of its children. Ends with the image.
engine::Disposable OnClickAsObservable(engine::Image& o, std::function<void()> action);

// From the next frame on, the first frame in which can_do() holds: calls on_can_do, then ends.
engine::Disposable TryEachFrame(std::function<bool()> can_do, std::function<void()> on_can_do);
// The same with a value: the first frame in which can_do() gives true passes its value on.
template <class T>
engine::Disposable TryGetEachFrame(std::function<std::pair<bool, T>()> can_do,
                                   std::function<void(const T&)> on_can_do) {
    auto value = std::make_shared<std::optional<T>>();
    return TryEachFrame(
        [value, can_do = std::move(can_do)] {
            if (!can_do) {
                return false;
            }
            auto [ok, found] = can_do();
            if (ok) {
                value->emplace(std::move(found));
            }
            return ok;
        },
        [value, on_can_do = std::move(on_can_do)] {
            if (on_can_do && value->has_value()) {
                on_can_do(**value);
            }
        });
}
// The first frame in which predicate() holds: ends, then calls do_action.
engine::Disposable DoOnceWhenPredicateTrue(std::function<bool()> predicate, std::function<void()> do_action);
// Ticks at once and then every second of unscaled time: on_timer each tick; once the game time has reached
// due_time, ends and calls on_timer_done. Ends with the object. The game time must outlive the subscription.
engine::Disposable SetupGameTimer(engine::GameObject& obj, const foundation::GameTime& game_time, std::int64_t due_time,
                                  std::function<void()> on_timer, std::function<void()> on_timer_done);

} // namespace ui::ObservableUtils
