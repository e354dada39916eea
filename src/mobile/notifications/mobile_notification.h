#pragma once

#include "engine/disposable.h"
#include "engine/promise.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core {
class Settings;
} // namespace core

namespace player {
class ServerLogs;
class UserRegisterData;
} // namespace player

namespace mobile {

// The phone's local notifications of the Windows-store build, reached through that build's social adapter.
class IWindowsStoreNotifications {
public:
    virtual ~IWindowsStoreNotifications() = default;
    virtual void CancelAllLocalNotifications() = 0;
    virtual void SendLocalNotification(const std::string& text, int64_t timestamp, int id) = 0;
};

// What the notifications reach of the game; each missing one is skipped (or read as its default).
struct NotificationServices {
    // The game clock, Unix seconds.
    std::function<int64_t()> now;
    // The device's offset from UTC at that instant, in seconds (the local time zone).
    std::function<int32_t(int64_t utc_seconds)> utc_offset_seconds;
    // The localised text of a key; has_key says whether the localisation has it.
    std::function<std::string(const std::string& key, const std::vector<std::string>& parameters)> localize;
    std::function<bool(const std::string& key)> has_key;
    std::function<bool()> has_player;
    // The player's notification switch ("notif"); none without a player or settings.
    std::function<std::optional<bool>()> notifications_on;
    // The notify window (start and end hour, least seconds ahead, separate start); its defaults without one.
    std::function<const core::Settings*()> settings;
    std::function<player::ServerLogs*()> logs;
    // The root's loaded flag and its changes; focus, unfocus and quit of the application.
    std::function<bool()> is_loaded;
    std::function<engine::Disposable(std::function<void(bool)>)> subscribe_loaded;
    std::function<engine::Disposable(std::function<void()>)> subscribe_focus;
    std::function<engine::Disposable(std::function<void()>)> subscribe_unfocus;
    std::function<engine::Disposable(std::function<void()>)> subscribe_quit;
    // The Windows-store adapter's notifications; null unless that adapter is the current one.
    std::function<IWindowsStoreNotifications*()> windows_store;
    // The push SDK's start-up (rejected: no push messaging); without it no token is asked for.
    std::function<engine::Promise<void>()> firebase_init;
    // The player's registration record that keeps the push token; null without a player.
    std::function<player::UserRegisterData*()> register_data;
};

// One notification's data: its name, texts, icons and time (0: nothing to schedule).
class MobileNotificationDataBase {
public:
    static constexpr const char* CHANNEL = "General";

    MobileNotificationDataBase(const NotificationServices& services, int id);
    virtual ~MobileNotificationDataBase() = default;

    virtual std::string Name() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }
    virtual std::string Key() const { return Name() + "_title_1"; }
    virtual std::string Channel() const { return CHANNEL; }
    // The localised title key, else the game's name.
    virtual std::string Title() const;
    virtual std::string Text() const;
    virtual int64_t Time() const { return m_time; }
    virtual void SetTime(int64_t time) { m_time = time; }
    virtual std::string SmallIcon() const { return m_small_icon; }
    virtual void SetSmallIcon(std::string icon) { m_small_icon = std::move(icon); }
    virtual std::string BigIcon() const { return m_big_icon; }
    virtual void SetBigIcon(std::string icon) { m_big_icon = std::move(icon); }

    int Id() const { return m_id; }

protected:
    const NotificationServices& m_services;
    int m_id;
    std::string m_name = "notification_default";
    int64_t m_time = 0;
    std::string m_small_icon = "general_small";
    std::string m_big_icon = "general";
};

// Asks the player back after some days: one hour for one day, else the days less one.
class MobileNotificationReturn : public MobileNotificationDataBase {
public:
    MobileNotificationReturn(const NotificationServices& services, int id, int days);
    std::string Text() const override;

private:
    int m_days;
};

// A notification ten seconds ahead while a player exists.
class MobileNotificationTest : public MobileNotificationDataBase {
public:
    MobileNotificationTest(const NotificationServices& services, int id);
};

// One planned notification on the device.
class MobileNotificationSchedule {
public:
    MobileNotificationSchedule(int notification_id, int64_t timestamp,
                               std::shared_ptr<const MobileNotificationDataBase> data)
        : NotificationId(notification_id), Timestamp(timestamp), m_data(std::move(data)) {}

    int NotificationId;
    int64_t Timestamp;

    std::string Type() const { return m_data->Name(); }
    std::string Title() const { return m_data->Title(); }
    std::string Key() const { return m_data->Key(); }
    std::string Message() const { return m_data->Text(); }
    std::string SmallIcon() const { return m_data->SmallIcon(); }
    std::string BigIcon() const { return m_data->BigIcon(); }
    std::string Channel() const { return m_data->Channel(); }

    // No earlier than the least seconds ahead of now.
    void AddMinTime(const NotificationServices& services);
    // Out of the notify window (local hours), forward to its start hour.
    void ClampNightTime(const NotificationServices& services);

private:
    std::shared_ptr<const MobileNotificationDataBase> m_data;
};

// One notification definition: its data and repetitions; device ids Id * 1000 + repetition.
struct MobileNotification {
    static constexpr int ID_MULTIPLIER = 1000;

    int Id = 0;
    std::function<std::shared_ptr<MobileNotificationDataBase>(int id)> DataConstructor;
    int RepeatCount = 0;
    int RepeatInterval = 0;

    std::vector<MobileNotificationSchedule> GetSchedules() const;
    std::vector<int> GetIds() const;
};

// "yyyy-MM-dd HH:mm:ss" of the local time of a Unix time.
std::string LocalDateTime(const NotificationServices& services, int64_t utc_seconds);

} // namespace mobile
