/*
 * Signs the user in to VK, keeps the token and sends API calls with it. The token sits in one
 * process-wide slot, filled from the token store in Awake, by a successful log-in or by
 * SetCurrentToken, and emptied by Logout. Login passes the bridge's answer to the main thread,
 * where OnLoginResult stores the token and notifies one of two listener lists. Call checks the
 * token, builds the address and reports through the request's own callback. Late answers check a
 * shared alive flag before they touch anything.
 */
#include "social/web/vk_api.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/http_client.h"
#include "engine/routine.h"
#include "engine/sdk/main_thread.h"

#include <algorithm>

namespace social {
namespace {

VkApi* g_instance = nullptr;

VKToken& TokenSlot() {
    static VKToken token;
    return token;
}

// Without a running engine the time is 0, which lies before the expiry of any token with a real
// receipt time, so such a token counts as valid.
int64_t NowMs() {
    engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr ? engine->GetClock().UtcNowMs() : 0;
}

// The flag lies inside the component, so this must run as that component's own routine; one that
// outlived it would write to freed memory.
engine::Routine ClearLoginFlag(bool* flag) {
    co_await engine::WaitForSecondsRealtime(VkApi::LOGIN_THROTTLE_SECONDS);
    *flag = false;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement containing the searched text
    // is not replaced again: "a#b" becomes "a%23b" and the search goes on at index 4. The searched
    // text must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

bool VKToken::IsValid(int64_t now_ms) const {
    if (access_token.empty()) {
        return false;
    }
    // The lifetime is in seconds and the times in milliseconds: a token received at 1000000 with a
    // lifetime of 3600 is valid up to 4599999 and expired at 4600000.
    return expires_in <= 0 || now_ms < tokenRecievedTime + expires_in * 1000;
}

std::vector<VKUser> VKUser::Deserialize(const engine::json::Json& values) {
    std::vector<VKUser> users;
    if (!values.is_array()) {
        return users;
    }
    // A field that is missing or of another type keeps its default. An array of {"id": 7}, "x" and
    // {"id": "8"} gives two users, with ids 7 and 0.
    for (const engine::json::Json& value : values) {
        if (!value.is_object()) {
            continue;
        }
        VKUser user;
        if (const auto* id = engine::json::Find(value, "id"); id != nullptr && id->is_number_integer()) {
            user.id = id->get<int64_t>();
        }
        auto text = [&value](const char* key) {
            const auto* field = engine::json::Find(value, key);
            return field != nullptr && field->is_string() ? field->get<std::string>() : std::string();
        };
        user.first_name = text("first_name");
        user.last_name = text("last_name");
        user.photo_100 = text("photo_100");
        user.raw = value;
        users.push_back(std::move(user));
    }
    return users;
}

VkApi::VkApi(engine::sdk::IVkLoginBridge* bridge, engine::sdk::IVkTokenStore* tokens, engine::HttpClient* http)
    : m_bridge(bridge), m_tokens(tokens), m_http(http) {}

VkApi::~VkApi() {
    *m_alive = false;
    // A newer instance may have taken the slot in its Awake; it must stay registered.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

VkApi* VkApi::VkApiInstance() {
    return g_instance;
}

const VKToken& VkApi::CurrentToken() {
    return TokenSlot();
}

void VkApi::Awake() {
    g_instance = this;
    if (m_tokens != nullptr) {
        // An empty store leaves the slot alone, so a token set earlier in the process stays in
        // use.
        if (std::optional<engine::sdk::VkTokenData> stored = m_tokens->Load()) {
            VKToken& token = TokenSlot();
            token = VKToken{stored->access_token, stored->expires_in, stored->user_id, stored->received_ms,
                            stored->email};
            core::GameLogger::Redactor().AddSecretValue(token.access_token);
        }
    }
}

void VkApi::OnDestroy() {
    *m_alive = false;
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

void VkApi::SetCurrentToken(VKToken token) {
    // Registered with the log's redactor before the move, which leaves the local text unspecified.
    // The token is kept in memory only; the store is not written here.
    if (!token.access_token.empty()) {
        core::GameLogger::Redactor().AddSecretValue(token.access_token);
    }
    TokenSlot() = std::move(token);
}

bool VkApi::IsUserLoggedIn() const {
    return TokenSlot().IsValid(NowMs());
}

// The flag holds for LOGIN_THROTTLE_SECONDS, not until the answer: a second call within that
// second is ignored, a later one reaches the bridge even if the first is still open. Without a
// bridge, the access-denied listeners run before this returns.
void VkApi::Login() {
    if (loginProccessSterted) {
        return;
    }
    loginProccessSterted = true;
    StartRoutine(ClearLoginFlag(&loginProccessSterted));
    if (m_bridge == nullptr) {
        OnLoginResult(engine::sdk::VkLoginResult{std::nullopt, "no VK log-in on this build"});
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    m_bridge->Login([this, alive](engine::sdk::VkLoginResult result) {
        // The bridge may answer on another thread; the poster brings it to the main thread whole.
        engine::sdk::PostToMainThread([this, alive, result = std::move(result)]() mutable {
            // Checked on the main thread right before use, because the component may be destroyed
            // while the answer is waiting.
            auto flag = alive.lock();
            if (flag && *flag) {
                OnLoginResult(std::move(result));
            }
        });
    });
}

void VkApi::OnLoginResult(engine::sdk::VkLoginResult result) {
    if (result.token && !result.token->access_token.empty()) {
        const engine::sdk::VkTokenData& data = *result.token;
        core::GameLogger::Redactor().AddSecretValue(data.access_token);
        VKToken& token = TokenSlot();
        token = VKToken{data.access_token, data.expires_in, data.user_id,
                        data.received_ms != 0 ? data.received_ms : NowMs(), data.email};
        if (m_tokens != nullptr) {
            engine::sdk::VkTokenData saved = data;
            // The store gets the same receipt time as the slot, so a token restored later expires
            // at the same moment.
            saved.received_ms = token.tokenRecievedTime;
            m_tokens->Save(saved);
        }
        // The listeners are copied under the lock and called after it is released. The mutex is
        // not recursive, so a listener that adds or removes one while it was held would block. One
        // removed during the round may still be called.
        std::vector<std::function<void()>> listeners;
        {
            std::lock_guard lock(m_listeners_mutex);
            for (const auto& entry : m_logged_in) {
                listeners.push_back(entry.second);
            }
        }
        for (const auto& listener : listeners) {
            listener();
        }
        return;
    }
    VkError error{0, result.error_msg.empty() ? std::string("access denied") : result.error_msg};
    std::vector<std::function<void(const VkError&)>> listeners;
    {
        std::lock_guard lock(m_listeners_mutex);
        for (const auto& entry : m_access_denied) {
            listeners.push_back(entry.second);
        }
    }
    for (const auto& listener : listeners) {
        listener(error);
    }
}

void VkApi::Logout() {
    if (m_bridge != nullptr) {
        m_bridge->Logout();
    }
    // Both slot and store are emptied; a token left in the store would come back with the next
    // Awake.
    TokenSlot() = VKToken{};
    if (m_tokens != nullptr) {
        m_tokens->Clear();
    }
}

engine::HttpClient* VkApi::Http() const {
    // A client given to the constructor takes precedence over the engine's.
    if (m_http != nullptr) {
        return m_http;
    }
    engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr ? &engine->Http() : nullptr;
}

// An address starting with "http" comes back with at most a '?' added and gets no token.
// Otherwise, with token T, "users.get" becomes the base address plus
// "users.get?access_token=T&https=1&v=5.131"; the first pair needs no '&' because the text already
// ends in '?'. A '#' is escaped, as it would start the fragment and cut off what follows.
std::string VkApi::BuildFullUrl(const std::string& url, const std::string& access_token) {
    std::string with_query = url;
    if (with_query.find('?') == std::string::npos) {
        with_query += '?';
    }
    if (with_query.rfind("http", 0) == 0) {
        return with_query;
    }
    std::string escaped = with_query;
    ReplaceAll(escaped, "#", "%23");
    std::string full = std::string(API_BASE_URL) + escaped;
    auto append = [&full](const std::string& pair) {
        if (full.back() != '?' && full.back() != '&') {
            full += '&';
        }
        full += pair;
    };
    append("access_token=" + access_token);
    append("https=1");
    if (with_query.find("v=") == std::string::npos) {
        append(std::string("v=") + API_VERSION);
    }
    return full;
}

void VkApi::Call(const std::shared_ptr<VKRequest>& request) {
    if (!request) {
        return;
    }
    request->error.reset();
    // Counts each call, including those that fail below before anything is sent.
    ++request->attempt;
    if (request->_url.find('?') == std::string::npos) {
        request->_url += '?';
    }
    const VKToken& token = TokenSlot();
    auto finish = [request] {
        if (request->CallBackFunction) {
            // Runs a copy, so the callback may replace the request's own function while it is
            // running.
            auto callback = request->CallBackFunction;
            callback(*request);
        }
    };
    // Also covers an empty token. The callback then runs before Call returns, so callers must not
    // count on a later answer.
    if (!token.IsValid(NowMs())) {
        request->error = VkError{5, "the access token has expired"};
        finish();
        return;
    }
    // An address built earlier is reused as it is, with the token it was built with; SetUrl clears
    // it so that the next call builds a new one.
    if (request->fullurl.empty()) {
        request->fullurl = BuildFullUrl(request->_url, token.access_token);
    }
    engine::HttpClient* http = Http();
    if (http == nullptr) {
        request->error = VkError{0, "no HTTP client"};
        finish();
        return;
    }
    engine::HttpRequest sent;
    sent.method = "GET";
    sent.url = request->fullurl;
    sent.content_type.clear();
    std::weak_ptr<bool> alive = m_alive;
    http->Send(std::move(sent), [alive, request, finish](const engine::HttpResponse& response) {
        // Once the component is destroyed, the answer is dropped and the request's callback does
        // not run.
        auto flag = alive.lock();
        if (!flag || !*flag) {
            return;
        }
        if (!response.Ok()) {
            request->error = VkError{0, response.error.empty() ? engine::HttpResultKindName(response.kind)
                                                                : response.error};
        } else {
            request->response = response.body;
            // VK reports its own errors inside a successful HTTP answer, so the body has to be
            // searched for an "error" object. A body that does not parse, or has none, counts as
            // success and stays in response as raw text.
            std::optional<engine::json::Json> parsed = engine::json::TryParse(response.body);
            if (parsed && parsed->is_object()) {
                if (const auto* error = engine::json::Find(*parsed, "error"); error != nullptr && error->is_object()) {
                    VkError vk_error;
                    if (const auto* code = engine::json::Find(*error, "error_code");
                        code != nullptr && code->is_number_integer()) {
                        vk_error.error_code = code->get<int>();
                    }
                    if (const auto* msg = engine::json::Find(*error, "error_msg"); msg != nullptr && msg->is_string()) {
                        vk_error.error_msg = msg->get<std::string>();
                    }
                    request->error = vk_error;
                }
            }
        }
        finish();
    });
}

int VkApi::AddLoggedIn(std::function<void()> listener) {
    std::lock_guard lock(m_listeners_mutex);
    // Both lists draw from one counter, so an id belongs to a single listener; passing it to the
    // other list's remove method changes nothing.
    const int id = m_next_listener++;
    m_logged_in.emplace_back(id, std::move(listener));
    return id;
}

void VkApi::RemoveLoggedIn(int id) {
    std::lock_guard lock(m_listeners_mutex);
    m_logged_in.erase(std::remove_if(m_logged_in.begin(), m_logged_in.end(),
                                     [id](const auto& entry) { return entry.first == id; }),
                      m_logged_in.end());
}

int VkApi::AddAccessDenied(std::function<void(const VkError&)> listener) {
    std::lock_guard lock(m_listeners_mutex);
    const int id = m_next_listener++;
    m_access_denied.emplace_back(id, std::move(listener));
    return id;
}

void VkApi::RemoveAccessDenied(int id) {
    std::lock_guard lock(m_listeners_mutex);
    m_access_denied.erase(std::remove_if(m_access_denied.begin(), m_access_denied.end(),
                                         [id](const auto& entry) { return entry.first == id; }),
                          m_access_denied.end());
}

} // namespace social
