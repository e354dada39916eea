#pragma once

namespace core {

// The player's music and sound switches, as the sound manager reads them. The player's state lives
// in a higher layer, which supplies the real source; until the player's data is loaded,
// HasSettings() is false and both count as off.
class SoundSettingsSource {
public:
    virtual ~SoundSettingsSource() = default;
    virtual bool HasSettings() const = 0;
    virtual bool IsMusic() const = 0;
    virtual bool IsSound() const = 0;
};

} // namespace core
