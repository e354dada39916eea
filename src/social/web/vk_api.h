#pragma once

#include "engine/component.h"
#include "engine/json.h"
#include "engine/sdk/vk_login.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class HttpClient;
}

namespace social {

// VK's token of the signed-in user.
struct VKToken {
    std::string access_token;
    int64_t expires_in = 0;
    std::string user_id;
    // UTC milliseconds.
    int64_t tokenRecievedTime = 0;
    std::optional<std::string> email;

    // Held and not expired at that time (expires_in 0 never expires).
    bool IsValid(int64_t now_ms) const;
};

// An error as VK returned it.
struct VkError {
    int error_code = 0;
    std::string error_msg;
};

// One VK API call. The complete address it was sent to carries the token: never log it.
struct VKRequest {
    std::string _url;
    std::string fullurl;
    std::string response;
    std::optional<VkError> error;
    int attempt = 0;
    std::function<void(VKRequest&)> CallBackFunction;
    engine::json::Json data;
    bool needsToBeeConfirmed = false;

    void SetUrl(std::string url) {
        _url = std::move(url);
        fullurl.clear();
    }
};

// One VK user as the users API returns it; the game reads the id, the names and the 100-pixel photo.
struct VKUser {
    int64_t id = 0;
    std::string first_name;
    std::string last_name;
    std::string photo_100;
    // The whole record as received, for the fields the game does not read.
    engine::json::Json raw;

    // One user per element, in order; elements that are no object are skipped.
    static std::vector<VKUser> Deserialize(const engine::json::Json& values);
};

// The game's VK client: logs in through VK's own log-in, keeps the token and calls VK API methods with it. One per
// game (VkApiInstance). Routines and answers belong to the component: nothing reaches it once it is destroyed.
class VkApi : public engine::Component {
public:
    static constexpr const char* API_BASE_URL = "https://api.vk.com/method/";
    static constexpr const char* API_VERSION = "5.131";
    static constexpr double LOGIN_THROTTLE_SECONDS = 1.0;

    VkApi(engine::sdk::IVkLoginBridge* bridge, engine::sdk::IVkTokenStore* tokens, engine::HttpClient* http = nullptr);
    ~VkApi() override;

    static VkApi* VkApiInstance();
    static const VKToken& CurrentToken();
    // Replaces the class-wide token (a restored log-in; tests start from a known one).
    static void SetCurrentToken(VKToken token);

    bool IsUserLoggedIn() const;
    bool LoginProcessStarted() const { return loginProccessSterted; }

    void Login();
    void Logout();
    // Ends with the request's callback, with response or error set.
    void Call(const std::shared_ptr<VKRequest>& request);

    // Listeners (thread-safe add and remove); ids start at 1.
    int AddLoggedIn(std::function<void()> listener);
    void RemoveLoggedIn(int id);
    int AddAccessDenied(std::function<void(const VkError&)> listener);
    void RemoveAccessDenied(int id);

    // The address a request is sent to (empty for an address that needs none).
    static std::string BuildFullUrl(const std::string& url, const std::string& access_token);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLoginResult(engine::sdk::VkLoginResult result);
    engine::HttpClient* Http() const;

    engine::sdk::IVkLoginBridge* m_bridge;
    engine::sdk::IVkTokenStore* m_tokens;
    engine::HttpClient* m_http;
    bool loginProccessSterted = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    mutable std::mutex m_listeners_mutex;
    int m_next_listener = 1;
    std::vector<std::pair<int, std::function<void()>>> m_logged_in;
    std::vector<std::pair<int, std::function<void(const VkError&)>>> m_access_denied;
};

} // namespace social
