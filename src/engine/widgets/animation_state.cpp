/*
 * Runs the clocks of numbered animation tracks and turns their progress into events. Public calls
 * change the tracks at once but only append to m_events; Drain is the single place where listeners
 * run, after the change is complete. Entries taken off a track move into m_disposed, which owns
 * them until the next Update, so the raw pointers in queued events stay valid. An entry's m_delay
 * has two meanings: for a queued entry it is a point on its predecessor's track time, for the
 * current entry it is a wait still to be counted down.
 */
#include "engine/widgets/animation_state.h"

#include <algorithm>
#include <cstdio>

namespace engine {

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data, WarningSink warn)
    : m_data(std::move(data)), m_warn(std::move(warn)) {}

// No events on teardown: listeners may reach into objects that are already gone.
AnimationState::~AnimationState() = default;

void AnimationState::Warn(const std::string& message) const {
    if (m_warn) {
        m_warn(message);
    } else {
        std::fprintf(stderr, "warning: %s\n", message.c_str());
    }
}

// The tracks are cleared while the old data is still in place, so outside a listener the End and
// Dispose events are delivered before Data() changes.
void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    ClearTracks();
    m_data = std::move(data);
}

// The upper limit also bounds m_tracks, which grows to the highest track number used.
bool AnimationState::CheckTrack(int track, std::string_view what) const {
    if (track < 0 || track >= MAX_TRACKS) {
        Warn("[AnimationState] " + std::string(what) + " on track " + std::to_string(track) +
             ", which is not between 0 and " + std::to_string(MAX_TRACKS - 1));
        return false;
    }
    return true;
}

std::unique_ptr<TrackEntry> AnimationState::MakeEntry(int track, std::string_view animation, bool loop) {
    const SkeletonAnimationData* found = m_data ? m_data->FindAnimation(animation) : nullptr;
    if (!found) {
        std::string owner = m_data && !m_data->Name().empty() ? " in \"" + m_data->Name() + "\"" : "";
        Warn("[AnimationState] no animation \"" + std::string(animation) + "\"" + owner +
             (m_data ? "" : " (no skeleton data)"));
        return nullptr;
    }
    return std::make_unique<TrackEntry>(TrackEntry::Key{}, found->name, found->duration, loop, track);
}

// The new entry's Start is not raised here but by its first UpdateTrack, or by Retire if it is
// replaced before that. A listener run by Drain may already have replaced the entry; the returned
// pointer still lives until the next Update, in m_disposed.
TrackEntry* AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    if (!CheckTrack(track, "SetAnimation(\"" + std::string(animation) + "\")")) {
        return nullptr;
    }
    auto entry = MakeEntry(track, animation, loop);
    TrackEntry* raw = entry ? Set(track, std::move(entry)) : nullptr;
    Drain();
    return raw;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
    if (!CheckTrack(track, "AddAnimation(\"" + std::string(animation) + "\")")) {
        return nullptr;
    }
    auto entry = MakeEntry(track, animation, loop);
    // Adding raises no event, so there is nothing to drain.
    return entry ? Add(track, std::move(entry), delay) : nullptr;
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mix_duration) {
    if (!CheckTrack(track, "SetEmptyAnimation")) {
        return nullptr;
    }
    float duration = std::max(0.0f, mix_duration);
    auto entry = std::make_unique<TrackEntry>(TrackEntry::Key{}, EMPTY_ANIMATION, duration, false, track);
    entry->m_mix_duration = duration;
    TrackEntry* raw = Set(track, std::move(entry));
    Drain();
    return raw;
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mix_duration, float delay) {
    if (!CheckTrack(track, "AddEmptyAnimation")) {
        return nullptr;
    }
    float duration = std::max(0.0f, mix_duration);
    auto entry = std::make_unique<TrackEntry>(TrackEntry::Key{}, EMPTY_ANIMATION, duration, false, track);
    entry->m_mix_duration = duration;
    return Add(track, std::move(entry), delay);
}

TrackEntry* AnimationState::Set(int track, std::unique_ptr<TrackEntry> entry) {
    auto index = static_cast<size_t>(track);
    if (index >= m_tracks.size()) {
        m_tracks.resize(index + 1);
    }
    TrackEntry* raw = entry.get();
    // The old entries leave the track before they are retired, so by the time their listeners run
    // GetCurrent already returns the new entry.
    EntryList old = std::move(m_tracks[index].entries);
    m_tracks[index].entries.clear();
    m_tracks[index].entries.push_back(std::move(entry));
    Retire(std::move(old));
    return raw;
}

TrackEntry* AnimationState::Add(int track, std::unique_ptr<TrackEntry> entry, float delay) {
    auto index = static_cast<size_t>(track);
    if (index >= m_tracks.size()) {
        m_tracks.resize(index + 1);
    }
    EntryList& entries = m_tracks[index].entries;
    if (entries.empty()) {
        entry->m_delay = std::max(0.0f, delay);
    } else {
        // A delay of 0 or less counts from the completion time of the last entry, as it stands
        // now. If TrackComplete() gives 2.0, a delay of -0.5 becomes 1.5, and -3 is clamped to 0,
        // which switches on the next update.
        entry->m_delay = delay > 0.0f ? delay : std::max(0.0f, entries.back()->TrackComplete() + delay);
    }
    TrackEntry* raw = entry.get();
    entries.push_back(std::move(entry));
    return raw;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) {
        return;
    }
    EntryList old = std::move(m_tracks[static_cast<size_t>(track)].entries);
    m_tracks[static_cast<size_t>(track)].entries.clear();
    Retire(std::move(old));
    Drain();
}

