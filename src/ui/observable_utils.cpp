/*
 * Turns per-frame input polling, pointer events and timers into callbacks controlled by a returned
 * Disposable. The press, release and scroll helpers read PointerInput each frame; tap and click
 * share OnPressAndRelease, which listens to a PointerEventTrigger on the image; the predicate
 * helpers and the game timer end themselves through SelfEnding. Handlers hold handles to rects and
 * images, so a destroyed one is noticed. Some subscriptions are also bound to an object with
 * AddTo; the others are not tied to one.
 */
#include "ui/observable_utils.h"

#include "engine/dispose_on_destroy.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/game_time.h"
#include "foundation/util.h"
#include "ui/pointer_event_trigger.h"
#include "ui/pointer_input.h"

#include <cmath>

namespace ui::ObservableUtils {

namespace {

using engine::Disposable;
using engine::Handle;
using engine::RectTransform;

// A handler for every frame from the next one on.
Disposable EachFrame(engine::Engine& engine, std::function<void()> handler) {
    return engine.Streams().SubscribeEveryUpdate([handler = std::move(handler)](const long long&) { handler(); });
}

// A destroyed rect counts as not inside, so a caller that must fall silent with its rect has to
// test the handle as well.
bool Inside(const Handle<RectTransform>& t, engine::Vector2 point, const engine::Camera* cam) {
    const RectTransform* rect = t.Get();
    return rect != nullptr && PointerInput::RectContainsScreenPoint(*rect, point, cam);
}

// Disposes itself from inside its own handler: the handle is filled in once Subscribe returns.
struct SelfEnding {
    Disposable subscription;
    // Tested by the handlers, because End() can run while subscription is still empty, as in the
    // first tick of SetupGameTimer, and then there is nothing to dispose.
    bool ended = false;
    void End() {
        ended = true;
        subscription.Dispose();
    }
};

} // namespace

// Reacts to the press, not the release. Once the rect is destroyed the handler does nothing, but
// the subscription is not ended by that. cam is kept as a plain pointer and must outlive the
// subscription.
Disposable DoWhenClickedOutside(RectTransform& t, const engine::Camera* cam, std::function<void()> a) {
    engine::Engine& engine = t.GetEngine();
    Handle<RectTransform> rect(&t);
    return EachFrame(engine, [&engine, rect, cam, a = std::move(a)] {
        const engine::Input& input = engine.GetInput();
        if (rect && PointerInput::PressedThisFrame(input) && !Inside(rect, PointerInput::Position(input), cam) && a) {
            a();
        }
    });
}

Disposable DoWhenClickedOutside(const std::vector<RectTransform*>& transforms, const engine::Camera* cam,
                                std::function<void()> a) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return Disposable();
    }
    std::vector<Handle<RectTransform>> rects(transforms.begin(), transforms.end());
    return EachFrame(*engine, [engine, rects = std::move(rects), cam, a = std::move(a)] {
        const engine::Input& input = engine->GetInput();
        if (!PointerInput::PressedThisFrame(input)) {
            return;
        }
        const engine::Vector2 point = PointerInput::Position(input);
        // One rect containing the point is enough to stop the call. Destroyed rects contain
        // nothing, so with an empty list or all rects gone, each press calls a.
        for (const auto& rect : rects) {
            if (Inside(rect, point, cam)) {
                return;
            }
        }
        if (a) {
            a();
        }
    });
}

Disposable DoWhenMouseDown(RectTransform& t, std::function<void()> a) {
    engine::Engine& engine = t.GetEngine();
    Handle<RectTransform> rect(&t);
    return EachFrame(engine, [&engine, rect, a = std::move(a)] {
        // The position is not tested: a press anywhere counts while t exists.
        if (rect && PointerInput::PressedThisFrame(engine.GetInput()) && a) {
            a();
        }
    });
}

Disposable DoWhenMouseScroll(RectTransform& t, std::function<void(float)> a) {
    engine::Engine& engine = t.GetEngine();
    Handle<RectTransform> rect(&t);
    return EachFrame(engine, [&engine, rect, a = std::move(a)] {
        const float delta = PointerInput::ScrollDelta(engine.GetInput());
        // Also independent of position; frames with a zero delta are dropped.
        if (rect && delta != 0.0f && a) {
            a(delta);
        }
    });
}

// Emits a unit for each release outside the rect, and nothing for one inside or after the rect is
// destroyed. The two helpers below build on it.
engine::Observable<engine::Unit> MouseUpObservable(RectTransform& t, const engine::Camera* cam) {
    engine::Engine& engine = t.GetEngine();
    Handle<RectTransform> rect(&t);
    return engine.Streams()
        .EveryUpdate()
        .Where([&engine, rect, cam](const long long&) {
            const engine::Input& input = engine.GetInput();
            return rect && PointerInput::ReleasedThisFrame(input) && !Inside(rect, PointerInput::Position(input), cam);
        })
        .Select([](const long long&) { return engine::Unit{}; });
}

