/*
 * Turns the seconds an entry has played into a point in its animation, a count of completes and
 * the time at which a follower takes over; a duration of zero or less is handled apart, so nothing
 * divides by it.
 */
#include "engine/widgets/track_entry.h"

#include "engine/widgets/animation_state.h"

#include <algorithm>
#include <cmath>

namespace engine {

TrackEntry::TrackEntry(Key, std::string animation_name, float duration, bool loop, int track_index)
    : m_animation_name(std::move(animation_name)), m_duration(duration), m_loop(loop), m_track_index(track_index) {}

bool TrackEntry::IsEmptyAnimation() const {
    return m_animation_name == AnimationState::EMPTY_ANIMATION;
}

void TrackEntry::SetTrackTime(float seconds) {
    m_track_time = std::max(0.0f, seconds);
    // Must follow the jump: moving a 2 s loop to 5 s records floor(2.5) = 2 completes as already
    // reached.
    m_completes = CompletesAt(m_track_time);
}

float TrackEntry::AnimationTime() const {
    if (m_duration <= 0.0f) {
        return 0.0f;
    }
    return m_loop ? std::fmod(m_track_time, m_duration) : std::min(m_track_time, m_duration);
}

long long TrackEntry::CompletesAt(float track_time) const {
    if (m_duration <= 0.0f) {
        return 1;
    }
    if (!m_loop) {
        return track_time >= m_duration ? 1 : 0;
    }
    return static_cast<long long>(std::floor(track_time / m_duration));
}

float TrackEntry::TrackComplete() const {
    if (m_loop && m_duration > 0.0f) {
        // A 2 s loop at 4 s gives 6, as its third pass has just begun.
        return m_duration * (1.0f + std::floor(m_track_time / m_duration));
    }
    return std::max(m_track_time, m_duration);
}

} // namespace engine
