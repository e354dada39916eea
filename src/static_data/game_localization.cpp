/*
 * Joins two things with different lifetimes: a text table held by each GameLocalization object,
 * and a current locale with its list of offered languages shared by the whole process. Localize
 * looks only at the table, so changing the locale alters no text until Load is given another
 * table. InitLocale picks the first locale from the saved choice and the device culture, and
 * SetLocale switches it later, leaving the reload to its host. InstallHooks makes one object the
 * target of the global localize hook.
 */
#include "static_data/game_localization.h"

#include "core/game_logger.h"
#include "foundation/game_hooks.h"

#include <algorithm>
#include <cctype>

namespace static_data {

namespace {

struct LocaleState {
    std::string locale = "en";
    std::vector<std::string> available = {"en"};
    std::optional<std::string> debug_locale;
};

// Built on first use, so it can be reached even while other static objects are being initialised.
LocaleState& State() {
    static LocaleState state;
    return state;
}

// The object the global hook points to, kept so that UninstallHooks can tell whether the route is
// still its own.
const GameLocalization* g_installed = nullptr;

// The search resumes after the inserted text, so a replacement that contains `from` is not
// expanded again. `from` must not be empty: an empty match would be found without end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values, hence the unsigned char for bytes outside
    // ASCII.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool Contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// An exact, case-sensitive comparison: "ja" matches, "JA" does not.
bool LOCALE::NeedSpecialFont(std::string_view locale) {
    return locale == JA || locale == ZH || locale == KO || locale == TH;
}

GameLocalization::GameLocalization() = default;

void GameLocalization::Load(TextTable data) {
    // The table is in place before the promise resolves, so whoever waits for it finds the texts.
    // Later calls only swap the table, as the promise is no longer pending.
    m_pairs = std::move(data);
    if (m_loaded.IsPending()) {
        m_loaded.Resolve();
    }
}

std::string GameLocalization::Localize(std::string_view key, const std::vector<std::string>& parameters) const {
    auto it = m_pairs.find(key);
    const std::string source = it != m_pairs.end() ? it->second : "@" + std::string(key);
    // Each mark is read with all its digits, so "@10" takes parameter 10 and never parameter 1 and a "0".
    std::string text;
    text.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] != '@' || i + 1 >= source.size() || !std::isdigit(static_cast<unsigned char>(source[i + 1]))) {
            text.push_back(source[i]);
            continue;
        }
        std::size_t end = i + 1;
        std::size_t number = 0;
        while (end < source.size() && std::isdigit(static_cast<unsigned char>(source[end]))) {
            // Stops growing at 100000 or above so that a long run of digits can't overflow:
            // "@1234567" ends at 123456. The remaining digits are still consumed as part of the
            // mark.
            number = number < 100000 ? number * 10 + static_cast<std::size_t>(source[end] - '0') : number;
            ++end;
        }
        // A mark without a matching parameter disappears: "Win @1 of @2" with the single parameter
        // "3" gives "Win 3 of ". The scan runs over `source`, so an "@2" inside a parameter is not
        // expanded.
        if (number >= 1 && number <= parameters.size()) {
            text += parameters[number - 1];
        }
        // Steps back by one because the loop's own increment moves to the first character after
        // the digits.
        i = end - 1;
    }
    // Done after the parameters are inserted, so break marks inside a parameter become line breaks
    // too.
    ReplaceAll(text, "<br>", "\n");
    ReplaceAll(text, "\\n", "\n");
    return text;
}

std::string GameLocalization::Localize(const std::string* key, const std::vector<std::string>& parameters) const {
    if (key == nullptr) {
        core::GameLogger::error("Localize key is null\n");
        return "@null";
    }
    return Localize(std::string_view(*key), parameters);
}

bool GameLocalization::ContainsKey(std::string_view key) const {
    return m_pairs.find(key) != m_pairs.end();
}

// The underscore is added when missing, so "hint" and "hint_" count alike. With hint_1, hint_2 and
// hint_4 in the table the result is 2.
std::int32_t GameLocalization::GetKeysCount(std::string start_with) const {
    if (start_with.empty() || start_with.back() != '_') {
        start_with += "_";
    }
    std::int32_t count = 0;
    while (ContainsKey(start_with + std::to_string(count + 1))) {
        ++count;
    }
    return count;
}

// The hook captures this object by pointer, so UninstallHooks must run before the object is
// destroyed. A later install by another object replaces the route.
void GameLocalization::InstallHooks() {
    g_installed = this;
    foundation::Hooks().localize = [this](std::string_view key, const std::vector<std::string>& parameters) {
        return Localize(key, parameters);
    };
}

void GameLocalization::UninstallHooks() {
    // If A installs and then B installs, A's uninstall changes nothing and B's route stays.
    if (g_installed == this) {
        g_installed = nullptr;
        foundation::Hooks().localize = nullptr;
    }
}