Disposable DoWhenMouseUpOutside(RectTransform& t, const engine::Camera* cam, std::function<void()> a) {
    return MouseUpObservable(t, cam).Subscribe([a = std::move(a)](const engine::Unit&) {
        if (a) {
            a();
        }
    });
}

Disposable DoWhenMouseUpOutsideSkipOne(RectTransform& t, const engine::Camera* cam, std::function<void()> a) {
    // Skip comes after the outside test, so a release inside does not use it up: releases inside,
    // outside, outside call a once, at the third.
    return MouseUpObservable(t, cam).Skip(1).Subscribe([a = std::move(a)](const engine::Unit&) {
        if (a) {
            a();
        }
    });
}

Disposable DoWhenMouseDownOutsideOfRectOrNotOverUI(RectTransform& t, const engine::Camera* cam,
                                                   std::function<void()> a) {
    engine::Engine& engine = t.GetEngine();
    Handle<RectTransform> rect(&t);
    Disposable subscription = EachFrame(engine, [&engine, rect, cam, a = std::move(a)] {
        const engine::Input& input = engine.GetInput();
        if (!rect || !PointerInput::PressedThisFrame(input)) {
            return;
        }
        // Both must hold for the press to be ignored. A press within the rect's area still calls a
        // when no UI object is under the pointer.
        if (foundation::Util::IsPointerOverUIObject(false) && Inside(rect, PointerInput::Position(input), cam)) {
            return;
        }
        if (a) {
            a();
        }
    });
    return engine::AddTo(subscription, t.GetGameObject());
}

Disposable DoWhenMouseClickOutsideOfRectOrNotOverUI(RectTransform& t, const engine::Camera* cam,
                                                    std::function<void(float)> a) {
    engine::Engine& engine = t.GetEngine();
    Handle<RectTransform> rect(&t);
    // Shared, since the handler's captures are const, yet it has to carry the press point over to
    // the frame of the release.
    auto start = std::make_shared<engine::Vector2>();
    Disposable subscription = EachFrame(engine, [&engine, rect, cam, start, a = std::move(a)] {
        const engine::Input& input = engine.GetInput();
        const engine::Vector2 position = PointerInput::Position(input);
        if (PointerInput::PressedThisFrame(input)) {
            *start = position;
        }
        if (!PointerInput::ReleasedThisFrame(input) || !rect) {
            return;
        }
        // A drag is told from a click by the straight distance from press to release: 3 across and
        // 4 down make 5, and a runs only if that is below CLICK_DISTANCE. The press may lie
        // anywhere; the test below looks at the release.
        const float distance = std::hypot(position.x - start->x, position.y - start->y);
        if (distance >= CLICK_DISTANCE) {
            return;
        }
        if (foundation::Util::IsPointerOverUIObject(false) && Inside(rect, position, cam)) {
            return;
        }
        if (a) {
            a(distance);
        }
    });
    return engine::AddTo(subscription, t.GetGameObject());
}

namespace {

// Presses on the image start a wait for their release; `on_release` says whether the release counts. At most one
// release wait per image; everything ends with the image.
Disposable OnPressAndRelease(engine::Image& o, std::function<void()> on_press,
                             std::function<bool(const PointerEventData&)> counts, std::function<void()> action) {
    PointerEventTrigger* trigger = foundation::Util::GetOrAddComponent<PointerEventTrigger>(&o.GetGameObject());
    if (trigger == nullptr) {
        return Disposable();
    }
    Handle<PointerEventTrigger> trigger_handle(trigger);
    auto release = std::make_shared<Disposable>();
    Disposable presses = trigger->OnPointerDownAsObservable().Subscribe(
        [trigger_handle, release, on_press = std::move(on_press), counts = std::move(counts),
         action = std::move(action)](const PointerEventData&) {
            PointerEventTrigger* source = trigger_handle.Get();
            if (source == nullptr) {
                return;
            }
            if (on_press) {
                on_press();
            }
            // A wait left from an earlier press is ended first, so one release cannot run the
            // action twice.
            release->Dispose();
            *release =
                source->OnPointerUpAsObservable().Subscribe([release, counts, action](const PointerEventData& up) {
                    // The press went on as a drag of the list around the image: no release of it will come.
                    if (up.handed_to_drag) {
                        release->Dispose();
                        return;
                    }
                    // A release that does not count leaves the wait open; the next press replaces
                    // it.
                    if (counts && !counts(up)) {
                        return;
                    }
                    if (action) {
                        action();
                    }
                    release->Dispose();
                });
        });
    // Covers both the press listener and a pending release wait; disposing the presses alone would
    // still let that release run the action.
    Disposable whole = Disposable::Create([presses, release] {
        presses.Dispose();
        release->Dispose();
    });
    return engine::AddTo(whole, o.GetGameObject());
}

} // namespace

