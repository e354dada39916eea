#pragma once

#include "engine/disposable.h"
#include "engine/sdk/local_notifications.h"
#include "engine/sdk/push_messaging.h"
#include "mobile/notifications/mobile_notification.h"

#include <memory>
#include <string>
#include <vector>

namespace mobile {

// The device side of the notifications; the base does nothing.
class MobileLocalNotificationsManager {
public:
    virtual ~MobileLocalNotificationsManager() = default;
    virtual void CancelNotification(int) {}
    virtual void CancelNotifications(const std::vector<MobileNotification>&) {}
    virtual void AddNotificationToDeviceSchedule(const MobileNotificationSchedule&) {}
    virtual void CheckOpenedByNotification() {}
    virtual void AskPermissions() {}
    virtual void AddListeners() {}
    virtual void RemoveListeners() {}
    virtual void Free() { RemoveListeners(); }
};

// The Android phone's notifications: the channel "General", the posted notifications with their intent JSON, and
// the received or tapped ones reported to the server's event log ("notif").
class MobileLocalNotificationsManagerAndroid : public MobileLocalNotificationsManager {
public:
    static constexpr const char* TAG = "[LocalNotifications]";

    // Subscribes its received-notification handler.
    MobileLocalNotificationsManagerAndroid(engine::sdk::ILocalNotifications& device,
                                           const NotificationServices& services);
    ~MobileLocalNotificationsManagerAndroid() override;

    void CancelNotification(int id) override { m_device.CancelNotification(id); }
    void CancelNotifications(const std::vector<MobileNotification>&) override { m_device.CancelAllNotifications(); }
    void AddNotificationToDeviceSchedule(const MobileNotificationSchedule& schedule) override;
    void CheckOpenedByNotification() override;
    void AskPermissions() override { CreateChannel(MobileNotificationDataBase::CHANNEL); }
    void AddListeners() override;
    void RemoveListeners() override;

    void ProcessNotification(const engine::sdk::LocalNotification& data, bool opened);

private:
    void CreateChannel(const std::string& name);

    engine::sdk::ILocalNotifications& m_device;
    const NotificationServices& m_services;
    bool m_listening = false;
};

// The Windows-store build's notifications, through its social adapter while that is the current one.
class MobileLocalNotificationsManagerWNDS : public MobileLocalNotificationsManager {
public:
    explicit MobileLocalNotificationsManagerWNDS(const NotificationServices& services) : m_services(services) {}
    void CancelNotifications(const std::vector<MobileNotification>&) override;
    void AddNotificationToDeviceSchedule(const MobileNotificationSchedule& schedule) override;

private:
    const NotificationServices& m_services;
};

// Plans the reminders while the game is in the background and clears them in front (the definitions list starts
// empty, so the game only clears), reports received notifications to the server's event log and keeps the device's
// push token on the server. The token's value is never logged. Main thread only.
class MobileNotifications {
public:
    static constexpr const char* TAG = "[MobileNotifications] ";

    // The services must outlive the object; the device is the phone's local-notification service; without push
    // messaging no token is asked for.
    MobileNotifications(engine::sdk::ILocalNotifications& device, const NotificationServices& services,
                        engine::sdk::IPushMessaging* push = nullptr);
    virtual ~MobileNotifications();

    // The first start: events, the device manager, the push permission and token.
    void Init();
    // Every later start: only the push token, once the push SDK is up.
    void ResendFirebaseToken();
    void OnInitializedFirebase();
    void SetFirebaseToken(const std::string& token);
    // Logs how the task ended; true when it completed.
    static bool LogTaskCompletion(const engine::sdk::PushTask& task, const std::string& operation);
    // A received push message goes to the server's event log ("notif"); nothing subscribes it at start-up.
    virtual void OnMessageReceived(const engine::sdk::PushMessage& message);
    virtual void OnTokenReceived(const std::string& token) { SetFirebaseToken(token); }
    void ClearNotifications();
    void RegisterNotifications();
    void OnApplicationFocus();
    void OnApplicationUnFocus();
    void OnQuit() { RegisterNotifications(); }
    void Free();

    std::vector<MobileNotification>& AllNotifications() { return m_all_notifications; }
    MobileLocalNotificationsManager* Manager() const { return m_manager.get(); }

private:
    // Asks for the token and keeps what arrives.
    void RequestToken();

    engine::sdk::ILocalNotifications& m_device;
    const NotificationServices& m_services;
    engine::sdk::IPushMessaging* m_push;
    bool m_token_subscribed = false;
    // Pending SDK completions check it: the object may be gone by then.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<MobileNotification> m_all_notifications;
    std::unique_ptr<MobileLocalNotificationsManager> m_manager;
    std::vector<engine::Disposable> m_subscriptions;
    engine::Disposable m_loaded;
};

} // namespace mobile
