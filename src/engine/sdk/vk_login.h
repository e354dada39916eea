#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine::sdk {

// The token VK hands over after a log-in.
struct VkTokenData {
    std::string access_token;
    // Seconds from the time it was received; 0 means it never expires.
    int64_t expires_in = 0;
    std::string user_id;
    // UTC milliseconds.
    int64_t received_ms = 0;
    std::optional<std::string> email;
};

// How a VK log-in ended: a token, or VK's error text.
struct VkLoginResult {
    std::optional<VkTokenData> token;
    std::string error_msg;
};

// VK's own log-in (its app, or a web view when the app is missing). Callbacks may come from another thread.
class IVkLoginBridge {
public:
    virtual ~IVkLoginBridge() = default;
    virtual void Login(std::function<void(VkLoginResult)> done) = 0;
    virtual void Logout() = 0;
};

// Where the VK token is kept between runs.
class IVkTokenStore {
public:
    virtual ~IVkTokenStore() = default;
    virtual std::optional<VkTokenData> Load() = 0;
    virtual void Save(const VkTokenData& token) = 0;
    virtual void Clear() = 0;
};

} // namespace engine::sdk