void AnimationState::ClearTracks() {
    for (auto& track : m_tracks) {
        EntryList old = std::move(track.entries);
        track.entries.clear();
        Retire(std::move(old));
    }
    Drain();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) {
        return nullptr;
    }
    const EntryList& entries = m_tracks[static_cast<size_t>(track)].entries;
    return entries.empty() ? nullptr : entries.front().get();
}

// Only queues events and never calls a listener. Entries that were still waiting behind the first
// get a Dispose but neither Start nor End.
void AnimationState::Retire(EntryList entries) {
    if (entries.empty()) {
        return;
    }
    TrackEntry& current = *entries.front();
    // An entry replaced before its first update still gets its Start, so End never comes without
    // one.
    QueueStart(current);
    if (!current.m_ended) {
        current.m_ended = true;
        Queue(current, EventKind::End);
    }
    for (auto& entry : entries) {
        entry->m_disposed = true;
        Queue(*entry, EventKind::Dispose);
        m_disposed.push_back(std::move(entry));
    }
}

void AnimationState::QueueStart(TrackEntry& entry) {
    if (!entry.m_started) {
        entry.m_started = true;
        Queue(entry, EventKind::Start);
    }
}

// Raises one Complete for each completion not yet reported: with m_completes at 1 and CompletesAt
// giving 3, two are queued. If the track time moves back, nothing is queued and m_completes keeps
// its value, so a completion is not reported twice.
void AnimationState::QueueCompletes(TrackEntry& entry) {
    const long long target = entry.CompletesAt(entry.m_track_time);
    for (; entry.m_completes < target; ++entry.m_completes) {
        Queue(entry, EventKind::Complete);
    }
}

void AnimationState::Drain() {
    if (m_draining) {
        return;
    }
    // Also when a listener throws: what was delivered must not be delivered again.
    struct Guard {
        AnimationState& state;
        ~Guard() {
            state.m_events.clear();
            state.m_draining = false;
        }
    } guard{*this};
    m_draining = true;
    // By index: listeners append while this runs.
    for (size_t i = 0; i < m_events.size(); ++i) {
        // A copy, since a listener that appends may make m_events reallocate.
        Event event = m_events[i];
        // The entry is still alive even if disposed: Update, which empties m_disposed, returns
        // early while draining.
        TrackEntry& entry = *event.entry;
        switch (event.kind) {
        case EventKind::Start:
            entry.m_on_start.Invoke(entry);
            m_on_start.Invoke(entry);
            break;
        case EventKind::Complete:
            entry.m_on_complete.Invoke(entry);
            m_on_complete.Invoke(entry);
            break;
        case EventKind::End:
            entry.m_on_end.Invoke(entry);
            m_on_end.Invoke(entry);
            break;
        case EventKind::Dispose:
            entry.m_on_dispose.Invoke(entry);
            break;
        }
    }
}

void AnimationState::Update(float delta_seconds) {
    if (m_draining) {
        return;
    }
    // Nothing refers to the entries disposed before this frame any more: no event of theirs is
    // queued.
    m_disposed.clear();
    const float delta = delta_seconds * m_time_scale;
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        UpdateTrack(i, delta);
    }
    Drain();
}

// No listener runs in here, so the entries reference and the raw pointers hold for the whole
// function.
void AnimationState::UpdateTrack(size_t index, float delta) {
    EntryList& entries = m_tracks[index].entries;
    if (entries.empty()) {
        return;
    }
    TrackEntry* entry = entries.front().get();
    QueueStart(*entry);
    float step = delta * entry->m_time_scale;
    // The wait uses up the step first: a delay of 0.3 with a step of 0.5 leaves no delay and moves
    // the track by 0.2. A step of 0 or less leaves the delay as it is.
    if (entry->m_delay > 0.0f && step > 0.0f) {
        float waited = std::min(entry->m_delay, step);
        entry->m_delay -= waited;
        step -= waited;
    }
    entry->m_track_time = std::max(0.0f, entry->m_track_time + step);
    // Before the switch below, so that the last Complete of an entry comes ahead of its End.
    QueueCompletes(*entry);
    // A loop, because one long frame may pass through several queued entries.
    while (entries.size() >= 2 && entry->m_track_time >= entries[1]->m_delay) {
        TrackEntry* next = entries[1].get();
        // The time past the switch point, back in state seconds, carries into the next entry.
        float over = entry->m_track_time - next->m_delay;
        // Example: at track time 2.5 with a switch point of 2.0 and a time scale of 2, over is 0.5
        // and left is 0.25, which the next entry then scales by its own time scale. A time scale
        // of 0 carries nothing and avoids the division.
        float left = entry->m_time_scale != 0.0f ? over / entry->m_time_scale : 0.0f;
        EntryList finished;
        finished.push_back(std::move(entries.front()));
        entries.erase(entries.begin());
        Retire(std::move(finished));
        // The switch point has been used up; left in place, the next update would count it down as
        // a wait of the entry that is now current.
        next->m_delay = 0.0f;
        QueueStart(*next);
        next->m_track_time = std::max(0.0f, left * next->m_time_scale);
        QueueCompletes(*next);
        entry = next;
    }
}

} // namespace engine
