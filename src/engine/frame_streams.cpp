/*
 * Publishes the frame count to per-frame subscribers and advances the interval timers, both from
 * Tick. m_timers owns the timers while a subscription's Disposable holds a weak pointer, so
 * disposing just marks a timer dead and Tick removes it later. The observables capture this object
 * and must not be subscribed to after it is gone.
 */
#include "engine/frame_streams.h"

#include "engine/engine.h"

#include <algorithm>

namespace engine {

FrameStreams::FrameStreams(Engine& engine) : m_engine(engine) {}

// Timers still alive give back their share of the global subscription count here.
FrameStreams::~FrameStreams() {
    for (auto& timer : m_timers) {
        EndTimer(*timer);
    }
}

void FrameStreams::EndTimer(Timer& timer) {
    if (timer.alive) {
        timer.alive = false;
        detail::LiveSubscriptions().fetch_sub(1, std::memory_order_relaxed);
    }
}

long long FrameStreams::CurrentFrame() const {
    return m_engine.Time().frame_count;
}

Observable<long long> FrameStreams::EveryUpdate() {
    return Observable<long long>(
        [this](Observable<long long>::Handler handler) { return SubscribeEveryUpdate(std::move(handler)); });
}

Observable<Unit> FrameStreams::NextFrame() {
    return EveryUpdate().First().Select([](const long long&) { return Unit{}; });
}

Observable<long long> FrameStreams::Interval(double seconds) {
    // The timer is made on subscribing, so each subscriber of one observable has its own count and
    // phase.
    return Observable<long long>([this, seconds](Observable<long long>::Handler handler) {
        auto timer = std::make_shared<Timer>();
        timer->period = seconds;
        timer->start_frame = m_engine.Time().frame_count;
        timer->handler = std::move(handler);
        m_timers.push_back(timer);
        detail::LiveSubscriptions().fetch_add(1, std::memory_order_relaxed);
        std::weak_ptr<Timer> weak = timer;
        return Disposable::Create([weak] {
            if (auto t = weak.lock()) {
                EndTimer(*t);
            }
        });
    });
}

void FrameStreams::Tick() {
    m_every_update.OnNext(m_engine.Time().frame_count);

    const double dt = m_engine.Time().unscaled_delta_time;
    const long long frame = m_engine.Time().frame_count;
    // Timers added by handlers wait for the next frame.
    for (size_t i = 0, n = m_timers.size(); i < n; ++i) {
        // The copy keeps the timer valid while its handler subscribes new intervals, which may
        // reallocate m_timers.
        std::shared_ptr<Timer> timer = m_timers[i];
        // Skips timers subscribed earlier in this same frame, whose delta covers time before they
        // existed.
        if (!timer->alive || frame <= timer->start_frame) {
            continue;
        }
        if (timer->period <= 0.0) {
            timer->handler(timer->count++);
            continue;
        }
        timer->elapsed += dt;
        // A long frame catches up: with period 0.5 and elapsed 1.6 the handler runs three times
        // and 0.1 carries over. Checking alive stops this once the handler disposes its own timer.
        while (timer->alive && timer->elapsed >= timer->period) {
            timer->elapsed -= timer->period;
            timer->handler(timer->count++);
        }
    }
    // Erasing waits until the loop is done, so its indices stay valid.
    std::erase_if(m_timers, [](const std::shared_ptr<Timer>& t) { return !t->alive; });
}

size_t FrameStreams::IntervalCount() const {
    return static_cast<size_t>(std::count_if(m_timers.begin(), m_timers.end(), [](const auto& t) { return t->alive; }));
}

} // namespace engine
