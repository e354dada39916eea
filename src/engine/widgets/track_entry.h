#pragma once

#include "engine/widgets/callback_list.h"

#include <string>

namespace engine {

class AnimationState;

// One animation played (or queued) on a track of an AnimationState, which owns it. An entry stays
// valid until the state's first Update after it was disposed; do not keep it longer.
//
// Events: start when it becomes current (delivered at the next Update, or just before its end if
// that comes first), complete each time a loop ends (once for an entry that does not loop), end
// when it is replaced or cleared, dispose when the state lets go of it. An entry that never
// became current only gets dispose.
class TrackEntry {
    struct Key {
        explicit Key() = default;
    };

public:
    TrackEntry(Key, std::string animation_name, float duration, bool loop, int track_index);
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    const std::string& AnimationName() const { return m_animation_name; }
    bool IsEmptyAnimation() const;
    float Duration() const { return m_duration; }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    int TrackIndex() const { return m_track_index; }

    // Seconds played, growing past the duration while it loops or holds its last frame.
    float TrackTime() const { return m_track_time; }
    // Moves the entry without firing the completes it skips over.
    void SetTrackTime(float seconds);
    // The point in the animation: the track time wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    float TimeScale() const { return m_time_scale; }
    void SetTimeScale(float scale) { m_time_scale = scale; }
    // For a queued entry: the previous entry's track time at which this one takes over. For the
    // current entry: seconds still to wait before its track time moves.
    float Delay() const { return m_delay; }
    void SetDelay(float seconds) { m_delay = seconds; }
    float MixDuration() const { return m_mix_duration; }
    void SetMixDuration(float seconds) { m_mix_duration = seconds; }

    // True once the first loop has been played through.
    bool IsComplete() const { return m_track_time >= m_duration; }
    bool IsDisposed() const { return m_disposed; }

    CallbackList<TrackEntry&>& OnStart() { return m_on_start; }
    CallbackList<TrackEntry&>& OnComplete() { return m_on_complete; }
    CallbackList<TrackEntry&>& OnEnd() { return m_on_end; }
    CallbackList<TrackEntry&>& OnDispose() { return m_on_dispose; }

private:
    friend class AnimationState;

    // Completes that the track time has reached.
    long long CompletesAt(float track_time) const;
    // The previous entry's track time at which an entry queued after this one with no delay
    // takes over: the end of the loop being played.
    float TrackComplete() const;

    std::string m_animation_name;
    float m_duration;
    bool m_loop;
    int m_track_index;
    float m_track_time = 0.0f;
    float m_time_scale = 1.0f;
    float m_delay = 0.0f;
    float m_mix_duration = 0.0f;
    long long m_completes = 0;
    bool m_started = false;
    bool m_ended = false;
    bool m_disposed = false;
    CallbackList<TrackEntry&> m_on_start;
    CallbackList<TrackEntry&> m_on_complete;
    CallbackList<TrackEntry&> m_on_end;
    CallbackList<TrackEntry&> m_on_dispose;
};

} // namespace engine
