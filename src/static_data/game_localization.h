#pragma once

#include "engine/promise.h"
#include "static_data/text_table.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace static_data {

// The language codes texts can be written in.
namespace LOCALE {
inline constexpr std::string_view RU = "ru";
inline constexpr std::string_view EN = "en";
inline constexpr std::string_view DE = "de";
inline constexpr std::string_view ES = "es";
inline constexpr std::string_view FR = "fr";
inline constexpr std::string_view PL = "pl";
inline constexpr std::string_view PT = "pt";
inline constexpr std::string_view PT_BR = "pt-br";
inline constexpr std::string_view NL = "nl";
inline constexpr std::string_view BE = "be";
inline constexpr std::string_view TG = "tg";
inline constexpr std::string_view UA = "ua";
inline constexpr std::string_view UK = "uk";
inline constexpr std::string_view KA = "ka";
inline constexpr std::string_view KK = "kk";
inline constexpr std::string_view KY = "ky";
inline constexpr std::string_view TK = "tk";
inline constexpr std::string_view UZ = "uz";
inline constexpr std::string_view TT = "tt";
inline constexpr std::string_view BA = "ba";
inline constexpr std::string_view HY = "hy";
inline constexpr std::string_view AZ = "az";
inline constexpr std::string_view JA = "ja";
inline constexpr std::string_view IT = "it";
inline constexpr std::string_view ZH = "zh";
inline constexpr std::string_view KO = "ko";
inline constexpr std::string_view TH = "th";
inline constexpr std::string_view TR = "tr";
inline constexpr std::string_view HI = "hi";
bool NeedSpecialFont(std::string_view locale);
} // namespace LOCALE

// The steps of a language change that belong to other subsystems (player settings, server, windows, reload).
class LocaleChangeHost {
public:
    virtual ~LocaleChangeHost() = default;
    // The preference "locale" and the player setting "preferred_language".
    virtual void SaveLocaleChoice(const std::string& locale) = 0;
    // Queues the player-name request with the language and the time-zone offset.
    virtual void SendLocaleToServer() = 0;
    virtual void ShowLoadingOverlay(bool show) = 0;
    virtual void Lock(const std::string& key, bool locked) = 0;
    virtual engine::Promise<void> CloseAllWindows(const std::string& tag) = 0;
    virtual engine::Promise<void> Reload() = 0;
};

// Turns text keys into the current language's text. "@1".."@n" take the parameters (higher numbers first, so
// "@10" is not read as "@1" followed by "0"); a missing key shows as "@" + key; "<br>" and a backslash-n pair
// become line breaks.
class GameLocalization {
public:
    static constexpr std::string_view DEFAULT = "en";
    static constexpr std::string_view LOCK_KEY = "GameLoaclization.SetLocal";
    static constexpr std::string_view WINDOWS_TAG = "GameLocalization.SetLocal";

    GameLocalization();

    // Makes data the text table; resolves LocalizationLoaded on the first call.
    void Load(TextTable data);
    const engine::Promise<void>& LocalizationLoaded() const { return m_loaded; }
    std::string Localize(std::string_view key, const std::vector<std::string>& parameters = {}) const;
    // An absent key gives "@null" and an error log with the stack trace.
    std::string Localize(const std::string* key, const std::vector<std::string>& parameters = {}) const;
    bool ContainsKey(std::string_view key) const;
    // Counts startWith_1, startWith_2, ... up to the first gap.
    std::int32_t GetKeysCount(std::string start_with) const;
    std::size_t Size() const { return m_pairs.size(); }

    // Routes foundation::Localize to this object (the root object calls it once it exists).
    void InstallHooks();
    // Removes the route again when it still points here.
    void UninstallHooks();

    static const std::string& Locale();
    static void SetLocaleValue(std::string locale);
    static const std::vector<std::string>& AvailableLangs();
    static const std::vector<std::string>& RU_LANG_AVAILABLE();
    static std::optional<std::string>& DEBUG_LOCALE_KEY();
    // Locale when AvailableLangs holds it (ignoring case), else "en".
    static std::string GetValidLocale();
    // The debug locale, the saved choice, the device culture, "en": the first that is set.
    static std::string GetApplicationLocale(const std::string& saved_choice, const std::string& culture_name,
                                            const std::string& culture_two_letter);
    static void InitLocale(const std::string& saved_choice, const std::string& culture_name,
                           const std::string& culture_two_letter);
    static std::string GetValidLanguageCode(const std::string& culture_name, const std::string& culture_two_letter);
    static std::string GetLocaleByCapabilities(const std::string& check_current);
    static void AddLangsFromServer(const std::vector<std::string>* codes);
    static engine::Promise<void> SetLocale(const std::string& locale, LocaleChangeHost& host);
    static bool IsLocaleEN() { return Locale() == "en"; }
    static bool IsLocaleRU() { return Locale() == "ru"; }
    static bool IsLocaleZH() { return Locale() == "zh"; }
    // Back to "en" offering only "en" (process start; for tests).
    static void ResetStatics();

private:
    TextTable m_pairs;
    engine::Promise<void> m_loaded;
};

} // namespace static_data
