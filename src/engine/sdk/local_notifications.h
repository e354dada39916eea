#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

// One notification as the phone posts it.
struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    std::string small_icon;
    std::string large_icon;
    // Unix seconds.
    int64_t fire_time = 0;
    bool auto_cancel = true;
    // The text handed back when the notification is received or tapped.
    std::string intent_data;
    std::string channel;
};

enum class NotificationImportance { Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

// The phone's local-notification service. Main thread only.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void SendNotification(const LocalNotification& notification, const std::string& channel_id) = 0;
    virtual void CancelNotification(int id) = 0;
    // Every scheduled and shown notification of the app.
    virtual void CancelAllNotifications() = 0;
    // The notification the app was last launched from; none when it was not.
    virtual std::optional<LocalNotification> LastNotificationIntent() = 0;
    // The handler of notifications received while the app runs; an empty one removes it.
    virtual void SetReceivedHandler(std::function<void(const LocalNotification&)> handler) = 0;
};

// Records every call in order ("channel General 4", "send 1000 General 1700000600", "cancel 1000", "cancel all");
// keeps the posted notifications; a test scripts the launch intent and delivers received ones.
class FakeLocalNotifications : public ILocalNotifications {
public:
    void RegisterChannel(const NotificationChannel& channel) override;
    void SendNotification(const LocalNotification& notification, const std::string& channel_id) override;
    void CancelNotification(int id) override;
    void CancelAllNotifications() override;
    std::optional<LocalNotification> LastNotificationIntent() override { return launch_intent; }
    void SetReceivedHandler(std::function<void(const LocalNotification&)> handler) override {
        m_received = std::move(handler);
    }

    // False when nobody listens.
    bool Deliver(const LocalNotification& notification);
    bool HasHandler() const { return static_cast<bool>(m_received); }

    std::optional<LocalNotification> launch_intent;
    std::vector<std::string> calls;
    std::vector<LocalNotification> posted;

private:
    std::function<void(const LocalNotification&)> m_received;
};

} // namespace engine::sdk
