#pragma once

#include "engine/pooled_storage.h"

#include <cstdint>
#include <vector>

namespace battle {

// The battle's one timer queue. Timers fire by due time and, when due together, in the order they were scheduled,
// so a replay of the same battle fires them in the same order. The time is the game's scaled clock while the battle
// runs, paused or not (held once it is over): the playfield advances it from its fixed step.
class BattleTimers {
public:
    using TimerId = std::uint64_t;

    BattleTimers();

    // Runs fn once `delay` seconds (0 or less: at the next Advance) after the current time. Returns an id for Cancel.
    TimerId Schedule(double delay, engine::InlineCallback<void()> fn);
    // Nothing for an id that fired, was cancelled or was never given.
    void Cancel(TimerId id);
    // Moves the time to `now` and fires every timer due by then; a timer scheduled by a firing one with a delay of 0
    // fires in the same call.
    void Advance(double now);

    double Now() const { return m_now; }
    std::size_t PendingCount() const;
    // Forgets every pending timer (the battle is over).
    void Clear();

private:
    struct Entry {
        double due = 0.0;
        TimerId id = 0;
        engine::InlineCallback<void()> fn;
    };
    static bool Later(const Entry& a, const Entry& b);

    double m_now = 0.0;
    TimerId m_next_id = 1;
    std::vector<Entry> m_heap;
    std::vector<TimerId> m_cancelled;
};

} // namespace battle
