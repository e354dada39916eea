#pragma once

#include <algorithm>
#include <cstdint>

namespace player {

// The back-off of a request that asks the server for a new season or day while the server's time has not moved on:
// 5 s after the first answer that changed nothing, doubling up to 5 min; a future time starts over.
class RetryDelay {
public:
    static constexpr int64_t FIRST_SECONDS = 5;
    static constexpr int64_t MAX_SECONDS = 300;

    // Whether a request may go out at `now` (server seconds).
    bool Allows(int64_t now) const { return now >= m_next_at; }
    // An answer left the time in the past: wait before the next request.
    void Postpone(int64_t now) {
        m_delay = m_delay == 0 ? FIRST_SECONDS : std::min(m_delay * 2, MAX_SECONDS);
        m_next_at = now + m_delay;
    }
    void Reset() {
        m_delay = 0;
        m_next_at = 0;
    }
    int64_t Delay() const { return m_delay; }

private:
    int64_t m_delay = 0;
    int64_t m_next_at = 0;
};

} // namespace player
