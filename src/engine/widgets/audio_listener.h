#pragma once

#include "engine/component.h"

namespace engine {

// Marks the object that hears the game. The master volume and pause are process-wide, as the
// phone has one speaker: tests that change them put them back.
class AudioListener : public Component {
public:
    static float Volume() { return s_volume; }
    // Clamped to [0, 1]; NaN reads as 0.
    static void SetVolume(float volume);
    // While paused, no audio source moves on.
    static bool Paused() { return s_paused; }
    static void SetPaused(bool paused) { s_paused = paused; }

private:
    static inline float s_volume = 1.0f;
    static inline bool s_paused = false;
};

} // namespace engine
