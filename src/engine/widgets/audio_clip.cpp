/*
 * Builds a clip from a name and a length, and checks the length once, in the constructor.
 */
#include "engine/widgets/audio_clip.h"

#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, float length_seconds) : m_name(std::move(name)), m_length(length_seconds) {
    if (!(length_seconds >= 0.0f) || !std::isfinite(length_seconds)) {
        // Reads m_name because name has already been moved from.
        throw std::invalid_argument("audio clip \"" + m_name + "\" has a bad length " + std::to_string(length_seconds));
    }
}

} // namespace engine
