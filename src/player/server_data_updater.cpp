/*
 * Applies a server answer to the player state in a fixed order. Update first lets the version and
 * session-key checks reject the whole answer, then raises the user records, passes on the advert,
 * tester and profile parts, and handles messages last. Push subscriptions are held back in
 * between. Event handlers may replace the player on the way, so the current player is fetched
 * again between steps. A uid change that arrives too early is stored until RunDeferredCommands.
 */
#include "player/server_data_updater.h"

#include "core/game_logger.h"
#include "foundation/game_hooks.h"
#include "foundation/utils_versions.h"
#include "network/base_api_response.h"
#include "network/query_manager.h"
#include "player/game_root.h"
#include "player/mobile_hooks.h"
#include "player/player_context.h"
#include "player/player_windows.h"
#include "player/push_subscriptions.h"
#include "player/server_message.h"
#include "player/user_ads.h"
#include "player/user_data.h"
#include "player/user_register_data.h"

#include <stdexcept>

namespace player {

namespace {

constexpr const char* TAG = "[ServerDataUpdater] ";
// Session keys are credentials; the log line keeps its shape without them.
constexpr const char* MASKED = "***";

bool NotEmpty(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// The answer's "show_adv", none when absent or unreadable (logged).
std::optional<UserServerAdvert> ServerAdvert(const network::BaseApiResponse& response) {
    if (!response.ServerAdvert || response.ServerAdvert->is_null()) {
        return std::nullopt;
    }
    std::string error;
    // An unreadable advert costs only the advert: the error is logged and the rest of the answer
    // is still applied.
    std::optional<UserServerAdvert> advert = engine::json::TryRead<UserServerAdvert>(*response.ServerAdvert, &error);
    if (!advert) {
        core::GameLogger::error(std::string(TAG) + "\"show_adv\" not read, no advert shown: " + error);
    }
    return advert;
}

} // namespace

bool ServerDataUpdater::IsLoaded() const {
    const IGameRoot* root = m_context.Root();
    return root != nullptr && root->IsLoaded();
}

void ServerDataUpdater::Update(const network::BaseApiResponse& response, AnswerSource source) {
    UserData* current = m_context.CurrentUser();
    const network::QueryManager* queries = m_context.Queries();
    // Without a current player, or once the query manager is no longer valid, the answer is
    // dropped whole.
    if (current == nullptr || (queries != nullptr && !queries->IsValid())) {
        return;
    }
    // Both checks come before any change, so a rejected answer leaves no partial state. The
    // version goes first; if it fails, the session key is not looked at.
    if (!VersionAccepted(response) || !SessionKeyAccepted(response)) {
        return;
    }
    // Channels found in the records are collected from here on and subscribed together by
    // StopDelaySubscribing at the end.
    IPushSubscriptions* push = m_context.PushSubscriptions();
    if (push != nullptr) {
        push->StartDelaySubscribing();
    }
    ApplyUsers(response);
    // The records may have reloaded the player; look the current one up again.
    current = m_context.CurrentUser();
    if (current != nullptr && current->Ads() != nullptr) {
        current->Ads()->OnServerAd(ServerAdvert(response));
    }
    current = m_context.CurrentUser();
    if (current != nullptr) {
        // Raised even when the answer has no "user" record; subscribers then get a null pointer
        // with the current uid.
        m_updated_user.OnNext(UserUpdate{current->Uid(), response.User ? &*response.User : nullptr});
    }
    current = m_context.CurrentUser();
    if (response.Tester && current != nullptr) {
        current->SetTester(*response.Tester);
    }
    if (IMobileHooks* mobile = m_context.Mobile()) {
        mobile->UpdateAdvertProfile(response);
    }
    // Comes after the data has been applied, since a forced uid change here reloads the game.
    CheckServerMessages(response, source);
    if (push != nullptr) {
        push->StopDelaySubscribing();
    }
}

// An answer without a version passes, and so does one whose version cannot be compared. An app
// equal to or newer than the server passes; an older one triggers OnVersionError and the answer is
// dropped.
bool ServerDataUpdater::VersionAccepted(const network::BaseApiResponse& response) {
    if (!NotEmpty(response.Version)) {
        return true;
    }
    const std::string app_version = m_context.AppVersion();
    int32_t app = 0;
    int32_t server = 0;
    try {
        app = foundation::Utils::GetIntVersion(app_version);
        server = foundation::Utils::GetIntVersion(*response.Version);
    } catch (const std::invalid_argument&) {
        core::GameLogger::error(std::string(TAG) + "cannot compare the app version \"" + app_version +
                                "\" with the server's \"" + *response.Version + "\"; the answer is applied");
        return true;
    }
    if (app >= server) {
        return true;
    }
    core::GameLogger::info("[Game] app version = " + app_version);
    core::GameLogger::info("[Game] server version = " + *response.Version);
    if (IGameRoot* root = m_context.Root()) {
        root->OnVersionError();
    }
    return false;
}

bool ServerDataUpdater::SessionKeyAccepted(const network::BaseApiResponse& response) {
    // The comparison needs a key in the answer, no Fstssk, a finished load and a current player;
    // otherwise the answer passes.
    if (!response.Ssk || response.Fstssk || !IsLoaded() || m_context.CurrentUser() == nullptr) {
        return true;
    }
    const std::optional<int32_t> held = m_context.SessionKey();
    // With 7 held, an answer carrying 7 passes and one carrying 8 calls OnSskError and is dropped.
    // With no key held there is nothing to compare.
    if (!held || *held == *response.Ssk) {
        return true;
    }
    core::GameLogger::warning(std::string("Game.SessionKey.Value = ") + MASKED + "; response.Ssk = " + MASKED);
    if (IGameRoot* root = m_context.Root()) {
        root->OnSskError();
    }
    return false;
}

// Makes sure subscribers find a uid inside the record. An entry under "42" whose info has no uid
// is copied and raised with Info->Uid set to "42"; a record that names its uid is passed on
// without a copy.
void ServerDataUpdater::RaiseUpdatedUser(const std::string& uid, const network::ServerUser& record) {
    if (record.Info && record.Info->Uid) {
        m_updated_user.OnNext(UserUpdate{uid, &record});
        return;
    }
    network::ServerUser named = record;
    if (!named.Info) {
        named.Info.emplace();
    }
    named.Info->Uid = uid;
    // The pointer refers to a local copy, so a subscriber must not keep it after the call.
    m_updated_user.OnNext(UserUpdate{uid, &named});
}


void ServerDataUpdater::ApplyUsers(const network::BaseApiResponse& response) {
    if (!response.Users) {
        return;
    }
    const UserData* current = m_context.CurrentUser();
    // Copied as text because a handler may reload the player during the loops, which would leave
    // the current pointer stale.
    const std::string current_uid = current != nullptr ? current->Uid() : std::string();
    // Two passes: the current player's record goes first, then the others in their stored order.
    // Entries without a record are skipped in both.
    for (const auto& [uid, record] : response.Users->Entries) {
        if (uid == current_uid && record) {
            RaiseUpdatedUser(uid, *record);
        }
    }
    for (const auto& [uid, record] : response.Users->Entries) {
        if (uid != current_uid && record) {
            RaiseUpdatedUser(uid, *record);
        }
    }
}

void ServerDataUpdater::CheckServerMessages(const network::BaseApiResponse& response, AnswerSource source) {
    // An empty text counts as absent. When both are present, the message wins over the key.
    const bool has_message = NotEmpty(response.Message);
    if (!has_message && !NotEmpty(response.MessageKey)) {
        return;
    }
    if (has_message) {
        if (auto command = ParseServerCommand(*response.Message)) {
            if (command->name == FORCE_CHANGE_UID && command->arguments.size() >= 2) {
                if (source == AnswerSource::Push) {
                    core::GameLogger::warning(std::string(TAG) + "forcechangeuid in a push is ignored");
                } else {
                    OnForceChangeUid(command->arguments[0], command->arguments[1], IsLoaded());
                }
            } else if (command->name == INSTALL_REF && !command->arguments.empty()) {
                if (IMobileHooks* mobile = m_context.Mobile()) {
                    mobile->UpdateInstallRef(command->arguments[0]);
                }
            }
            // Anything that parses as a command ends here and is not shown as text, even if its
            // name is unknown or it has too few arguments.
            return;
        }
    }
    // Commands are handled before this check, so they also work during loading; a plain message
    // that arrives then is dropped.
    if (!IsLoaded()) {
        return;
    }
    if (IPlayerWindows* windows = m_context.Windows()) {
        const std::string text = has_message ? *response.Message : foundation::Localize(*response.MessageKey);
        windows->ShowInfo(foundation::Localize(ATTENTION_KEY), text);
    }
}

void ServerDataUpdater::OnForceChangeUid(const std::string& uid, const std::string& auth_key, bool loaded) {
    UserData* current = m_context.CurrentUser();
    IGameRoot* root = m_context.Root();
    if (current == nullptr || root == nullptr || !loaded) {
        // A second order that arrives while one is waiting replaces it, so the latest uid and key
        // win.
        m_deferred_uid_change.emplace(uid, auth_key);
        core::GameLogger::info(std::string(TAG) + "forcechangeuid waits until loading has completed");
        return;
    }
    // Cleared before the reload, so that the load that follows does not run the same change again.
    m_deferred_uid_change.reset();
    current->RegisterData().ChangeUid(uid, auth_key);
    root->Reload(true, true);
    core::GameLogger::info("forcechangeuid = " + uid);
}

void ServerDataUpdater::RunDeferredCommands() {
    if (!m_deferred_uid_change || m_context.CurrentUser() == nullptr) {
        return;
    }
    // A copy, not a reference: OnForceChangeUid resets the stored pair while it still uses these
    // two texts.
    const auto [uid, auth_key] = *m_deferred_uid_change;
    // Passes true because the load has completed by now. If the root is missing, the change is
    // simply stored again.
    OnForceChangeUid(uid, auth_key, true);
}

void ServerDataUpdater::OnPayment(const std::vector<static_data::ItemCount>* drop) {
    if (drop == nullptr || drop->empty()) {
        return;
    }
    if (IGameRoot* root = m_context.Root()) {
        root->ShowClaimed(*drop);
    }
}

} // namespace player
