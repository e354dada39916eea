#pragma once

#include "engine/observable.h"
#include "engine/subject.h"

#include <memory>
#include <vector>

namespace engine {

class Engine;

// The frame loop's reactive streams. They tick in the frame's stream stage (after Update); a handler
// subscribed during a frame first hears the next frame, as a routine waiting one frame would.
class FrameStreams {
public:
    explicit FrameStreams(Engine& engine);
    ~FrameStreams();
    FrameStreams(const FrameStreams&) = delete;
    FrameStreams& operator=(const FrameStreams&) = delete;

    // Once every frame, with the frame count.
    Observable<long long> EveryUpdate();
    // The same as EveryUpdate().Subscribe(handler), without the observable around it: for per-frame watches that
    // start often. The handler is any callable taking the frame count.
    template <class F> Disposable SubscribeEveryUpdate(F&& handler) {
        return m_every_update.Subscribe(
            [this, start = CurrentFrame(), handler = std::forward<F>(handler)](const long long& frame) mutable {
                if (CurrentFrame() > start) {
                    handler(frame);
                }
            });
    }
    // Once, on the next frame.
    Observable<Unit> NextFrame();
    // Every period of unscaled time, counting 0, 1, 2...; the first tick comes one period after
    // subscribing. A period of 0 or less ticks once a frame.
    Observable<long long> Interval(double seconds);

    // Called by the engine once a frame.
    void Tick();
    size_t IntervalCount() const;

private:
    long long CurrentFrame() const;

    struct Timer {
        double period = 0.0;
        double elapsed = 0.0;
        long long count = 0;
        long long start_frame = 0;
        std::function<void(const long long&)> handler;
        bool alive = true;
    };
    // Marks the timer dead, once, and takes it off the live-subscription count.
    static void EndTimer(Timer& timer);

    Engine& m_engine;
    Subject<long long> m_every_update;
    std::vector<std::shared_ptr<Timer>> m_timers;
    bool m_ticking = false;
};

} // namespace engine
