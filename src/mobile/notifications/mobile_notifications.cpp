/*
 * Plans the phone's reminders when the game loses focus or quits and cancels them when it regains
 * focus. MobileNotifications holds the definitions and drives one device manager through its base
 * interface; Init makes the Android one. Clearing and planning reach the device only between Init
 * and Free. Notifications that arrive or launch the game take another path: the manager turns them
 * into a "notif" entry of the server log. The push token takes a third path, from the SDK into the
 * player's registration record. The callbacks hold a bare pointer to their object, so each route
 * is cut by Free or checked against m_alive.
 */
#include "mobile/notifications/mobile_notifications.h"

#include "core/game_logger.h"
#include "engine/json.h"
#include "player/server_logs.h"
#include "player/user_register_data.h"

#include <algorithm>
#include <exception>

namespace mobile {

// --- Android ---

MobileLocalNotificationsManagerAndroid::MobileLocalNotificationsManagerAndroid(engine::sdk::ILocalNotifications& device,
                                                                               const NotificationServices& services)
    : m_device(device), m_services(services) {
    // Runs this class's own version: virtual calls made in a constructor do not reach a further
    // derived class.
    AddListeners();
}

MobileLocalNotificationsManagerAndroid::~MobileLocalNotificationsManagerAndroid() {
    // The handler set on the device captures this object, so it must be gone before the object is.
    // After Free it is already removed and m_listening makes this call do nothing.
    RemoveListeners();
}

void MobileLocalNotificationsManagerAndroid::AddListeners() {
    m_listening = true;
    m_device.SetReceivedHandler([this](const engine::sdk::LocalNotification& notification) {
        // A received notification counts as opened only if the one that launched the game has the
        // same id: launch 1001 and received 1001 give true, while launch 1002 or no launch gives
        // false.
        const std::optional<engine::sdk::LocalNotification> launch = m_device.LastNotificationIntent();
        ProcessNotification(notification, launch && launch->id == notification.id);
    });
}

void MobileLocalNotificationsManagerAndroid::RemoveListeners() {
    if (m_listening) {
        m_listening = false;
        m_device.SetReceivedHandler(nullptr);
    }
}

void MobileLocalNotificationsManagerAndroid::CreateChannel(const std::string& name) {
    // The one name fills all three text fields of the channel, so schedules find it again by the
    // same string they carry in Channel().
    m_device.RegisterChannel({name, name, name, engine::sdk::NotificationImportance::High});
}

void MobileLocalNotificationsManagerAndroid::AddNotificationToDeviceSchedule(const MobileNotificationSchedule& schedule) {
    const int64_t now = m_services.now ? m_services.now() : 0;
    // A time already reached is not posted, and one equal to now counts as reached: with now at
    // 1000, a schedule for 1000 is dropped and one for 1001 goes out. Without a clock now is 0, so
    // only times of 0 or less are dropped.
    if (now >= schedule.Timestamp) {
        return;
    }
    engine::sdk::LocalNotification notification;
    notification.id = schedule.NotificationId;
    notification.title = schedule.Title();
    notification.text = schedule.Message();
    notification.small_icon = schedule.SmallIcon();
    notification.large_icon = schedule.BigIcon();
    notification.fire_time = schedule.Timestamp;
    notification.auto_cancel = true;
    // This JSON travels with the notification and comes back in ProcessNotification, which copies
    // its keys into the log entry. It has to stay an object, or the entry is not sent.
    notification.intent_data = engine::json::Dump(engine::json::Json{{"lang_key", schedule.Key()}, {"type", schedule.Type()}});
    notification.channel = schedule.Channel();
    // The channel is registered before each post because a schedule's data may override Channel()
    // and name one that AskPermissions did not register.
    CreateChannel(schedule.Channel());
    m_device.SendNotification(notification, schedule.Channel());
}

void MobileLocalNotificationsManagerAndroid::CheckOpenedByNotification() {
    // Reports the notification that launched the game, if there was one, with opened set to true
    // without comparing ids. Init's loaded handler calls it once the game is loaded.
    if (const std::optional<engine::sdk::LocalNotification> launch = m_device.LastNotificationIntent()) {
        ProcessNotification(*launch, true);
    }
}

void MobileLocalNotificationsManagerAndroid::ProcessNotification(const engine::sdk::LocalNotification& data,
                                                                 bool opened) {
    core::GameLogger::debug(std::string(TAG) + " Received a new message");
    core::GameLogger::debug(std::string(TAG) + " channel_id: " + data.channel + ", title: " + data.title +
                            ", body: " + data.text + ", data: " + data.intent_data +
                            ", opened: " + (opened ? "True" : "False"));
    // "notif_type" holds the numeric device id; the name of the definition arrives separately as
    // "type" from the intent data.
    engine::json::Json values = {{"notif_type", data.id}, {"channel_id", data.channel}, {"opened", opened}};
    if (!data.intent_data.empty()) {
        std::string error;
        std::optional<engine::json::Json> intent = engine::json::TryParse(data.intent_data, &error);
        // Empty intent data is accepted and the entry goes out with the three base values. Data
        // that does not parse, or parses to something other than an object, ends here and nothing
        // is sent. In the second case the parser may have left no error text, so the raw data is
        // logged instead.
        if (!intent || !intent->is_object()) {
            core::GameLogger::error(std::string(TAG) + " The notification's data is not a JSON object: " +
                                    (error.empty() ? data.intent_data : error));
            return;
        }
        for (const auto& [key, value] : intent->items()) {
            // The intent's keys are written last, so one named like a base value, such as
            // "opened", replaces it.
            values[key] = value;
        }
    }
    if (player::ServerLogs* logs = m_services.logs ? m_services.logs() : nullptr) {
        logs->SendLog("notif", values);
    }
}

// --- Windows store ---

void MobileLocalNotificationsManagerWNDS::CancelNotifications(const std::vector<MobileNotification>&) {
    // The list of definitions is not consulted: the adapter cancels everything it has planned. The
    // adapter is looked up on each call because it is null whenever another one is current.
    if (IWindowsStoreNotifications* store = m_services.windows_store ? m_services.windows_store() : nullptr) {
        store->CancelAllLocalNotifications();
    }
}

void MobileLocalNotificationsManagerWNDS::AddNotificationToDeviceSchedule(const MobileNotificationSchedule& schedule) {
    if (IWindowsStoreNotifications* store = m_services.windows_store ? m_services.windows_store() : nullptr) {
        // Only text, time and id reach this store; title, icons, channel and intent data are
        // dropped. Unlike on Android, a time already past is passed on.
        store->SendLocalNotification(schedule.Message(), schedule.Timestamp, schedule.NotificationId);
    }
}

// --- the planner ---

namespace {

// Without the push SDK there is no permission to ask and no token.
void PushUnavailable(const engine::Error& error) {
    // A rejected start-up is logged at debug level and ends the chain, so local notifications go
    // on without a token.
    core::GameLogger::debug(std::string(MobileNotifications::TAG) + "no push messaging: " + error.ToString());
}

} // namespace

MobileNotifications::MobileNotifications(engine::sdk::ILocalNotifications& device,
                                         const NotificationServices& services, engine::sdk::IPushMessaging* push)
    : m_device(device), m_services(services), m_push(push) {}

MobileNotifications::~MobileNotifications() {
    // Ends the subscriptions and handlers that capture this object while its members still exist.
    // Completions that cannot be withdrawn find m_alive expired afterwards.
    Free();
}

void MobileNotifications::Init() {
    if (m_services.subscribe_focus) {
        m_subscriptions.push_back(m_services.subscribe_focus([this] { OnApplicationFocus(); }));
    }
    if (m_services.subscribe_unfocus) {
        m_subscriptions.push_back(m_services.subscribe_unfocus([this] { OnApplicationUnFocus(); }));
    }
    if (m_services.subscribe_quit) {
        m_subscriptions.push_back(m_services.subscribe_quit([this] { OnQuit(); }));
    }
    // The focus handlers above may run before this point, which is why clearing and planning check
    // for a manager.
    m_manager = std::make_unique<MobileLocalNotificationsManagerAndroid>(m_device, m_services);
    m_manager->AskPermissions();
    if (m_services.firebase_init) {
        // The SDK may finish after this object is destroyed. The weak pointer expires with
        // m_alive, and the callback must test it before it touches this.
        std::weak_ptr<bool> alive = m_alive;
        m_services.firebase_init().Done(
            [this, alive] {
                if (!alive.expired()) {
                    OnInitializedFirebase();
                }
            },
            PushUnavailable);
    }
    if (m_services.subscribe_loaded) {
        // Acts on the first change to loaded and ignores changes to false. Its own subscription is
        // disposed first, so a later reload does not report the launch notification again.
        // OnApplicationFocus then clears what an earlier session had planned, which it refuses to
        // do before loading.
        m_loaded = m_services.subscribe_loaded([this](bool loaded) {
            if (!loaded || m_loaded.IsDisposed()) {
                return;
            }
            m_loaded.Dispose();
            OnApplicationFocus();
            if (m_manager) {
                m_manager->CheckOpenedByNotification();
            }
        });
    }
}

void MobileNotifications::OnInitializedFirebase() {
    if (m_push == nullptr) {
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    // The handler is set before the token is requested, so a token the SDK delivers on its own
    // meanwhile is kept too. Both routes end in SetFirebaseToken.
    m_push->SetTokenReceivedHandler([this, alive](const std::string& token) {
        if (!alive.expired()) {
            OnTokenReceived(token);
        }
    });
    // Tells Free that there is a handler to remove; on the resend route none is set.
    m_token_subscribed = true;
    core::GameLogger::debug(std::string(TAG) + "Firebase Messaging Initialized");
    // This callback captures nothing and calls a static method, so it needs no m_alive check. The
    // token request below does not wait for the permission's answer.
    m_push->RequestPermission([](const engine::sdk::PushTask& task) { LogTaskCompletion(task, "RequestPermissionAsync"); });
    RequestToken();
}

void MobileNotifications::ResendFirebaseToken() {
    // Both parts are needed: the SDK's start-up to wait for, and the messaging object that
    // RequestToken uses unchecked. Unlike the first start, this route neither asks for permission
    // nor sets the token handler again.
    if (!m_services.firebase_init || m_push == nullptr) {
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    m_services.firebase_init().Done(
        [this, alive] {
            if (alive.expired()) {
                return;
            }
            core::GameLogger::debug(std::string(TAG) + "Firebase Messaging Initialized Only Token");
            RequestToken();
        },
        PushUnavailable);
}

void MobileNotifications::RequestToken() {
    // The callers have made sure that m_push is set. The answer may arrive after this object is
    // gone, hence the weak pointer.
    std::weak_ptr<bool> alive = m_alive;
    m_push->GetToken([this, alive](const engine::sdk::PushTask& task, const std::string& token) {
        if (alive.expired()) {
            return;
        }
        // A failed request has no token to keep: it is only logged.
        if (task.state != engine::sdk::PushTaskState::Completed) {
            LogTaskCompletion(task, "GetTokenAsync");
            return;
        }
        SetFirebaseToken(token);
    });
}

void MobileNotifications::SetFirebaseToken(const std::string& token) {
    core::GameLogger::debug(std::string(TAG) + "Received Registration Token");
    // An empty token is dropped, so it cannot overwrite one stored earlier. Without a player there
    // is no record to write to and the token is dropped too; a later resend asks again.
    if (token.empty()) {
        return;
    }
    if (player::UserRegisterData* data = m_services.register_data ? m_services.register_data() : nullptr) {
        data->SetFirebaseCloudMessagingToken(token);
    }
}

bool MobileNotifications::LogTaskCompletion(const engine::sdk::PushTask& task, const std::string& operation) {
    switch (task.state) {
    case engine::sdk::PushTaskState::Canceled:
        core::GameLogger::debug(std::string(TAG) + operation + " canceled.");
        return false;
    case engine::sdk::PushTaskState::Faulted:
        core::GameLogger::error(std::string(TAG) + operation + " encounted an error.");
        for (const engine::sdk::PushTaskError& error : task.errors) {
            // The numeric code is optional: code 5 with the message "x" is logged as "Error.5: x",
            // and without a code only "x" remains.
            const std::string code =
                error.messaging_error ? "Error." + std::to_string(*error.messaging_error) + ": " : std::string();
            core::GameLogger::error(std::string(TAG) + code + error.message);
        }
        return false;
    case engine::sdk::PushTaskState::Completed:
        break;
    }
    core::GameLogger::debug(std::string(TAG) + operation + " completed");
    return true;
}

// Collects the message into one flat object for the server log. Optional parts add their key only
// when present, while "opened" is set each time.
void MobileNotifications::OnMessageReceived(const engine::sdk::PushMessage& message) {
    core::GameLogger::debug(std::string(TAG) + "Received a new message");
    engine::json::Json values = engine::json::Json::object();
    if (message.notification) {
        values["title"] = message.notification->title;
        values["body"] = message.notification->body;
        core::GameLogger::debug(std::string(TAG) + "title: " + message.notification->title);
        core::GameLogger::debug(std::string(TAG) + "body: " + message.notification->body);
        if (message.notification->android_channel_id) {
            values["channel_id"] = *message.notification->android_channel_id;
            core::GameLogger::debug(std::string(TAG) + "android channel_id: " + *message.notification->android_channel_id);
        }
    }
    values["opened"] = message.opened;
    core::GameLogger::debug(std::string(TAG) + "opened: " + (message.opened ? "True" : "False"));
    if (!message.from.empty()) {
        values["from"] = message.from;
        core::GameLogger::debug(std::string(TAG) + "from: " + message.from);
    }
    if (message.link) {
        values["link"] = *message.link;
        core::GameLogger::debug(std::string(TAG) + "link: " + *message.link);
    }
    if (!message.data.empty()) {
        core::GameLogger::debug(std::string(TAG) + "data:");
        for (const auto& [key, value] : message.data) {
            // The sender's own data goes in last, so a key such as "title" or "link" in it
            // replaces the value set above.
            values[key] = value;
            core::GameLogger::debug("  " + key + ": " + value);
        }
    }
    if (values.empty()) {
        return;
    }
    if (player::ServerLogs* logs = m_services.logs ? m_services.logs() : nullptr) {
        logs->SendLog("notif", values);
    }
}

void MobileNotifications::OnApplicationFocus() {
    // Before loading nothing is cancelled; the loaded handler in Init makes up for it. A missing
    // is_loaded counts as not loaded.
    if (m_services.is_loaded && m_services.is_loaded()) {
        ClearNotifications();
    }
}

void MobileNotifications::OnApplicationUnFocus() {
    // Leaving during loading plans nothing and keeps what is already on the device.
    if (m_services.is_loaded && m_services.is_loaded()) {
        RegisterNotifications();
    }
}

void MobileNotifications::ClearNotifications() {
    if (m_manager) {
        // The Android manager cancels everything on the device, whatever the list holds, so
        // notifications of removed definitions go as well.
        m_manager->CancelNotifications(m_all_notifications);
    }
    core::GameLogger::debug(std::string(TAG) + "Notifications Cleared");
}

void MobileNotifications::RegisterNotifications() {
    if (!m_manager) {
        return;
    }
    // Clearing comes before the check of the player's switch, so turning notifications off also
    // removes what was planned earlier. It also keeps an unfocus followed by a quit from planning
    // the same reminders twice.
    ClearNotifications();
    if (m_services.notifications_on) {
        // Only an explicit false stops the planning; no value, as without a player, counts as on.
        if (const std::optional<bool> on = m_services.notifications_on(); on && !*on) {
            return;
        }
    }
    std::vector<MobileNotificationSchedule> schedules;
    for (const MobileNotification& notification : m_all_notifications) {
        std::vector<MobileNotificationSchedule> own = notification.GetSchedules();
        schedules.insert(schedules.end(), own.begin(), own.end());
    }
    // The stable sort keeps reminders with equal times in the order of their definitions.
    std::stable_sort(schedules.begin(), schedules.end(),
                     [](const auto& a, const auto& b) { return a.Timestamp < b.Timestamp; });
    for (MobileNotificationSchedule& schedule : schedules) {
        // The least lead time is applied first because it can push a time beyond the notify
        // window; the window check after it then sees the final time. In the other order a
        // reminder could end up in the night.
        schedule.AddMinTime(m_services);
        schedule.ClampNightTime(m_services);
    }
    for (const MobileNotificationSchedule& schedule : schedules) {
        m_manager->AddNotificationToDeviceSchedule(schedule);
        core::GameLogger::debug(std::string(TAG) + "Notification registered: id " +
                                std::to_string(schedule.NotificationId) + " " + schedule.Type() + " " +
                                LocalDateTime(m_services, schedule.Timestamp));
    }
}

// Runs from the destructor as well, so it may come twice; the cleared flag, the null manager and
// the emptied list make the second run skip those steps. Afterwards planning returns at once for
// lack of a manager.
void MobileNotifications::Free() {
    if (m_token_subscribed && m_push != nullptr) {
        m_token_subscribed = false;
        m_push->SetTokenReceivedHandler(nullptr);
    }
    if (m_manager) {
        m_manager->Free();
        m_manager.reset();
    }
    for (const engine::Disposable& subscription : m_subscriptions) {
        subscription.Dispose();
    }
    m_subscriptions.clear();
    m_loaded.Dispose();
}

} // namespace mobile
