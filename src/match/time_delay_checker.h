#pragma once

namespace match {

// Lets an action through at most once per Delay seconds of a clock. The last success starts at 0, so the first
// check succeeds once the clock has passed Delay.
class TimeDelayChecker {
public:
    explicit TimeDelayChecker(double delay) : m_delay(delay) {}

    // True (and the time remembered) when at least Delay has passed since the last success.
    bool Check(double now) {
        if (m_delay > now - m_last) {
            return false;
        }
        m_last = now;
        return true;
    }
    double Delay() const { return m_delay; }
    double LastSuccess() const { return m_last; }

private:
    double m_delay;
    double m_last = 0.0;
};

} // namespace match