const std::string& GameLocalization::Locale() {
    return State().locale;
}

void GameLocalization::SetLocaleValue(std::string locale) {
    State().locale = std::move(locale);
}

const std::vector<std::string>& GameLocalization::AvailableLangs() {
    return State().available;
}

// The codes that GetLocaleByCapabilities turns into "ru".
const std::vector<std::string>& GameLocalization::RU_LANG_AVAILABLE() {
    static const std::vector<std::string> codes = {"ru", "be", "tg", "ua", "uk", "ka", "kk",
                                                   "ky", "tk", "uz", "tt", "ba", "hy", "az"};
    return codes;
}

std::optional<std::string>& GameLocalization::DEBUG_LOCALE_KEY() {
    return State().debug_locale;
}

// Returns the locale in its own spelling, not the list's: "EN" with "en" on offer gives "EN".
std::string GameLocalization::GetValidLocale() {
    const std::string lowered = Lower(Locale());
    for (const auto& code : AvailableLangs()) {
        if (Lower(code) == lowered) {
            return Locale();
        }
    }
    return std::string(DEFAULT);
}

// Tries the full culture name in lower case, then the two-letter code as given. With "en" and "pt"
// on offer, "pt-BR" and "pt" give "pt"; an empty result means neither is offered.
std::string GameLocalization::GetValidLanguageCode(const std::string& culture_name,
                                                   const std::string& culture_two_letter) {
    const std::string full = Lower(culture_name);
    if (Contains(AvailableLangs(), full)) {
        return full;
    }
    if (Contains(AvailableLangs(), culture_two_letter)) {
        return culture_two_letter;
    }
    return {};
}

// The debug locale and the saved choice are returned as they stand; only the device culture is
// checked against the offered languages.
std::string GameLocalization::GetApplicationLocale(const std::string& saved_choice, const std::string& culture_name,
                                                   const std::string& culture_two_letter) {
    if (DEBUG_LOCALE_KEY() && !DEBUG_LOCALE_KEY()->empty()) {
        return *DEBUG_LOCALE_KEY();
    }
    if (!saved_choice.empty()) {
        return saved_choice;
    }
    std::string device = GetValidLanguageCode(culture_name, culture_two_letter);
    return device.empty() ? std::string(DEFAULT) : device;
}

void GameLocalization::InitLocale(const std::string& saved_choice, const std::string& culture_name,
                                  const std::string& culture_two_letter) {
    SetLocaleValue(GetApplicationLocale(saved_choice, culture_name, culture_two_letter));
    core::GameLogger::debug("InitLocale: " + Locale());
}

std::string GameLocalization::GetLocaleByCapabilities(const std::string& check_current) {
    // Tested before the offered languages, so "be" gives "ru" even when "be" itself is on offer.
    if (Contains(RU_LANG_AVAILABLE(), check_current)) {
        return "ru";
    }
    if (Contains(AvailableLangs(), check_current)) {
        return check_current;
    }
    return std::string(DEFAULT);
}

void GameLocalization::AddLangsFromServer(const std::vector<std::string>* codes) {
    if (codes == nullptr) {
        return;
    }
    // Builds a new list, keeping the first occurrence of each code: "en" plus "ru", "en", "ru"
    // gives "en", "ru". Since the old list is not touched while reading, `codes` may even point to
    // it.
    std::vector<std::string> merged;
    for (const std::vector<std::string>* list :
         {static_cast<const std::vector<std::string>*>(&State().available), codes}) {
        for (const auto& code : *list) {
            if (!Contains(merged, code)) {
                merged.push_back(code);
            }
        }
    }
    State().available = std::move(merged);
}

engine::Promise<void> GameLocalization::SetLocale(const std::string& locale, LocaleChangeHost& host) {
    host.SaveLocaleChoice(locale);
    // Must come before SendLocaleToServer, which gets no argument and can learn the new language
    // only from the shared state.
    SetLocaleValue(locale);
    host.SendLocaleToServer();
    host.ShowLoadingOverlay(true);
    const std::string lock_key(LOCK_KEY);
    host.Lock(lock_key, true);
    // The overlay and the lock are released before the reload starts. The callbacks keep a
    // reference to `host`, so it must outlive the returned promise; the key is copied because the
    // local goes away.
    auto chain = host.CloseAllWindows(std::string(WINDOWS_TAG)).Then([&host, lock_key] {
        host.ShowLoadingOverlay(false);
        host.Lock(lock_key, false);
        return host.Reload();
    });
    // Repeats the release for the case where closing the windows fails and the step above is
    // skipped. After a normal run the host therefore gets both release calls twice.
    return chain.Finally([&host, lock_key] {
        host.ShowLoadingOverlay(false);
        host.Lock(lock_key, false);
    });
}

// Resets the locale, the offered languages and the debug locale; an installed hook and the loaded
// texts are left alone.
void GameLocalization::ResetStatics() {
    State() = LocaleState();
}

} // namespace static_data
