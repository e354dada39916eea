/*
 * Keeps the playback clock of a source without producing sound. Play, Pause, UnPause and Stop move
 * the clip between stopped, playing and paused through m_playing and m_paused, which are never
 * both true. Update passes the frame's delta time to Advance, which moves the clip and the
 * one-shots on. The control calls are recorded before their checks, so refused ones appear in
 * Calls() too.
 */
#include "engine/widgets/audio_source.h"

#include "engine/engine.h"
#include "engine/widgets/audio_listener.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::Record(const char* method, const AudioClip* clip, float volume) {
    m_calls.push_back({method, clip ? clip->Name() : std::string(), volume});
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the clip it already has leaves playback alone. A different one resets the clip's
    // state, but running one-shots carry on.
    if (clip == m_clip) {
        return;
    }
    m_clip = std::move(clip);
    m_playing = false;
    m_paused = false;
    m_time = 0.0f;
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch)) {
        GetEngine().LogWarning("[AudioSource] NaN pitch refused on \"" + Name() + "\"");
        return;
    }
    m_pitch = std::clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::Play() {
    Record("Play", m_clip.get(), m_volume);
    if (!m_clip) {
        GetEngine().LogWarning("[AudioSource] Play on \"" + Name() + "\" without a clip");
        return;
    }
    m_playing = true;
    m_paused = false;
    m_time = 0.0f;
}

void AudioSource::Stop() {
    Record("Stop", m_clip.get(), m_volume);
    m_playing = false;
    m_paused = false;
    m_time = 0.0f;
    m_one_shots.clear();
}

void AudioSource::Pause() {
    Record("Pause", m_clip.get(), m_volume);
    // Only a playing clip becomes paused, so UnPause cannot start a stopped one. One-shots are not
    // held by a pause.
    if (m_playing) {
        m_playing = false;
        m_paused = true;
    }
}

void AudioSource::UnPause() {
    Record("UnPause", m_clip.get(), m_volume);
    if (m_paused) {
        m_paused = false;
        m_playing = true;
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volume_scale) {
    Record("PlayOneShot", clip.get(), m_volume * volume_scale);
    if (!clip) {
        GetEngine().LogWarning("[AudioSource] PlayOneShot on \"" + Name() + "\" without a clip");
        return;
    }
    // Read before the push below moves clip away.
    float length = clip->Length();
    m_one_shots.push_back({std::move(clip), length});
}

void AudioSource::SetTime(float seconds) {
    // Without a clip the range is [0, 0], so the time becomes 0.
    float length = m_clip ? m_clip->Length() : 0.0f;
    m_time = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, length);
}

void AudioSource::Advance(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    // The sign of the pitch is dropped: at pitch -2, half a second moves the clip forward by 1
    // second.
    float step = seconds * std::fabs(m_pitch);
    if (m_playing && m_clip) {
        float length = m_clip->Length();
        m_time += step;
        if (m_time >= length) {
            if (m_loop && length > 0.0f) {
                // Keeps the overshoot so that loops do not drift: with a length of 2, a time of
                // 2.5 goes on from 0.5. A zero length ends the clip instead, as fmod by 0 gives
                // NaN.
                m_time = std::fmod(m_time, length);
            } else {
                m_playing = false;
                m_time = 0.0f;
            }
        }
    }
    // One-shots run down at the source's current pitch, whether or not the clip is playing; a
    // pitch of 0 holds them.
    for (auto& shot : m_one_shots) {
        shot.remaining -= step;
    }
    std::erase_if(m_one_shots, [](const OneShot& shot) { return shot.remaining <= 0.0f; });
}

void AudioSource::OnEnable() {
    // The clip is tested here so that enabling a source without one neither records a call nor
    // logs a warning.
    if (m_play_on_awake && m_clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    m_playing = false;
    m_paused = false;
    m_time = 0.0f;
    m_one_shots.clear();
}

void AudioSource::Update() {
    if (AudioListener::Paused() && !m_ignore_listener_pause) {
        return;
    }
    Advance(GetEngine().Time().delta_time);
}

} // namespace engine
