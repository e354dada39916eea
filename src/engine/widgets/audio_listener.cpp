/*
 * Sets the process-wide master volume, testing for NaN first because std::clamp would not replace
 * it.
 */
#include "engine/widgets/audio_listener.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioListener::SetVolume(float volume) {
    s_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

} // namespace engine
