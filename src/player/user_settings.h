#pragma once

#include "engine/json.h"
#include "player/setting_value.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace player {

class PlayerContext;

// The current player's settings kept on the server: they arrive in "settings" and every change the game makes is
// saved at once with its own "settings_set" action in the fire-and-forget batch. Three analytics switches live in
// the device preferences instead.
class UserSettings {
public:
    static constexpr std::string_view SOUND = "sound";
    static constexpr std::string_view MUSIC = "music";
    static constexpr std::string_view NOTIFICATIONS = "notif";
    static constexpr std::string_view VIBRATION = "vibro";
    static constexpr std::string_view RATE_US = "rate_us";
    static constexpr std::string_view QUESTS = "quests";
    static constexpr std::string_view RECRUIT = "recruit";
    static constexpr std::string_view SHOP = "shop";
    static constexpr std::string_view LAST_REWARD_TIME = "last_reward_time";
    static constexpr std::string_view PAYMENT_INIT_TIME = "payment_init_time";
    static constexpr std::string_view PREFERRED_LANGUAGE = "preferred_language";
    static constexpr std::string_view FIREBASE_EVENTS = "fb_event";
    static constexpr std::string_view FACEBOOK_EVENTS = "facebook_event";
    static constexpr std::string_view APPSFLYER_EVENTS = "af_event";

    explicit UserSettings(PlayerContext& context);

    // Every key of "settings" is set without saving; keys are never removed; a null map changes nothing.
    void Update(const std::optional<engine::json::Json>& data);
    // Stores the value when the key is absent or holds another kind or value, and saves it when asked.
    void Set(std::string_view key, SettingValue value, bool need_save);
    bool Contains(std::string_view key) const;
    const SettingValue* Find(std::string_view key) const;
    // Absent keys and values that do not convert give the type's default.
    int32_t GetInt(std::string_view key) const;
    int64_t GetInt64(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    // The stored value as text; none when absent.
    std::optional<std::string> GetString(std::string_view key) const;
    // Back to the four defaults ("sound", "music", "notif", "vibro" at 1).
    void Clear();

    bool IsSound() const { return GetFlag(SOUND); }
    bool IsMusic() const { return GetFlag(MUSIC); }
    bool IsNotificationsOn() const { return GetFlag(NOTIFICATIONS); }
    bool IsVibration() const { return GetFlag(VIBRATION); }
    bool IsQuestsAvailable() const { return GetFlag(QUESTS); }
    bool IsRecruitAvailable() const { return GetFlag(RECRUIT); }
    bool IsShopAvailable() const { return GetFlag(SHOP); }
    // Each saves only a change; music and sound also switch the sound manager.
    void SetSound(bool on);
    void SetMusic(bool on);
    void SetNotificationsOn(bool on) { SetFlag(NOTIFICATIONS, on); }
    void SetVibration(bool on) { SetFlag(VIBRATION, on); }
    void SetQuestsAvailable(bool on) { SetFlag(QUESTS, on); }
    void SetRecruitAvailable(bool on) { SetFlag(RECRUIT, on); }
    void SetShopAvailable(bool on) { SetFlag(SHOP, on); }

    int32_t RateUs() const { return GetInt(RATE_US); }
    bool IsRatedUs() const { return RateUs() > 0; }
    void SetRateUs(int32_t value) { Set(RATE_US, value, true); }
    int64_t LastRewardTime() const { return GetInt64(LAST_REWARD_TIME); }
    void SetLastRewardTime(int64_t value) { Set(LAST_REWARD_TIME, value, true); }
    int32_t PaymentInitTime() const { return GetInt(PAYMENT_INIT_TIME); }
    void SetPaymentInitTime(int32_t value) { Set(PAYMENT_INIT_TIME, value, true); }
    // The stored choice, or the current language.
    std::string LangPref() const;
    void SetLangPref(const std::string& language) { Set(PREFERRED_LANGUAGE, language, true); }

    // Device preferences, on (1) unless switched off.
    bool IsFirebaseAnalyticsAvailable() const { return GetPref(FIREBASE_EVENTS); }
    void SetFirebaseAnalyticsAvailable(bool on) { SetPref(FIREBASE_EVENTS, on); }
    bool IsFacebookAnalyticsAvailable() const { return GetPref(FACEBOOK_EVENTS); }
    void SetFacebookAnalyticsAvailable(bool on) { SetPref(FACEBOOK_EVENTS, on); }
    bool IsAppsFlyerAnalyticsAvailable() const { return GetPref(APPSFLYER_EVENTS); }
    void SetAppsFlyerAnalyticsAvailable(bool on) { SetPref(APPSFLYER_EVENTS, on); }
    std::string VersionInfo() const;

private:
    bool GetFlag(std::string_view key) const { return GetInt(key) > 0; }
    void SetFlag(std::string_view key, bool on);
    bool GetPref(std::string_view key) const;
    void SetPref(std::string_view key, bool on);
    void Save(std::string_view key, const SettingValue& value);

    PlayerContext& m_context;
    std::map<std::string, SettingValue, std::less<>> m_last_set_data;
};

} // namespace player
