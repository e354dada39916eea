#pragma once

#include <string>

namespace engine {

// A sound the game can play, shared through std::shared_ptr<AudioClip>.
class AudioClip {
public:
    // Throws std::invalid_argument for a negative or non-finite length.
    AudioClip(std::string name, float length_seconds);

    const std::string& Name() const { return m_name; }
    float Length() const { return m_length; }

private:
    std::string m_name;
    float m_length;
};

} // namespace engine
