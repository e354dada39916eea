/*
 * Runs linking and unlinking as promise chains that end in a reload of the game root. Connect
 * passes through login, closing screens, the server's user, the network's profile and saving the
 * name, and a failure in one step skips the rest and logs the adapter out. Each step first checks
 * a weak pointer to m_alive, as the connector can be destroyed between steps. The loading promise
 * and the advert profile are static, so they are shared by all connectors and outlive each of
 * them.
 */
#include "mobile/social/mobile_social_connector.h"

#include "core/game_logger.h"
#include "network/base_api_response.h"
#include "network/operations/get_sn_user_info_operation.h"
#include "network/query_manager.h"
#include "player/game_root.h"
#include "player/player_context.h"
#include "player/server_logs.h"
#include "player/user_data.h"
#include "ui/abstract_window.h"
#include "ui/windows_controller.h"

namespace mobile {

namespace {

// The rejection a chain step gives once the connector is destroyed; it makes the later steps fall
// through to the failure handler.
engine::Error Gone() {
    return engine::Error("MobileSocialConnector", "the connector is gone");
}

} // namespace

MobileSocialConnector::MobileSocialConnector(player::PlayerContext& context, const SocialConnectorServices& services)
    : m_context(context), m_services(services) {}

MobileSocialConnector::~MobileSocialConnector() {
    *m_alive = false;
}

// A function-local static is created on first use and stays for the process, so the profile
// survives reloads and connectors.
std::optional<MobileSocialConnector::AdvertProfile>& MobileSocialConnector::ServerAdvertProfileSlot() {
    static std::optional<AdvertProfile> profile;
    return profile;
}

std::optional<engine::Promise<void>>& MobileSocialConnector::UserLoadingPromise() {
    static std::optional<engine::Promise<void>> promise;
    return promise;
}

bool MobileSocialConnector::IsLoading() {
    const std::optional<engine::Promise<void>>& promise = UserLoadingPromise();
    // False before the first Connect and again once the stored chain has resolved or been
    // rejected.
    return promise && promise->State() == engine::PromiseState::Pending;
}

void MobileSocialConnector::UpdateAdvertProfile(const network::BaseApiResponse& response) {
    // An answer without profiles leaves the stored one as it was; it does not clear it.
    if (!response.Profiles || response.Profiles->Empty()) {
        return;
    }
    // Only the first entry is kept, and it replaces the one before.
    ServerAdvertProfileSlot() = response.Profiles->Entries.front();
    CheckAdvertProfile();
}

ISocialConnectorAdapter* MobileSocialConnector::Adapter() const {
    return m_services.adapter ? m_services.adapter() : nullptr;
}

engine::Promise<void> MobileSocialConnector::CloseAllScreens(const std::string& tag) const {
    ui::WindowsController* windows = m_services.windows ? m_services.windows() : nullptr;
    // Without a window controller there is nothing to close, so the step counts as done and the
    // chain goes on.
    return windows != nullptr ? windows->CloseAllScreensPromise(tag, false) : engine::Promise<void>::Resolved();
}

engine::Promise<void> MobileSocialConnector::Connect(const std::string& need_sn) {
    _needSn = need_sn;
    player::UserData* user = m_context.CurrentUser();
    _oldUid = user != nullptr ? user->Uid() : std::string();
    // For "ok" and "mm" the middle steps have nothing to fetch: GetUserFromSocialNetwork and
    // LoadUserInfoFromSocialNetwork both give null, and the null profile makes
    // SaveNameAndAvatarBeforeReload resolve without a request. What remains is login, closing the
    // screens and the reload. The flag must be set before the chain is built, because those steps
    // read it.
    _isLocal = need_sn == "ok" || need_sn == "mm";
    if (player::ServerLogs* logs = m_context.EventLogs()) {
        logs->SocialConnect(need_sn);
    }
    std::weak_ptr<bool> alive = m_alive;
    ISocialConnectorAdapter* adapter = Adapter();
    // A missing adapter becomes a rejected login instead of an early return, so it takes the same
    // failure path as a refused login and still resets _isLocal.
    engine::Promise<void> login = adapter != nullptr
                                      ? adapter->Login()
                                      : engine::Promise<void>::Rejected(
                                            engine::Error("MobileSocialConnector", "no social adapter"));
    // The order matters: the server request uses the access token, which is read after login, and
    // the name is saved before the reload. Each lambda tests alive before it touches this.
    engine::Promise<void> chain =
        login
            .Then([this, alive] {
                return alive.expired() ? engine::Promise<void>::Rejected(Gone())
                                       : CloseAllScreens("MobileSocialConnector.Connect");
            })
            .Then([this, alive] {
                return alive.expired()
                           ? engine::Promise<std::shared_ptr<const network::SnUserInfoResponse>>::Rejected(Gone())
                           : GetUserFromSocialNetwork();
            })
            .Then([this, alive](const std::shared_ptr<const network::SnUserInfoResponse>& social_user) {
                return alive.expired() ? engine::Promise<void>::Rejected(Gone()) : CheckSocialUser(social_user);
            })
            .Then([this, alive] {
                return alive.expired() ? engine::Promise<std::shared_ptr<const ConnectorProfile>>::Rejected(Gone())
                                       : LoadUserInfoFromSocialNetwork();
            })
            .Then([this, alive](const std::shared_ptr<const ConnectorProfile>& profile) {
                return alive.expired() ? engine::Promise<void>::Rejected(Gone())
                                       : SaveNameAndAvatarBeforeReload(profile);
            });
    // The stored promise covers the steps up to the saved name, not the reload, so IsLoading turns
    // false when those steps settle. A later Connect overwrites it.
    UserLoadingPromise() = chain;
    return chain.Then(
        [this, alive] {
            if (alive.expired()) {
                return;
            }
            // Registered before the reload, since the window is to be opened by the restart that
            // Reload begins.
            OpenConfirmationOnRestart();
            if (player::IGameRoot* root = m_context.Root()) {
                root->Reload(true, false);
            }
            _isLocal = false;
        },
        [this, alive](const engine::Error& error) {
            // Logging comes before the alive check because TAG is static and needs no object.
            // Handling the error here also means the returned promise resolves after a failure.
            core::GameLogger::warning(std::string(TAG) + "Connect failed: " + error.ToString());
            if (alive.expired()) {
                return;
            }
            // The adapter is asked for again, as the current one may have changed since login
            // began.
            if (ISocialConnectorAdapter* current = Adapter()) {
                current->Logout();
            }
            _isLocal = false;
        });
}

void MobileSocialConnector::OpenConfirmationOnRestart() const {
    ui::WindowsController* windows = m_services.windows ? m_services.windows() : nullptr;
    if (windows == nullptr) {
        return;
    }
    // The services and the network name are copied into the lambda: it runs after the reload, when
    // this connector and its members may no longer exist.
    windows->OpenWindowOnRestart([services = m_services, need_sn = _needSn]() -> ui::AbstractWindow* {
        if (!services.open_info || !services.localize) {
            return nullptr;
        }
        const std::string title = services.localize("sn_connect_title", {});
        // The network name serves as a localization key itself, and its translated text fills the
        // parameter of the description.
        const std::string text = services.localize("sn_connect_desc", {services.localize(need_sn, {})});
        ui::AbstractWindow* window = services.open_info(title, text, services.localize("ok", {}));
        ui::WindowsController* current = services.windows ? services.windows() : nullptr;
        if (window != nullptr && current != nullptr) {
            current->HolderSetTopOrder();
            // The holder is raised while the window is open and lowered when it closes. The handle
            // is used instead of the raw pointer because the controller may be gone by then, in
            // which case Get gives null and nothing is lowered.
            engine::Handle<ui::WindowsController> holder(current);
            window->ClosePromise().Done(
                [holder] {
                    if (ui::WindowsController* controller = holder.Get()) {
                        controller->HolderSetBaseOrder();
                    }
                },
                [](const engine::Error&) {});
        }
        return window;
    });
}

engine::Promise<void> MobileSocialConnector::Disconnect() {
    std::weak_ptr<bool> alive = m_alive;
    ISocialConnectorAdapter* adapter = Adapter();
    // Logout comes first and does not depend on the screens: even if closing them fails, the
    // adapter is already logged out. Without an adapter the screens are still closed and the game
    // reloaded.
    if (adapter != nullptr) {
        adapter->Logout();
    }
    return CloseAllScreens("MobileSocialConnector.Disconnect")
        .Then([this, alive] {
            if (alive.expired()) {
                return;
            }
            if (player::IGameRoot* root = m_context.Root()) {
                root->Reload(true, false);
            }
            _isLocal = false;
        },
              [this, alive](const engine::Error& error) {
                  core::GameLogger::warning(std::string(TAG) + "Disconnect failed: " + error.ToString());
                  if (!alive.expired()) {
                      _isLocal = false;
                  }
              });
}

engine::Promise<std::shared_ptr<const ConnectorProfile>> MobileSocialConnector::LoadUserInfoFromSocialNetwork() {
    ISocialConnectorAdapter* adapter = Adapter();
    // Here a missing adapter means no profile, not an error, unlike in Connect.
    if (_isLocal || adapter == nullptr) {
        return engine::Promise<std::shared_ptr<const ConnectorProfile>>::Resolved(nullptr);
    }
    return adapter->GetProfile();
}

engine::Promise<void>
MobileSocialConnector::SaveNameAndAvatarBeforeReload(const std::shared_ptr<const ConnectorProfile>& profile) {
    if (profile == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    // Only a default name is replaced, so a name the player chose is kept. The save request below
    // is sent in both cases, once there is a profile.
    if (player::UserData* user = m_context.CurrentUser(); user != nullptr && user->IsDefaultName()) {
        user->SetFirstName(profile->first_name);
        user->SetLastName(profile->last_name);
    }
    return player::UserData::SaveUserNameAndAvatarRequest(m_context, false);
}

engine::Promise<void>
MobileSocialConnector::CheckSocialUser(const std::shared_ptr<const network::SnUserInfoResponse>&) {
    // The response is not read, so the null given for "ok" and "mm" passes as well.
    return engine::Promise<void>::Resolved();
}

engine::Promise<std::shared_ptr<const network::SnUserInfoResponse>> MobileSocialConnector::GetUserFromSocialNetwork() {
    using Result = engine::Promise<std::shared_ptr<const network::SnUserInfoResponse>>;
    // Tested before the request service, so those networks can connect even without one.
    if (_isLocal) {
        return Result::Resolved(nullptr);
    }
    network::QueryManager* queries = m_context.Queries();
    if (queries == nullptr) {
        // In Connect this rejection ends the chain and logs the adapter out.
        return Result::Rejected(engine::Error("MobileSocialConnector", "no request service"));
    }
    ISocialConnectorAdapter* adapter = Adapter();
    // The request is sent even when the token is empty, leaving the answer to the server.
    const std::string token = adapter != nullptr ? adapter->AccessToken() : std::string();
    return queries->RequestPromise(std::make_shared<network::GetSNUserInfoOperation>(token, _needSn), true);
}

} // namespace mobile
