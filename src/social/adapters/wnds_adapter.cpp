#include "social/adapters/wnds_adapter.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/sdk/protected_storage.h"
#include "engine/sdk/windows_store_sign_in.h"
#include "foundation/utils_timing.h"
#include "network/url_escape.h"
#include "social/adapters/json_fields.h"

#include <algorithm>

namespace social {

using engine::json::Json;

namespace {

// The path without its "access_token" pair, for logs.
std::string WithoutToken(const std::string& path) {
    const size_t at = path.find("access_token=");
    if (at == std::string::npos) {
        return path;
    }
    const size_t end = path.find('&', at);
    std::string head = path.substr(0, at);
    if (end != std::string::npos) {
        return head + path.substr(end + 1);
    }
    if (!head.empty() && (head.back() == '&' || head.back() == '?')) {
        head.pop_back();
    }
    return head;
}

} // namespace

engine::ReactiveProperty<bool>& WNDSAdapter::IS_LOGGED() {
    static engine::ReactiveProperty<bool> logged{false};
    return logged;
}

WNDSAdapter::WNDSAdapter(SocialAdapterParams parameters)
    : AbstractSocialAdapter("WNDSAdapter", "wnds", std::move(parameters)) {
    CreateAdapter();
}

WNDSAdapter::~WNDSAdapter() {
    if (engine::Engine* engine = engine::Engine::Current()) {
        for (engine::HttpRequestId id : m_in_flight) {
            engine->Http().Cancel(id);
        }
    }
}

void WNDSAdapter::CreateAdapter() {
    _accessToken = LoadToken();
    IS_LOGGED().SetValue(_accessToken && !_accessToken->empty());
    AfterInit();
}

std::optional<std::string> WNDSAdapter::LoadToken() {
    engine::sdk::IProtectedStorage* storage = _params.Sdk.protected_storage;
    std::optional<std::string> token = storage != nullptr ? storage->Read(WNDS_FB_TOKEN) : std::nullopt;
    engine::Engine* engine = engine::Engine::Current();
    engine::Prefs* prefs = engine != nullptr ? engine->PlayerPrefs() : nullptr;
    if (prefs != nullptr && prefs->HasKey(WNDS_FB_TOKEN)) {
        // Older builds kept the token in the plain preferences: it moves into protected storage.
        const std::string plain = prefs->GetString(WNDS_FB_TOKEN);
        bool moved = token.has_value() && !token->empty();
        if (!moved && !plain.empty() && storage != nullptr) {
            moved = storage->Write(WNDS_FB_TOKEN, plain);
            if (moved) {
                token = plain;
            }
        }
        if (moved || plain.empty()) {
            prefs->DeleteKey(WNDS_FB_TOKEN);
            prefs->Save();
            Log("the plain stored token moved into protected storage");
        } else {
            core::GameLogger::warning(TAG() + "the plain stored token stays: protected storage refused it");
            token = plain;
        }
    }
    if (token && !token->empty()) {
        RegisterSecret(*token);
        return token;
    }
    return std::nullopt;
}

void WNDSAdapter::StoreToken(const std::string& token) {
    engine::sdk::IProtectedStorage* storage = _params.Sdk.protected_storage;
    if (storage == nullptr) {
        core::GameLogger::warning(TAG() + "no protected storage: the token is not kept");
        return;
    }
    if (token.empty()) {
        storage->Remove(WNDS_FB_TOKEN);
    } else if (!storage->Write(WNDS_FB_TOKEN, token)) {
        core::GameLogger::warning(TAG() + "protected storage refused the token");
    }
}

engine::Promise<void> WNDSAdapter::Login() {
    engine::Promise<void> promise;
    engine::sdk::IWindowsStoreSignIn* sign_in = _params.Sdk.windows_sign_in;
    if (sign_in == nullptr) {
        promise.Reject(engine::Error("WNDSAdapter", "no sign-in"));
        return promise;
    }
    sign_in->Start(_scope);
    WaitForSignIn(promise);
    return promise;
}

void WNDSAdapter::WaitForSignIn(engine::Promise<void> promise) {
    const engine::sdk::WindowsSignInState state = _params.Sdk.windows_sign_in->State();
    if (!state.done) {
        std::function<bool()> alive = AliveCheck();
        foundation::Utils::NextFrame().Done([this, alive, promise] {
            if (alive()) {
                WaitForSignIn(promise);
            } else {
                promise.Reject(engine::Error("WNDSAdapter", "the adapter is gone"));
            }
        });
        return;
    }
    if (state.token.empty()) {
        promise.Reject(engine::Error("WNDSAdapter", "no token"));
        return;
    }
    RegisterSecret(state.token);
    _accessToken = state.token;
    IS_LOGGED().SetValue(true);
    StoreToken(state.token);
    promise.Resolve();
}

void WNDSAdapter::Logout() {
    _accessToken.reset();
    IS_LOGGED().SetValue(false);
    StoreToken("");
}

engine::Promise<Json> WNDSAdapter::SendRequest(const std::string& path) {
    engine::Promise<Json> promise;
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        promise.Resolve(Json());
        return promise;
    }
    std::string url = GRAPH_API_URL;
    url += !path.empty() && path.front() == '/' ? path.substr(1) : path;
    engine::HttpRequest request;
    request.method = "GET";
    request.url = std::move(url);
    request.content_type.clear();
    std::function<bool()> alive = AliveCheck();
    auto id = std::make_shared<engine::HttpRequestId>(0);
    *id = engine->Http().Send(std::move(request), [this, alive, promise, path, id](const engine::HttpResponse& response) {
        if (!alive()) {
            promise.Resolve(Json());
            return;
        }
        m_in_flight.erase(std::remove(m_in_flight.begin(), m_in_flight.end(), *id), m_in_flight.end());
        if (!response.Ok()) {
            Log("onError url = " + WithoutToken(path));
            promise.Resolve(Json());
            return;
        }
        Log("data: " + response.body);
        std::string error;
        std::optional<Json> parsed = engine::json::TryParse(response.body, &error);
        if (!parsed || !parsed->is_object()) {
            Log("[ERROR]: " + (parsed ? std::string("the answer is no object") : error));
            promise.Resolve(Json());
            return;
        }
        promise.Resolve(std::move(*parsed));
    });
    m_in_flight.push_back(*id);
    return promise;
}

