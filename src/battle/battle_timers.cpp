/*
 * Keeps delayed callbacks in a heap with the earliest in front and runs them as the playfield's
 * time advances. Cancel leaves the heap alone and only notes the id; Advance drops the entry when
 * it reaches the front.
 */
#include "battle/battle_timers.h"

#include <algorithm>
#include <utility>

namespace battle {

BattleTimers::BattleTimers() {
    m_heap.reserve(64);
    m_cancelled.reserve(16);
}

bool BattleTimers::Later(const Entry& a, const Entry& b) {
    if (a.due != b.due) {
        return a.due > b.due;
    }
    return a.id > b.id;
}

BattleTimers::TimerId BattleTimers::Schedule(double delay, engine::InlineCallback<void()> fn) {
    const TimerId id = m_next_id++;
    m_heap.push_back(Entry{m_now + (delay > 0.0 ? delay : 0.0), id, std::move(fn)});
    std::push_heap(m_heap.begin(), m_heap.end(), Later);
    return id;
}

void BattleTimers::Cancel(TimerId id) {
    const bool pending = std::any_of(m_heap.begin(), m_heap.end(), [id](const Entry& entry) { return entry.id == id; });
    // Only pending ids enter the list, and each once, because PendingCount subtracts its size from
    // the heap's.
    if (pending && std::find(m_cancelled.begin(), m_cancelled.end(), id) == m_cancelled.end()) {
        m_cancelled.push_back(id);
    }
}

void BattleTimers::Advance(double now) {
    // Time never runs backwards; an older `now` leaves the clock where it is.
    if (now > m_now) {
        m_now = now;
    }
    while (!m_heap.empty() && m_heap.front().due <= m_now) {
        std::pop_heap(m_heap.begin(), m_heap.end(), Later);
        // Taken out of the heap before it runs, because the callback may call Schedule or Clear
        // and change the vector.
        Entry entry = std::move(m_heap.back());
        m_heap.pop_back();
        auto cancelled = std::find(m_cancelled.begin(), m_cancelled.end(), entry.id);
        if (cancelled != m_cancelled.end()) {
            m_cancelled.erase(cancelled);
            continue;
        }
        if (entry.fn) {
            entry.fn();
        }
    }
}

std::size_t BattleTimers::PendingCount() const {
    return m_heap.size() - m_cancelled.size();
}

void BattleTimers::Clear() {
    m_heap.clear();
    m_cancelled.clear();
}

} // namespace battle
