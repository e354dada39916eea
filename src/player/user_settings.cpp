/*
 * Holds the settings in one map that the typed getters and setters share. Server data passes
 * through Update into Set without being saved, while a change made by the game goes through Set
 * with saving, which sends an operation holding just that key. The device switches bypass the map
 * and go to the engine's preferences.
 */
#include "player/user_settings.h"

#include "core/game_logger.h"
#include "core/sound_manager.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "network/operations/settings_set_operation.h"
#include "network/query_manager.h"
#include "player/player_context.h"
#include "static_data/game_localization.h"

namespace player {

UserSettings::UserSettings(PlayerContext& context) : m_context(context) {
    // The defaults have to exist before the first Update, because an absent flag reads as off.
    Clear();
}

void UserSettings::Clear() {
    m_last_set_data.clear();
    for (std::string_view key : {SOUND, MUSIC, NOTIFICATIONS, VIBRATION}) {
        m_last_set_data.emplace(std::string(key), SettingValue(int32_t{1}));
    }
}

void UserSettings::Update(const std::optional<engine::json::Json>& data) {
    if (!data || data->is_null()) {
        return;
    }
    if (!data->is_object()) {
        core::GameLogger::error("[UserSettings] \"settings\" is " + engine::json::TypeName(*data) +
                                ", not an object; ignored");
        return;
    }
    for (const auto& [key, value] : data->items()) {
        // Not saved, since the value has just come from the server and would otherwise be sent
        // straight back.
        Set(key, SettingValue::FromJson(value), false);
    }
}

void UserSettings::Set(std::string_view key, SettingValue value, bool need_save) {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto it = m_last_set_data.find(key);
    // An equal value ends here, so setting the same thing twice sends one request at most.
    if (it != m_last_set_data.end() && it->second == value) {
        return;
    }
    if (it == m_last_set_data.end()) {
        it = m_last_set_data.emplace(std::string(key), std::move(value)).first;
    } else {
        it->second = std::move(value);
    }
    if (need_save) {
        Save(key, it->second);
    }
}

void UserSettings::Save(std::string_view key, const SettingValue& value) {
    network::QueryManager* queries = m_context.Queries();
    // Without a query manager the new value stays in memory and is not sent.
    if (queries == nullptr) {
        return;
    }
    engine::json::Json vars = engine::json::Json::object();
    // The object carries the changed key alone, for example {"sound": 0}.
    vars[std::string(key)] = value.ToJson();
    queries->MultiRequest(std::make_shared<network::SettingsSetOperation>(std::move(vars)));
}

bool UserSettings::Contains(std::string_view key) const {
    return m_last_set_data.find(key) != m_last_set_data.end();
}

const SettingValue* UserSettings::Find(std::string_view key) const {
    auto it = m_last_set_data.find(key);
    return it == m_last_set_data.end() ? nullptr : &it->second;
}

int32_t UserSettings::GetInt(std::string_view key) const {
    const SettingValue* value = Find(key);
    // Absent and unconvertible values both become 0, which GetFlag reads as off.
    return value != nullptr ? value->ToInt32().value_or(0) : 0;
}

int64_t UserSettings::GetInt64(std::string_view key) const {
    const SettingValue* value = Find(key);
    return value != nullptr ? value->ToInt64().value_or(0) : 0;
}

bool UserSettings::GetBool(std::string_view key) const {
    const SettingValue* value = Find(key);
    return value != nullptr && value->ToBool().value_or(false);
}

std::optional<std::string> UserSettings::GetString(std::string_view key) const {
    const SettingValue* value = Find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return value->ToText();
}

void UserSettings::SetFlag(std::string_view key, bool on) {
    // The comparison is between flags, not stored numbers: a stored 2 already counts as on and is
    // left at 2, and switching off an absent key stores and sends nothing.
    if (GetFlag(key) == on) {
        return;
    }
    Set(key, SettingValue(int32_t{on ? 1 : 0}), true);
}

void UserSettings::SetSound(bool on) {
    // Checked here as well as in SetFlag, so that the sound manager is called only on a real
    // change.
    if (IsSound() == on) {
        return;
    }
    SetFlag(SOUND, on);
    if (core::SoundManager* sound = m_context.Sound()) {
        sound->ChangeSound(on);
    }
}

void UserSettings::SetMusic(bool on) {
    if (IsMusic() == on) {
        return;
    }
    SetFlag(MUSIC, on);
    // The setting is already stored by now, so a missing sound manager affects playback only.
    if (core::SoundManager* sound = m_context.Sound()) {
        sound->ChangeMusic(on);
    }
}

std::string UserSettings::LangPref() const {
    std::optional<std::string> language = GetString(PREFERRED_LANGUAGE);
    return language ? *language : static_data::GameLocalization::Locale();
}

bool UserSettings::GetPref(std::string_view key) const {
    const engine::Prefs* prefs = m_context.Engine().PlayerPrefs();
    // A key that was never written and missing preferences both read as 1, that is, on.
    return (prefs != nullptr ? prefs->GetInt(key, 1) : 1) > 0;
}

void UserSettings::SetPref(std::string_view key, bool on) {
    if (engine::Prefs* prefs = m_context.Engine().PlayerPrefs()) {
        prefs->SetInt(key, on ? 1 : 0);
    }
}

std::string UserSettings::VersionInfo() const {
    return m_context.AppVersion();
}

} // namespace player