Disposable OnTapAsObservable(engine::Image& o, std::function<void()> action, float threshold) {
    engine::Engine& engine = o.GetEngine();
    auto pressed_at = std::make_shared<double>(0.0);
    return OnPressAndRelease(
        o, [&engine, pressed_at] { *pressed_at = engine.Time().unscaled_time; },
        [&engine, pressed_at, threshold](const PointerEventData&) {
            // Inclusive, and on unscaled time, so a changed time scale does not stretch the limit.
            // With threshold 0.3, a press at 10.0 and a release at 10.25 count as a tap; a release
            // at 10.5 does not.
            return engine.Time().unscaled_time - *pressed_at <= threshold;
        },
        std::move(action));
}

Disposable OnClickAsObservable(engine::Image& o, std::function<void()> action) {
    Handle<engine::Image> image(&o);
    return OnPressAndRelease(
        o, nullptr,
        [image](const PointerEventData& up) {
            engine::GameObject* under = up.pointer_current_raycast.Get();
            engine::Image* own = image.Get();
            if (under == nullptr || own == nullptr || !own->GetGameObject().IsAlive()) {
                return false;
            }
            if (under == &own->GetGameObject()) {
                return true;
            }
            // The raycast may hit a child, such as a label on the image, so the walk goes up from
            // the hit object; meeting the image itself on the way makes it a click.
            for (engine::GameObject* node = under; node != nullptr; node = node->Parent()) {
                for (engine::Image* candidate : node->GetComponents<engine::Image>()) {
                    if (candidate == own) {
                        return true;
                    }
                }
            }
            return false;
        },
        std::move(action));
}

Disposable TryEachFrame(std::function<bool()> can_do, std::function<void()> on_can_do) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return Disposable();
    }
    auto state = std::make_shared<SelfEnding>();
    state->subscription = EachFrame(*engine, [state, can_do = std::move(can_do), on_can_do = std::move(on_can_do)] {
        if (state->ended || !can_do || !can_do()) {
            return;
        }
        // Runs before End(), so the state still counts as active during the call;
        // DoOnceWhenPredicateTrue has the opposite order.
        if (on_can_do) {
            on_can_do();
        }
        state->End();
    });
    return Disposable::Create([state] { state->End(); });
}

Disposable DoOnceWhenPredicateTrue(std::function<bool()> predicate, std::function<void()> do_action) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return Disposable();
    }
    auto state = std::make_shared<SelfEnding>();
    state->subscription =
        EachFrame(*engine, [state, predicate = std::move(predicate), do_action = std::move(do_action)] {
            if (state->ended || !predicate || !predicate()) {
                return;
            }
            // Ended first, so a tick arriving while do_action runs finds the flag set and cannot
            // run it again.
            state->End();
            if (do_action) {
                do_action();
            }
        });
    return Disposable::Create([state] { state->End(); });
}

Disposable SetupGameTimer(engine::GameObject& obj, const foundation::GameTime& game_time, std::int64_t due_time,
                          std::function<void()> on_timer, std::function<void()> on_timer_done) {
    struct Timer {
        SelfEnding interval;
        std::function<void()> on_timer;
        std::function<void()> on_done;
    };
    auto timer = std::make_shared<Timer>();
    timer->on_timer = std::move(on_timer);
    timer->on_done = std::move(on_timer_done);
    // Kept as a pointer, so the GameTime must outlive the timer.
    const foundation::GameTime* time = &game_time;
    auto tick = [timer, time, due_time] {
        if (timer->interval.ended) {
            return;
        }
        if (timer->on_timer) {
            timer->on_timer();
        }
        // Checked after on_timer, which therefore also gets the final tick. With due_time 100 and
        // ticks at Now() 98, 99 and 100, on_timer runs three times and on_done once, after the
        // third.
        if (time->Now() >= due_time) {
            timer->interval.End();
            if (timer->on_done) {
                timer->on_done();
            }
        }
    };
    Disposable whole = Disposable::Create([timer] { timer->interval.End(); });
    // The first tick runs at once instead of an interval later. A timer already due ends here, and
    // the check below keeps it from being subscribed.
    tick();
    if (timer->interval.ended) {
        whole.Dispose();
        return whole;
    }
    timer->interval.subscription =
        obj.GetEngine().Streams().Interval(1.0).Subscribe([tick](const long long&) { tick(); });
    return engine::AddTo(whole, obj);
}

} // namespace ui::ObservableUtils
