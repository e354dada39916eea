#pragma once

#include "engine/component.h"
#include "engine/widgets/audio_clip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// One call made on an audio source, for tests to check what was played.
struct AudioCall {
    std::string method;  // "Play", "Stop", "Pause", "UnPause" or "PlayOneShot"
    std::string clip;    // the clip's name; empty without a clip
    float volume = 0.0f; // the source volume; for a one-shot, times its volume scale
    bool operator==(const AudioCall&) const = default;
};

// Plays clips. Nothing is heard; the source only keeps time: a clip played at pitch p lasts
// length / |p| seconds of scaled game time (a pitch of 0 holds it), and a looping one plays until
// stopped. One-shots play beside the clip and keep the source playing until they end too.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    // Changing the clip stops what was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return m_volume; }
    // Clamped to [0, 1]; NaN reads as 0.
    void SetVolume(float volume);
    float Pitch() const { return m_pitch; }
    // Clamped to [-3, 3]; NaN is refused with a warning.
    void SetPitch(float pitch);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool Mute() const { return m_mute; }
    void SetMute(bool mute) { m_mute = mute; }
    // Plays the clip each time the source becomes active and enabled.
    bool PlayOnAwake() const { return m_play_on_awake; }
    void SetPlayOnAwake(bool play) { m_play_on_awake = play; }
    bool IgnoreListenerPause() const { return m_ignore_listener_pause; }
    void SetIgnoreListenerPause(bool ignore) { m_ignore_listener_pause = ignore; }

    // Plays the clip from the start. Without a clip, logs a warning (the call is still recorded).
    void Play();
    // Stops the clip and every one-shot; the time goes back to 0.
    void Stop();
    // Holds the clip where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Plays a clip once beside the main one. A null clip logs a warning (recorded, not played).
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volume_scale = 1.0f);

    bool IsPlaying() const { return m_playing || !m_one_shots.empty(); }
    bool IsPaused() const { return m_paused; }
    // Seconds into the clip.
    float Time() const { return m_time; }
    // Clamped into the clip's length.
    void SetTime(float seconds);

    const std::vector<AudioCall>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

    // Moves the clip and the one-shots on by that many seconds; the frame loop calls it.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    // A disabled source falls silent (not recorded as a call: the game did not ask).
    void OnDisable() override;
    void Update() override;

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float remaining = 0.0f; // seconds of clip time
    };

    void Record(const char* method, const AudioClip* clip, float volume);

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_play_on_awake = true;
    bool m_ignore_listener_pause = false;
    bool m_playing = false;
    bool m_paused = false;
    float m_time = 0.0f;
    std::vector<OneShot> m_one_shots;
    std::vector<AudioCall> m_calls;
};

} // namespace engine
