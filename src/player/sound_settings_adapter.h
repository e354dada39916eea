#pragma once

#include "core/sound_settings_source.h"

namespace player {

class PlayerContext;

// The sound manager's view of the current player's music and sound switches; off while there is no current player
// or it has no settings yet.
class SoundSettingsAdapter : public core::SoundSettingsSource {
public:
    explicit SoundSettingsAdapter(const PlayerContext& context) : m_context(context) {}

    bool HasSettings() const override;
    bool IsMusic() const override;
    bool IsSound() const override;

private:
    const PlayerContext& m_context;
};

} // namespace player
