/*
 * Runs the consent step and opens its links. GDPRCheck decides whether to ask, Of shows the dialog
 * and turns the answer into a promise, and SetAccepted writes the consent to the player's register
 * data, where a later GDPRCheck finds it. Nothing is kept here: player, settings, dialog and
 * application are looked up at each use through the hooks and the windows root, and each lookup
 * may give null. Both links go through OpenLink, which checks the address first.
 */
#include "windows/gdpr_window.h"

#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/json.h"
#include "engine/sdk/application.h"
#include "engine/sdk/consent_dialog.h"
#include "player/player_context.h"
#include "player/server_logs.h"
#include "player/user_data.h"
#include "player/user_register_data.h"
#include "ui_views/views_hooks.h"
#include "windows/windows_root.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace windows {

namespace {

player::ServerLogs* EventLogs() {
    player::PlayerContext* context = ui_views::Hooks().player;
    return context != nullptr ? context->EventLogs() : nullptr;
}

player::UserRegisterData* RegisterData() {
    player::PlayerContext* context = ui_views::Hooks().player;
    player::UserData* user = context != nullptr ? context->CurrentUser() : nullptr;
    return user != nullptr ? &user->RegisterData() : nullptr;
}

void LogClick(const char* val) {
    if (player::ServerLogs* logs = EventLogs()) {
        logs->GDPRClick(val);
    }
}

// The terms link of the settings: "gdpr_term1" for the terms of use, "gdpr_term2" for the privacy policy.
std::string SettingsLink(bool terms) {
    IWindowsRoot* root = Root();
    const core::Settings* settings = root != nullptr ? root->Settings() : nullptr;
    if (settings == nullptr) {
        return {};
    }
    return terms ? settings->GDPR_TERM1_HREF : settings->GDPR_TERM2_HREF;
}

void OpenSettingsLink(bool terms) {
    // The click is logged before the link is checked, so it is counted even when nothing opens.
    LogClick(terms ? GDPRWindow::LOG_TERM : GDPRWindow::LOG_POLICY);
    IWindowsRoot* root = Root();
    GDPRWindow::OpenLink(root != nullptr ? root->Application() : nullptr, SettingsLink(terms));
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The length is compared first because std::equal reads as many characters of the text as the
    // prefix has and would run past a shorter text.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values other than EOF, and a plain char above
               // 0x7f may be negative, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

bool GDPRWindow::IsWebAddress(const std::string& url) {
    const bool bad_char = std::any_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses spaces, control characters and DEL. The backslash goes too, as some URL parsers
        // read it as a slash and would find another host than the code below.
        return byte <= 0x20 || byte == 0x7f || c == '\\';
    });
    if (bad_char) {
        return false;
    }
    std::string_view rest(url);
    if (StartsWithIgnoringCase(rest, "https://")) {
        rest.remove_prefix(8);
    } else if (StartsWithIgnoringCase(rest, "http://")) {
        rest.remove_prefix(7);
    } else {
        return false;
    }
    // A host must follow: "https:///path" and "https://?q" name none.
    const std::size_t host_end = rest.find_first_of("/?#");
    // Without a slash, question mark or hash, host_end is npos and substr takes the whole rest.
    // For the rest "user@host:80/a" the authority is "user@host:80" and the host part "host:80";
    // for "user@:80" it is ":80", a port without a host, and is refused.
    const std::string_view authority = rest.substr(0, host_end);
    // The last @ ends the user part, so one inside that part does not cut the host short.
    const std::size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

bool GDPRWindow::OpenLink(engine::sdk::IApplication* application, const std::string& url) {
    if (!IsWebAddress(url)) {
        core::GameLogger::warning(std::string(TAG) + "the link \"" + url +
                                  "\" is not an absolute http(s) address: not opened");
        return false;
    }
    if (application == nullptr) {
        core::GameLogger::warning(std::string(TAG) + "no application to open \"" + url + "\" in");
        return false;
    }
    application->OpenUrl(url);
    return true;
}

void GDPRWindow::OpenTermsOfService() {
    OpenSettingsLink(true);
}

void GDPRWindow::OpenPrivacyPolicy() {
    OpenSettingsLink(false);
}

void GDPRWindow::SetAccepted() {
    if (player::UserRegisterData* data = RegisterData()) {
        data->SetGDPRConfirmed(true);
    } else {
        core::GameLogger::warning(std::string(TAG) + "no player to keep the consent for");
    }
}

engine::Promise<void> GDPRWindow::GDPRCheck() {
    IWindowsRoot* root = Root();
    const player::UserRegisterData* data = RegisterData();
    // A missing root or player resolves as well, so the start-up does not stop when there is
    // nobody to ask.
    if (root == nullptr || !root->IsMobileNetwork() || data == nullptr || data->IsGDPRConfirmed()) {
        return engine::Promise<void>::Resolved();
    }
    const core::Settings* settings = root->Settings();
    // Without loaded settings the default comes from a freshly built Settings object.
    const bool fallback = settings != nullptr ? settings->GDPRDefaultValue : core::Settings().GDPRDefaultValue;
    // An answer in the player's data wins over the default: a stored false skips the dialog even
    // when the fallback is true.
    if (data->NeedShowGDPR().value_or(fallback)) {
        return Of();
    }
    // When the dialog is not called for, the consent is marked as given, so later checks end at
    // the first test.
    SetAccepted();
    return engine::Promise<void>::Resolved();
}

engine::Promise<void> GDPRWindow::Of() {
    if (player::ServerLogs* logs = EventLogs()) {
        // Logged before the dialog is looked up, so the entry is written even if there is none to
        // show.
        logs->SendLog(player::ServerLogs::WIN_OPEN, engine::json::Json{{"win", CLASS_NAME}});
    }
    IWindowsRoot* root = Root();
    engine::sdk::IConsentDialog* dialog = root != nullptr ? root->ConsentDialog() : nullptr;
    if (dialog == nullptr) {
        core::GameLogger::error(std::string(TAG) + "no consent dialog: the consent cannot be asked");
        return engine::Promise<void>::Rejected(engine::Error("GDPR", "no consent dialog"));
    }
    // Both handlers capture a copy of this promise; the copies share one state, so settling one
    // settles the promise returned below.
    engine::Promise<void> accepted;
    dialog
        ->Show({SettingsLink(true), SettingsLink(false), [] { OpenTermsOfService(); },
                [] { OpenPrivacyPolicy(); }})
        .Done(
            [accepted](bool yes) {
                // A decline neither resolves nor rejects, so whatever waits for the consent does
                // not run on while the game quits.
                if (!yes) {
                    core::GameLogger::info(std::string(TAG) + "the terms were declined: the game quits");
                    if (IWindowsRoot* current = Root()) {
                        current->Quit();
                    }
                    return;
                }
                LogClick(LOG_ACCEPT);
                // Stored before the promise resolves, so the steps that follow already find the
                // consent confirmed.
                SetAccepted();
                accepted.Resolve();
            },
            [accepted](const engine::Error& error) {
                core::GameLogger::error(std::string(TAG) + "the consent dialog failed: " + error.ToString());
                accepted.Reject(error);
            });
    return accepted;
}

} // namespace windows
