#include "social/adapters/child_adapters.h"

#include "core/game_consts.h"
#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/prefs.h"
#include "engine/sdk/main_thread.h"
#include "social/social_network.h"

#include <numeric>

namespace social {

using engine::json::Json;

engine::Prefs* SocialPrefs() {
    engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr ? engine->PlayerPrefs() : nullptr;
}

// --- VK ---

VKMobileAdapter::VKMobileAdapter(SocialAdapterParams parameters, IMultiAdapter& owner)
    : MobileChildAdapter("VKMobileAdapter", "vk", std::move(parameters), owner) {
    Init();
    AfterInit();
}

VKMobileAdapter::~VKMobileAdapter() {
    RemoveListeners();
}

void VKMobileAdapter::Init() {
    m_api = VkApi::VkApiInstance();
    engine::Engine* engine = engine::Engine::Current();
    if (m_api == nullptr && engine != nullptr) {
        engine::GameObject* parent = _params.Network != nullptr ? &_params.Network->GetGameObject() : nullptr;
        engine::GameObject& object = engine->CreateObject("VkApi", parent);
        m_api = &object.AddComponent<VkApi>(_params.Sdk.vk_login, _params.Sdk.vk_tokens);
    }
    _isLoggedIn.SetValue(m_api != nullptr && m_api->IsUserLoggedIn());
    if (_isLoggedIn.Value()) {
        _mobileAdapter.OnLogin(*this);
    }
}

std::optional<std::string> VKMobileAdapter::AccessToken() const {
    if (m_api != nullptr && VkApi::VkApiInstance() == m_api && m_api->IsUserLoggedIn()) {
        return VkApi::CurrentToken().access_token;
    }
    return std::nullopt;
}

void VKMobileAdapter::RemoveListeners() {
    VkApi* api = VkApi::VkApiInstance();
    if (api != nullptr && api == m_api) {
        if (m_logged_in_listener != 0) {
            api->RemoveLoggedIn(m_logged_in_listener);
        }
        if (m_denied_listener != 0) {
            api->RemoveAccessDenied(m_denied_listener);
        }
    }
    m_logged_in_listener = 0;
    m_denied_listener = 0;
}

engine::Promise<void> VKMobileAdapter::Login() {
    engine::Promise<void> promise;
    VkApi* api = VkApi::VkApiInstance();
    if (api == nullptr || api != m_api) {
        promise.Reject(engine::Error("Login", "no VK client"));
        return promise;
    }
    auto logged_in = [this, promise] {
        RemoveListeners();
        Log("UserId: " + VkApi::CurrentToken().user_id);
        _isLoggedIn.SetValue(m_api->IsUserLoggedIn());
        if (_isLoggedIn.Value()) {
            _mobileAdapter.OnLogin(*this);
        }
        promise.Resolve();
    };
    if (api->IsUserLoggedIn()) {
        logged_in();
        return promise;
    }
    RemoveListeners();
    std::function<bool()> alive = AliveCheck();
    m_logged_in_listener = api->AddLoggedIn([alive, logged_in] {
        if (alive()) {
            logged_in();
        }
    });
    m_denied_listener = api->AddAccessDenied([this, alive, promise](const VkError& error) {
        if (!alive()) {
            return;
        }
        RemoveListeners();
        promise.Reject(engine::Error("AccessDenied", error.error_msg));
    });
    api->Login();
    return promise;
}

void VKMobileAdapter::Logout() {
    if (m_api != nullptr && VkApi::VkApiInstance() == m_api) {
        if (m_api->IsUserLoggedIn()) {
            m_api->Logout();
        }
        _isLoggedIn.SetValue(m_api->IsUserLoggedIn());
    } else {
        _isLoggedIn.SetValue(false);
    }
    _mobileAdapter.OnLogout(*this);
}

void VKMobileAdapter::CallApi(std::string url, std::function<void(VKRequest&)> done) {
    VkApi* api = VkApi::VkApiInstance();
    auto request = std::make_shared<VKRequest>();
    request->SetUrl(std::move(url));
    std::function<bool()> alive = AliveCheck();
    request->CallBackFunction = [alive, done = std::move(done)](VKRequest& finished) {
        if (alive()) {
            done(finished);
        }
    };
    if (api == nullptr) {
        request->error = VkError{0, "no VK client"};
        request->CallBackFunction(*request);
        return;
    }
    api->Call(request);
}

std::vector<SocialProfile> VKMobileAdapter::ParseUsers(const VKRequest& request, bool* failed) {
    std::vector<SocialProfile> profiles;
    if (request.error) {
        core::GameLogger::debug(request.error->error_msg);
        if (failed != nullptr) {
            *failed = true;
        }
        return profiles;
    }
    std::optional<Json> parsed = engine::json::TryParse(request.response);
    const Json* list = parsed && parsed->is_object() ? engine::json::Find(*parsed, "response") : nullptr;
    if (list == nullptr) {
        core::GameLogger::debug("OnGetUserInfo() no response");
        return profiles;
    }
    if (!list->is_array()) {
        core::GameLogger::debug("OnGetUserInfo() no users");
        return profiles;
    }
    for (const VKUser& user : VKUser::Deserialize(*list)) {
        SocialProfile profile;
        profile.Uid = std::to_string(user.id);
        profile.FirstName = user.first_name;
        profile.LastName = user.last_name;
        profile.Avatar = user.photo_100;
        profiles.push_back(std::move(profile));
    }
    return profiles;
}

ProfilesPromise VKMobileAdapter::GetFriends(int cur_page) {
    ProfilesPromise promise;
    const int offset = PAGE_SIZE * (cur_page - 1);
    const std::string url = "apps.getFriendsList?extended=1&count=" + std::to_string(PAGE_SIZE) +
                            "&offset=" + std::to_string(offset) + "&type=invite&fields=" + FIELDS;
    CallApi(url, [this, promise](VKRequest& request) {
        Log("OnGetFriendsInfo => " + request.response);
        bool failed = false;
        std::vector<SocialProfile> profiles = ParseUsers(request, &failed);
        if (failed) {
            promise.Reject(engine::Error::None());
        } else {
            promise.Resolve(std::move(profiles));
        }
    });
    return promise;
}

ProfilesPromise VKMobileAdapter::GetAppFriends() {
    ProfilesPromise promise;
    const std::string method = "friends.getAppUsers?";
    Log("GetAppFriends + " + method);
    CallApi(method, [this, promise](VKRequest& request) {
        Log("afterGetUids => " + request.response);
        std::optional<Json> parsed = request.error ? std::nullopt : engine::json::TryParse(request.response);
        const Json* ids = parsed && parsed->is_object() ? engine::json::Find(*parsed, "response") : nullptr;
        if (ids == nullptr) {
            Log("afterGetUids() no response");
            promise.Reject(engine::Error::None());
            return;
        }
        if (!ids->is_array()) {
            Log("afterGetUids() no users");
            promise.Reject(engine::Error::None());
            return;
        }
        std::string joined;
        for (const Json& id : *ids) {
            if (!joined.empty()) {
                joined += ',';
            }
            joined += id.is_string() ? id.get<std::string>() : engine::json::Dump(id);
        }
        CallApi("users.get?user_ids=" + joined + "&fields=" + FIELDS, [this, promise](VKRequest& users) {
            Log("OnGetAppFriendsInfo => " + users.response);
            bool failed = false;
            std::vector<SocialProfile> profiles = ParseUsers(users, &failed);
            if (failed) {
                promise.Reject(engine::Error::None());
            } else {
                promise.Resolve(std::move(profiles));
            }
        });
    });
    return promise;
}

engine::Promise<SocialProfile> VKMobileAdapter::GetProfile() {
    engine::Promise<SocialProfile> promise;
    CallApi("users.get?user_ids=" + VkApi::CurrentToken().user_id + "&fields=" + FIELDS,
            [this, promise](VKRequest& request) {
                Log("GetProfile => " + request.response);
                std::vector<SocialProfile> profiles = ParseUsers(request);
                if (profiles.empty()) {
                    promise.Reject(engine::Error::None());
                } else {
                    promise.Resolve(profiles.front());
                }
            });
    return promise;
}

void VKMobileAdapter::Free() {
    RemoveListeners();
    AbstractSocialAdapter::Free();
}

// --- Google ---

GSIMobileAdapter::GSIMobileAdapter(SocialAdapterParams parameters, IMultiAdapter& owner)
    : MobileChildAdapter("GSIMobileAdapter", "gsi", std::move(parameters), owner) {
    if (engine::sdk::IGoogleSignIn* google = _params.Sdk.google; google != nullptr && !google->IsConfigured()) {
        google->Configure(std::string(core::GameConsts::GoogleSignInClientId), true);
    }
    AfterInit();
}

std::unique_ptr<GSIMobileAdapter> GSIMobileAdapter::OfSaved(SocialAdapterParams parameters, IMultiAdapter& owner) {
    auto adapter = std::make_unique<GSIMobileAdapter>(std::move(parameters), owner);
    adapter->_isLoggedIn.SetValue(true);
    owner.OnLogin(*adapter);
    return adapter;
}

std::optional<std::string> GSIMobileAdapter::AccessToken() const {
    if (!m_user) {
        return std::nullopt;
    }
    return m_user->user_id;
}

engine::Promise<void> GSIMobileAdapter::Login() {
    engine::Promise<void> promise;
    engine::sdk::IGoogleSignIn* google = _params.Sdk.google;
    if (google == nullptr) {
        promise.Reject(engine::Error("Login", "no Google sign-in on this build"));
        return promise;
    }
    std::function<bool()> alive = AliveCheck();
    google->SignIn([this, alive, promise](engine::sdk::GoogleSignInResult result) {
        engine::sdk::PostToMainThread([this, alive, promise, result = std::move(result)] {
            if (!alive()) {
                promise.Reject(engine::Error("Login", "the adapter is gone"));
                return;
            }
            Log(std::string("Status: ") + engine::sdk::SignInTaskStatusName(result.status));
            if (result.status == engine::sdk::SignInTaskStatus::Faulted) {
                const engine::sdk::SignInError error = result.error.value_or(engine::sdk::SignInError{});
                if (error.inner_message) {
                    Log("Got Error: " + error.status_code + " " + *error.inner_message);
                } else {
                    Log("Got Unexpected Exception?!?" + error.text);
                }
                _isLoggedIn.SetValue(false);
                promise.Reject(engine::Error("Login", "Google sign-in failed"));
                return;
            }
            if (result.status == engine::sdk::SignInTaskStatus::Canceled || !result.user) {
                Log("Canceled");
                _isLoggedIn.SetValue(false);
                promise.Reject(engine::Error("Login", "Google sign-in cancelled"));
                return;
            }
            m_user = result.user;
            if (!m_user->id_token.empty()) {
                RegisterSecret(m_user->id_token);
            }
            Log("UserId: " + m_user->user_id);
            _isLoggedIn.SetValue(true);
            _mobileAdapter.OnLogin(*this);
            promise.Resolve();
        });
    });
    return promise;
}

void GSIMobileAdapter::Logout() {
    if (_params.Sdk.google != nullptr) {
        _params.Sdk.google->SignOut();
    }
    _isLoggedIn.SetValue(false);
    _mobileAdapter.OnLogout(*this);
}

ProfilesPromise GSIMobileAdapter::GetAppFriends() {
    return ProfilesPromise::Resolved({});
}

engine::Promise<SocialProfile> GSIMobileAdapter::GetProfile() {
    SocialProfile profile;
    if (m_user) {
        profile.Uid = m_user->user_id;
        profile.FirstName = m_user->display_name;
        profile.Avatar = m_user->image_url;
    }
    return engine::Promise<SocialProfile>::Resolved(std::move(profile));
}

engine::Promise<void> GSIMobileAdapter::Share(const std::string& link) {
    (void)link;
    Log("Start share");
    return engine::Promise<void>::Rejected(engine::Error("Share", "Share is not available on gsi adapter"));
}

// --- Apple ---

AppleMobileAdapter::AppleMobileAdapter(SocialAdapterParams parameters, IMultiAdapter& owner)
    : MobileChildAdapter("AppleMobileAdapter", "apple", std::move(parameters), owner) {
    AfterInit();
}

std::unique_ptr<AppleMobileAdapter> AppleMobileAdapter::OfSaved(SocialAdapterParams parameters,
                                                                IMultiAdapter& owner) {
    auto adapter = std::make_unique<AppleMobileAdapter>(std::move(parameters), owner);
    adapter->_isLoggedIn.SetValue(true);
    owner.OnLogin(*adapter);
    return adapter;
}

std::optional<std::string> AppleMobileAdapter::AccessToken() const {
    if (!m_user) {
        return std::nullopt;
    }
    return m_user->identity_token;
}

engine::Promise<void> AppleMobileAdapter::Login() {
    engine::Promise<void> promise;
    engine::sdk::IAppleSignIn* apple = _params.Sdk.apple;
    if (apple == nullptr) {
        promise.Reject(engine::Error("Login", "no Apple sign-in on this build"));
        return promise;
    }
    std::function<bool()> alive = AliveCheck();
    apple->Login([this, alive, promise](const std::string& error, const engine::sdk::AppleUser& user) {
        engine::sdk::PostToMainThread([this, alive, promise, error, user] {
            if (!alive()) {
                promise.Reject(engine::Error("Login", "the adapter is gone"));
                return;
            }
            if (!error.empty()) {
                Log("Errors occurred: " + error);
                promise.Reject(engine::Error("Login", error));
                return;
            }
            m_user = user;
            if (!user.identity_token.empty()) {
                RegisterSecret(user.identity_token);
            }
            Log("UserId: " + user.user_id);
            _isLoggedIn.SetValue(true);
            _mobileAdapter.OnLogin(*this);
            promise.Resolve();
        });
    });
    return promise;
}

void AppleMobileAdapter::Logout() {
    _isLoggedIn.SetValue(false);
    _mobileAdapter.OnLogout(*this);
}

engine::Promise<SocialProfile> AppleMobileAdapter::GetProfile() {
    SocialProfile profile;
    if (m_user) {
        profile.FirstName = m_user->display_name;
        profile.Email = m_user->email;
    }
    return engine::Promise<SocialProfile>::Resolved(std::move(profile));
}

// --- code log-in ---

CodeMobileAdapter::CodeMobileAdapter(SocialAdapterParams parameters, IMultiAdapter& owner,
                                     std::optional<std::string> cur_sn)
    : MobileChildAdapter("CodeMobileAdapter", "mscode", std::move(parameters), owner) {
    if (cur_sn) {
        CurSn = *cur_sn;
        if (engine::Prefs* prefs = SocialPrefs()) {
            prefs->SetString(SnKey, CurSn);
            prefs->Save();
        }
    }
    Login().Done();
    AfterInit();
}

std::unique_ptr<CodeMobileAdapter> CodeMobileAdapter::OfSaved(SocialAdapterParams parameters, IMultiAdapter& owner) {
    auto adapter = std::make_unique<CodeMobileAdapter>(std::move(parameters), owner, std::nullopt);
    engine::Prefs* prefs = SocialPrefs();
    adapter->CurSn = prefs != nullptr ? prefs->GetString(SnKey, "ok") : std::string("ok");
    return adapter;
}

engine::Promise<void> CodeMobileAdapter::Login() {
    _isLoggedIn.SetValue(true);
    _mobileAdapter.OnLogin(*this);
    return engine::Promise<void>::Resolved();
}

void CodeMobileAdapter::Logout() {
    if (engine::Prefs* prefs = SocialPrefs()) {
        prefs->DeleteKey(SnKey);
        prefs->Save();
    }
    _isLoggedIn.SetValue(false);
    _mobileAdapter.OnLogout(*this);
}

} // namespace social
