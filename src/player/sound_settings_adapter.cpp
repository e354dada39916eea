/*
 * Answers the sound switches from the current user's settings, looked up afresh on each call, so a
 * change of player takes effect at the next question. HasSettings tells a switch that is off from
 * settings that are absent.
 */
#include "player/sound_settings_adapter.h"

#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_settings.h"

namespace player {

namespace {

const UserSettings* SettingsOf(const PlayerContext& context) {
    const UserData* user = context.CurrentUser();
    return user != nullptr ? user->Settings() : nullptr;
}

} // namespace

bool SoundSettingsAdapter::HasSettings() const {
    return SettingsOf(m_context) != nullptr;
}

bool SoundSettingsAdapter::IsMusic() const {
    const UserSettings* settings = SettingsOf(m_context);
    return settings != nullptr && settings->IsMusic();
}

bool SoundSettingsAdapter::IsSound() const {
    const UserSettings* settings = SettingsOf(m_context);
    return settings != nullptr && settings->IsSound();
}

} // namespace player
