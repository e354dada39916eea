#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

enum class PushTaskState { Completed, Canceled, Faulted };

// One inner error of a failed push-messaging task; the code is set when the error is the messaging SDK's own.
struct PushTaskError {
    std::optional<int> messaging_error;
    std::string message;
};

// How one asynchronous call of the push-messaging SDK ended.
struct PushTask {
    PushTaskState state = PushTaskState::Completed;
    std::vector<PushTaskError> errors;
};

// The shown part of a push message.
struct PushNotificationPart {
    std::string title;
    std::string body;
    // Set when the message carries Android parameters.
    std::optional<std::string> android_channel_id;
};

// A push message as the SDK hands it over.
struct PushMessage {
    std::optional<PushNotificationPart> notification;
    bool opened = false;
    std::string from;
    std::optional<std::string> link;
    std::vector<std::pair<std::string, std::string>> data;
};

// The push-messaging SDK: the device's registration token and the notification permission. Completions arrive on
// the main thread.
class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;
    // The handler of tokens the SDK issues on its own (a new or refreshed one); an empty one removes it.
    virtual void SetTokenReceivedHandler(std::function<void(const std::string& token)> handler) = 0;
    virtual void RequestPermission(std::function<void(const PushTask& task)> done) = 0;
    // The token is empty unless the task completed.
    virtual void GetToken(std::function<void(const PushTask& task, const std::string& token)> done) = 0;
};

} // namespace engine::sdk