engine::Promise<Json> WNDSAdapter::ApiRequest(const std::string& path) {
    std::function<bool()> alive = AliveCheck();
    const std::string token = _accessToken.value_or("");
    return SendRequest(path + "&access_token=" + network::EscapeDataString(token))
        .Then([this, alive](const Json& answer) {
            const Json* error = answer.is_object() ? engine::json::Find(answer, "error") : nullptr;
            const Json* type = error != nullptr && error->is_object() ? engine::json::Find(*error, "type") : nullptr;
            if (alive() && type != nullptr && *type == Json(OAUTH_EXCEPTION)) {
                Logout();
                Login().Done([] {}, [](const engine::Error&) {});
                return engine::Promise<Json>::Rejected(engine::Error("WNDSAdapter", OAUTH_EXCEPTION));
            }
            return engine::Promise<Json>::Resolved(answer);
        });
}

ProfilesPromise WNDSAdapter::List(const std::string& path) {
    return ApiRequest(path).Then([](const Json& answer) {
        const Json* data = answer.is_object() ? engine::json::Find(answer, "data") : nullptr;
        if (data == nullptr || !data->is_array()) {
            return ProfilesPromise::Rejected(engine::Error("WNDSAdapter", "no data"));
        }
        return ProfilesPromise::Resolved(CreateProfiles(*data));
    });
}

ProfilesPromise WNDSAdapter::GetFriends(int cur_page) {
    (void)cur_page;
    return List("me/invitable_friends?limit=10000");
}

ProfilesPromise WNDSAdapter::GetAppFriends() {
    return List("me/friends?limit=10000&fields=" + _fields);
}

engine::Promise<SocialProfile> WNDSAdapter::GetProfile() {
    std::function<bool()> alive = AliveCheck();
    return ApiRequest("/me?fields=first_name,last_name,email").Then([this, alive](const Json& answer) {
        if (answer.is_null()) {
            return engine::Promise<SocialProfile>::Rejected(engine::Error("WNDSAdapter", "no profile"));
        }
        if (alive()) {
            Log("GetProfile => ");
        }
        return engine::Promise<SocialProfile>::Resolved(CreateProfile(answer));
    });
}

std::vector<SocialProfile> WNDSAdapter::CreateProfiles(const Json& list) {
    std::vector<SocialProfile> profiles;
    for (const Json& item : list) {
        if (item.is_object()) {
            profiles.push_back(CreateProfile(item));
        }
    }
    return profiles;
}

SocialProfile WNDSAdapter::CreateProfile(const Json& user) {
    SocialProfile profile;
    if (!user.is_object()) {
        return profile;
    }
    ReadProfileFields(user, profile, "id", nullptr);
    if (const Json* email = engine::json::Find(user, "email")) {
        profile.Email = TextOf(email);
    }
    const Json* picture = engine::json::Find(user, "picture");
    const Json* data = picture != nullptr && picture->is_object() ? engine::json::Find(*picture, "data") : nullptr;
    if (data != nullptr && data->is_object()) {
        if (const Json* url = engine::json::Find(*data, "url")) {
            profile.Avatar = TextOf(url);
        }
    }
    return profile;
}

void WNDSAdapter::Free() {
    AbstractSocialAdapter::Free();
}

} // namespace social
