#pragma once

#include "engine/widgets/callback_list.h"
#include "engine/widgets/skeleton_data.h"
#include "engine/widgets/track_entry.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The timing of a bone-animated character: numbered tracks, each playing one animation with
// others queued after it. Nothing is posed; entries only count time and fire their events.
//
// Update(dt) moves each current entry on by dt * TimeScale() * entry TimeScale(). A queued entry
// takes over once the current one's track time reaches the queued entry's delay; the time left
// over in that frame carries into it.
//
// Events are queued and delivered in order once the change that raised them is done (for Update:
// once every track has moved), the entry's own listeners before the state's. So listeners may set,
// add or clear animations on any track, or destroy the character: their change takes effect at
// once and its events follow the ones already queued.
class AnimationState {
public:
    static constexpr const char* EMPTY_ANIMATION = "<empty>";
    static constexpr int MAX_TRACKS = 64;

    using WarningSink = std::function<void(const std::string&)>;

    // Unknown names and bad track numbers are reported to the sink (stderr without one).
    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr, WarningSink warn = nullptr);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    ~AnimationState();

    const std::shared_ptr<const SkeletonData>& Data() const { return m_data; }
    // Clears every track first.
    void SetData(std::shared_ptr<const SkeletonData> data);

    // Replaces the track's current entry (which ends) and its queue (disposed). An unknown
    // animation logs a warning, returns null and leaves the track as it was.
    TrackEntry* SetAnimation(int track, std::string_view animation, bool loop);
    // Queues the animation after the last entry of the track, or plays it at once on an empty
    // track. A delay of 0 or less starts it when the previous entry ends (the end of the loop it
    // is in, for a looping one) plus the delay; a positive delay starts it that many seconds of
    // the previous entry's track time after that entry began.
    TrackEntry* AddAnimation(int track, std::string_view animation, bool loop, float delay);
    // An entry that plays nothing for mix_duration seconds.
    TrackEntry* SetEmptyAnimation(int track, float mix_duration);
    TrackEntry* AddEmptyAnimation(int track, float mix_duration, float delay);
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntry* GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(m_tracks.size()); }

    float TimeScale() const { return m_time_scale; }
    void SetTimeScale(float scale) { m_time_scale = scale; }

    // Called once a frame by the component that owns the state. A call from a listener is ignored.
    void Update(float delta_seconds);

    // Events of every entry, after the entry's own listeners.
    CallbackList<TrackEntry&>& OnStart() { return m_on_start; }
    CallbackList<TrackEntry&>& OnComplete() { return m_on_complete; }
    CallbackList<TrackEntry&>& OnEnd() { return m_on_end; }

private:
    using EntryList = std::vector<std::unique_ptr<TrackEntry>>;
    // The first entry of a track is current; the rest are queued.
    struct Track {
        EntryList entries;
    };

    enum class EventKind { Start, Complete, End, Dispose };
    struct Event {
        TrackEntry* entry;
        EventKind kind;
    };

    bool CheckTrack(int track, std::string_view what) const;
    std::unique_ptr<TrackEntry> MakeEntry(int track, std::string_view animation, bool loop);
    TrackEntry* Set(int track, std::unique_ptr<TrackEntry> entry);
    TrackEntry* Add(int track, std::unique_ptr<TrackEntry> entry, float delay);
    // Takes the entries out of their track: the first (the current one) ends, all are disposed.
    void Retire(EntryList entries);
    void QueueStart(TrackEntry& entry);
    void QueueCompletes(TrackEntry& entry);
    void Queue(TrackEntry& entry, EventKind kind) { m_events.push_back({&entry, kind}); }
    // Delivers the queued events; a nested call (from a listener) leaves them to the outer one.
    void Drain();
    void UpdateTrack(size_t index, float delta);
    void Warn(const std::string& message) const;

    std::shared_ptr<const SkeletonData> m_data;
    WarningSink m_warn;
    std::vector<Track> m_tracks;
    EntryList m_disposed; // kept until the next Update so that pointers held by listeners stay valid
    float m_time_scale = 1.0f;
    std::vector<Event> m_events;
    bool m_draining = false;
    CallbackList<TrackEntry&> m_on_start;
    CallbackList<TrackEntry&> m_on_complete;
    CallbackList<TrackEntry&> m_on_end;
};

} // namespace engine
