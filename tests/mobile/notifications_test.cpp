/*
 * Checks how local notifications are planned, posted and reported, and how the push token is
 * obtained and kept. Production code sees its surroundings through a NotificationServices record
 * whose callbacks read the fixture's fields at call time, so a test changes a field to change the
 * answer, even after the objects are built. Planning turns definitions into schedules, moves them
 * out of the night hours and posts them to a recording device. Received notifications and tokens
 * go out as requests to the scripted server, and the helpers pump those requests before reading
 * them back. The push tests extend the same fixture with a recording push SDK.
 */
#include "core/settings.h"
#include "engine/sdk/fake_push_messaging.h"
#include "engine/sdk/local_notifications.h"
#include "mobile/notifications/mobile_notifications.h"
#include "payment_fixture.h"
#include "player/user_register_data.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::json::Json;

// Three hours ahead of UTC, in seconds. Local midnight is therefore 10800 seconds before UTC
// midnight, which is why DAY subtracts it.
constexpr int32_t ZONE = 3 * 3600;
// Local midnight of a day after the fixture's now, in the fixed zone.
constexpr int64_t DAY = 1700438400 - ZONE;

// Seconds since the epoch for a local time counted from DAY. At(8, 0, 0, 1) is DAY + 86400 +
// 28800, eight in the morning of the following day.
constexpr int64_t At(int64_t hour, int64_t minute = 0, int64_t second = 0, int64_t day = 0) {
    return DAY + day * 86400 + hour * 3600 + minute * 60 + second;
}

// The notifications on the recording device, in a fixed time zone, their event log going to the scripted server.
class NotificationsTest : public mobile_test::PaymentFixture {
protected:
    NotificationsTest() {
        // The clock counts milliseconds while schedules use whole seconds.
        services.now = [this] { return clock_ptr->UtcNowMs() / 1000; };
        // Ignores the timestamp, so no daylight-saving change can shift an expected time.
        services.utc_offset_seconds = [](int64_t) { return ZONE; };
        // Returns the key and its parameters instead of a translation, so an expected text shows
        // which key was asked for.
        services.localize = [](const std::string& key, const std::vector<std::string>& parameters) {
            std::string text = "L(" + key;
            for (const std::string& parameter : parameters) {
                text += "," + parameter;
            }
            return text + ")";
        };
        services.has_key = [this](const std::string& key) { return key != missing_key; };
        services.has_player = [this] { return has_player; };
        services.notifications_on = [this] { return notifications_on; };
        services.settings = [this] { return &settings; };
        services.logs = [this] { return &server_logs; };
        services.is_loaded = [this] { return loaded; };
        // Keeps a single handler, and disposing the subscription empties the slot. Tests call the
        // slot to raise the event and check it for null to see that the subscription was dropped;
        // the focus and unfocus slots work the same way.
        services.subscribe_loaded = [this](std::function<void(bool)> handler) {
            on_loaded = std::move(handler);
            return engine::Disposable::Create([this] { on_loaded = nullptr; });
        };
        services.subscribe_focus = [this](std::function<void()> handler) {
            on_focus = std::move(handler);
            return engine::Disposable::Create([this] { on_focus = nullptr; });
        };
        services.subscribe_unfocus = [this](std::function<void()> handler) {
            on_unfocus = std::move(handler);
            return engine::Disposable::Create([this] { on_unfocus = nullptr; });
        };
    }

    // Runs the night check alone, on a schedule without data, and returns the timestamp it
    // rewrote. The window comes from the settings at the moment of the call.
    int64_t Clamped(int64_t timestamp) {
        mobile::MobileNotificationSchedule schedule(1000, timestamp, nullptr);
        schedule.ClampNightTime(services);
        return schedule.Timestamp;
    }
    // A definition of data at a fixed time.
    mobile::MobileNotification Definition(int id, int64_t time, int repeat_count = 0, int repeat_interval = 0) {
        // The factory keeps a pointer to the fixture and builds a new record on each call, so a
        // definition must not outlive the test that made it.
        return {id,
                [this, time](int data_id) {
                    auto record = std::make_shared<mobile::MobileNotificationDataBase>(services, data_id);
                    record->SetTime(time);
                    return record;
                },
                repeat_count, repeat_interval};
    }
    // Pumps first, because an event still waiting to be sent would be missing from the server's
    // entries. Returns the data of each "notif" event so far, not just those since the last call.
    std::vector<Json> NotifLogs() {
        Pump();
        std::vector<Json> found;
        for (const Json& entry : Entries("fllogs")) {
            if (entry.value("act", "") == "notif") {
                found.push_back(entry.value("data", Json()));
            }
        }
        return found;
    }

    core::Settings settings;
    mobile::NotificationServices services;
    engine::sdk::FakeLocalNotifications device;
    // The one key that has_key reports as absent, used to reach the fallback title.
    std::string missing_key;
    bool has_player = true;
    // An optional, so the callback can also express that the setting has no value.
    std::optional<bool> notifications_on = true;
    bool loaded = false;
    std::function<void(bool)> on_loaded;
    std::function<void()> on_focus;
    std::function<void()> on_unfocus;
};

TEST_F(NotificationsTest, NightTimesMoveToTheStartHourInTheLocalZone) {
    struct Case {
        const char* name;
        int start;
        int end;
        bool separate;
        int64_t time;
        int64_t expected;
    };
    // The start hour is inside the allowed window and the end hour is outside, so 08:59 stays and
    // 22:00 moves. Without spreading, minutes and seconds are dropped. The two spread rows fit 50
    // seconds after the start hour for each minute past the hour: 40 minutes give 2000 seconds, or
    // 08:33:20, and 30 minutes give 1500 seconds, or 22:25.
    const std::vector<Case> cases = {
        {"late evening to the next morning", 8, 22, false, At(23, 40), At(8, 0, 0, 1)},
        {"late evening, spread", 8, 22, true, At(23, 40), At(8, 33, 20, 1)},
        {"early morning to the same morning", 8, 22, false, At(3, 12, 30), At(8)},
        {"day stays", 8, 22, false, At(12, 0, 5), At(12, 0, 5)},
        {"end hour is out", 8, 22, false, At(22), At(8, 0, 0, 1)},
        {"start hour is in", 8, 22, false, At(8, 59), At(8, 59)},
        {"window over midnight: late stays", 22, 6, false, At(23), At(23)},
        {"window over midnight: early stays", 22, 6, false, At(5), At(5)},
        {"window over midnight: noon moves", 22, 6, false, At(12, 15), At(22)},
        {"window over midnight: noon, spread", 22, 6, true, At(12, 30), At(22, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A start greater than the end, such as 22 and 6, means a window that runs over midnight.
        // Then only the hours from 6 up to 22 are moved, to 22:00 of the same day.
        settings.NotifyStart = c.start;
        settings.NotifyEnd = c.end;
        settings.NotifyStartSeparate = c.separate;
        EXPECT_EQ(mobile::LocalDateTime(services, Clamped(c.time)), mobile::LocalDateTime(services, c.expected));
        EXPECT_EQ(Clamped(c.time), c.expected);
    }
}

TEST_F(NotificationsTest, DefinitionsGiveOneScheduleAPerRepetitionAndNoneWithoutATime) {
    // Two repetitions come on top of the first showing, which makes three schedules. Their ids are
    // the definition's id times 1000 plus the index, and the third falls two intervals of 3600
    // seconds after 12:00, at 14:00.
    const mobile::MobileNotification repeated = Definition(7, At(12), 2, 3600);
    const std::vector<mobile::MobileNotificationSchedule> schedules = repeated.GetSchedules();
    ASSERT_EQ(schedules.size(), 3U);
    EXPECT_EQ(repeated.GetIds(), (std::vector<int>{7000, 7001, 7002}));
    EXPECT_EQ(schedules[2].Timestamp, At(14));
    // A time of 0 means there is nothing to show, so even five repetitions give no schedule.
    EXPECT_TRUE(Definition(8, 0, 5, 60).GetSchedules().empty());
}

TEST_F(NotificationsTest, DataKindsNameTimeAndTexts) {
    const int64_t now = NOW;
    const mobile::MobileNotificationReturn one_day(services, 1, 1);
    const mobile::MobileNotificationReturn three_days(services, 1, 3);
    // The one-day kind is due an hour from now, while the three-day kind is due two full days from
    // now.
    EXPECT_EQ(one_day.Time(), now + 3600);
    EXPECT_EQ(three_days.Time(), now + 2 * 86400);
    EXPECT_EQ(three_days.Text(), "L(notification_return_desc_3)");
    EXPECT_EQ(three_days.Title(), "L(notification_return_title_1)");
    EXPECT_EQ(three_days.Channel(), "General");
    // The title is looked up on each call, so the existing record switches to the game's name as
    // soon as its key is missing.
    missing_key = "notification_return_title_1";
    EXPECT_EQ(three_days.Title(), "L(game_name)");
    const mobile::MobileNotificationTest test(services, 2);
    EXPECT_EQ(test.Time(), now + 10);
    EXPECT_EQ(test.BigIcon(), "test_big");
    EXPECT_EQ(test.SmallIcon(), "general_small");
    has_player = false;
    // Without a player the time is 0, the value that yields no schedules.
    EXPECT_EQ(mobile::MobileNotificationTest(services, 2).Time(), 0);
}

TEST_F(NotificationsTest, PlanningClearsThenPostsInTimeOrderAfterTheLeastTimeAndTheNightCheck) {
    mobile::MobileNotifications notifications(device, services);
    notifications.Init();
    EXPECT_EQ(device.calls, (std::vector<std::string>{"channel General 4"}));
    // Listed with the later one first, so the expected order of the posts shows that planning
    // sorts by time.
    notifications.AllNotifications() = {Definition(2, At(23, 40)), Definition(1, NOW + 60)};
    device.calls.clear();
    notifications.RegisterNotifications();
    // NOW + 60 is pushed to NOW + 600 (01:23:20 local), then to 08:00 of that day.
    const int64_t morning = NOW - (NOW + ZONE) % 86400 + 8 * 3600;
    // Old notifications are cancelled before the first post, so planning again replaces them
    // instead of adding to them. The channel is registered anew before each send.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"cancel all", "channel General 4",
                                                      "send 1000 General " + std::to_string(morning),
                                                      "channel General 4",
                                                      "send 2000 General " + std::to_string(At(8, 0, 0, 1))}));
    ASSERT_EQ(device.posted.size(), 2U);
    const engine::sdk::LocalNotification& posted = device.posted[0];
    EXPECT_EQ(posted.title, "L(notification_default_title_1)");
    EXPECT_EQ(posted.text, "L(notification_default_desc_1)");
    EXPECT_EQ(posted.small_icon, "general_small");
    EXPECT_EQ(posted.large_icon, "general");
    EXPECT_TRUE(posted.auto_cancel);
    // The intent carries the title's key and the kind of notification. It is compared after
    // parsing, so spacing in the stored text does not matter.
    EXPECT_EQ(engine::json::Parse(posted.intent_data),
              (Json{{"lang_key", "notification_default_title_1"}, {"type", "notification_default"}}));
    EXPECT_EQ(CountLogs("[MobileNotifications] Notification registered: id 2000 notification_default 2023-11-21 08:00:00"),
              1);

    notifications_on = false;
    device.calls.clear();
    notifications.RegisterNotifications();
    EXPECT_EQ(device.calls, (std::vector<std::string>{"cancel all"})) << "switched off: only cleared";
}

TEST_F(NotificationsTest, AndroidSkipsAPastSchedule) {
    mobile::MobileLocalNotificationsManagerAndroid manager(device, services);
    // The timestamp equals the current time, which already counts as past: a schedule has to lie
    // strictly later to be posted.
    manager.AddNotificationToDeviceSchedule(mobile::MobileNotificationSchedule(
        1000, NOW, std::make_shared<mobile::MobileNotificationDataBase>(services, 1)));
    EXPECT_TRUE(device.posted.empty());
}

TEST_F(NotificationsTest, FocusClearsOnlyOnceLoadedAndTheFirstLoadChecksTheLaunchOnce) {
    mobile::MobileNotifications notifications(device, services);
    // Stands for the notification that launched the application. It is reported with opened set to
    // true and with the fields of its intent merged into the event.
    device.launch_intent = engine::sdk::LocalNotification{
        1000, "T", "B", "", "", 0, true, R"({"lang_key":"k_title_1","type":"notification_return"})", "General"};
    notifications.Init();
    device.calls.clear();
    ASSERT_TRUE(on_focus && on_unfocus && on_loaded);
    on_focus();
    on_unfocus();
    EXPECT_TRUE(device.calls.empty()) << "nothing while loading";
    loaded = true;
    // The first load does three things: it clears the device, reports the launch notification and
    // disposes its own subscription, so neither can happen again through this event.
    on_loaded(true);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"cancel all"}));
    EXPECT_FALSE(on_loaded) << "the first load drops the subscription";
    const std::vector<Json> sent = NotifLogs();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0], (Json{{"notif_type", 1000}, {"channel_id", "General"}, {"opened", true},
                             {"lang_key", "k_title_1"}, {"type", "notification_return"}}));
    // After loading, losing focus plans again. The cancel is also the last recorded call, so
    // nothing was posted after it.
    on_unfocus();
    EXPECT_EQ(device.calls.back(), "cancel all") << "planning clears first";
    // Free has to detach both the device handler and the focus subscription, as either could
    // otherwise call into the object later.
    notifications.Free();
    EXPECT_FALSE(device.HasHandler());
    EXPECT_FALSE(on_focus);
}

TEST_F(NotificationsTest, ReceivedNotificationsReachTheServerAndAMalformedIntentOnlyLogs) {
    mobile::MobileNotifications notifications(device, services);
    notifications.Init();
    ASSERT_TRUE(device.HasHandler());
    // An empty intent is not an error: the event goes out with just the id, the channel and the
    // opened flag.
    device.Deliver({2001, "T", "B", "", "", 0, true, "", "General"});
    device.Deliver({2002, "T", "B", "", "", 0, true, "{not json", "General"});
    // Valid JSON but not an object, so it is treated like the unparsable text before it: one log
    // line and no event, even though the id is known.
    device.Deliver({2003, "T", "B", "", "", 0, true, "[1,2]", "General"});
    const std::vector<Json> sent = NotifLogs();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0], (Json{{"notif_type", 2001}, {"channel_id", "General"}, {"opened", false}}));
    EXPECT_EQ(CountLogs("[LocalNotifications] The notification's data is not a JSON object"), 2);
}

TEST_F(NotificationsTest, WindowsStoreManagerPostsOnlyThroughTheStoresAdapter) {
    struct Store : mobile::IWindowsStoreNotifications {
        void CancelAllLocalNotifications() override { calls.push_back("cancel all"); }
        void SendLocalNotification(const std::string& text, int64_t timestamp, int id) override {
            calls.push_back(text + " " + std::to_string(timestamp) + " " + std::to_string(id));
        }
        std::vector<std::string> calls;
    } store;
    bool adapter_is_store = false;
    // Returns null until the flag is set. The manager is built while the answer is null and still
    // reaches the store afterwards, so it has to ask on use instead of keeping the first answer.
    services.windows_store = [&]() -> mobile::IWindowsStoreNotifications* { return adapter_is_store ? &store : nullptr; };
    mobile::MobileLocalNotificationsManagerWNDS manager(services);
    const mobile::MobileNotificationSchedule schedule(3000, At(12),
                                                      std::make_shared<mobile::MobileNotificationDataBase>(services, 3));
    manager.CancelNotifications({});
    manager.AddNotificationToDeviceSchedule(schedule);
    EXPECT_TRUE(store.calls.empty());
    adapter_is_store = true;
    manager.CancelNotifications({});
    manager.AddNotificationToDeviceSchedule(schedule);
    // The store receives the description, the time and the id, without a title or channel. The two
    // calls made while the adapter was null are not made up for later.
    EXPECT_EQ(store.calls,
              (std::vector<std::string>{"cancel all", "L(notification_default_desc_1) " + std::to_string(At(12)) + " 3000"}));
}

// The push half on the recording push SDK: its start-up resolved unless a test rejects it, the token kept in the
// current player's registration record.
class PushNotificationsTest : public NotificationsTest {
protected:
    PushNotificationsTest() {
        // Decides at call time, so setting firebase_up before Init is enough to choose between a
        // resolved and a rejected start-up.
        services.firebase_init = [this] {
            return firebase_up ? engine::Promise<void>::Resolved()
                               : engine::Promise<void>::Rejected(engine::Error("GameFirebase", "no SDK"));
        };
        // Null stands for having no current player, in which case there is no record to keep a
        // token in.
        services.register_data = [this]() -> player::UserRegisterData* {
            return has_player ? &current->RegisterData() : nullptr;
        };
    }
    // The token values the registration requests carried.
    std::vector<std::string> SentTokens() {
        Pump();
        std::vector<std::string> tokens;
        for (const Json& entry : Entries()) {
            if (const Json* token = engine::json::Find(entry, "fcm_token")) {
                tokens.push_back(token->get<std::string>());
            }
        }
        return tokens;
    }

    engine::sdk::FakePushMessaging push;
    bool firebase_up = true;
};

TEST_F(PushNotificationsTest, FirstStartAsksPermissionAndTokenAndLaterStartsResendOnlyTheToken) {
    push.token = "device-token-0001";
    mobile::MobileNotifications notifications(device, services, &push);
    notifications.Init();
    // The handler is attached before permission and token are requested, so a token the SDK issues
    // by itself during start-up is not missed.
    EXPECT_EQ(push.Calls(), (std::vector<std::string>{"token handler", "permission", "token"}));
    EXPECT_EQ(current->RegisterData().FirebaseCloudMessagingToken(), "device-token-0001");
    EXPECT_EQ(CountLogs("[MobileNotifications] Firebase Messaging Initialized"), 1);
    EXPECT_EQ(CountLogs("[MobileNotifications] RequestPermissionAsync completed"), 1);

    push.token = "device-token-0002";
    ASSERT_TRUE(push.IssueToken(push.token)) << "the SDK's own tokens are kept too";
    notifications.ResendFirebaseToken();
    EXPECT_EQ(push.Calls().back(), "token");
    EXPECT_EQ(CountLogs("[MobileNotifications] Firebase Messaging Initialized Only Token"), 1);
    // Counts the token from Init, the one the SDK issued and the one from the resend. The last two
    // are the same value, which is why the server sees only two tokens.
    EXPECT_EQ(CountLogs("[MobileNotifications] Received Registration Token"), 3);
    EXPECT_EQ(SentTokens(), (std::vector<std::string>{"device-token-0001", "device-token-0002"}))
        << "the server learns a token only when it changed";
    EXPECT_FALSE(AnyLogContains("device-token-000")) << "the token's value never reaches the log";

    notifications.Free();
    EXPECT_EQ(push.Calls().back(), "token handler removed");
    EXPECT_FALSE(push.HasTokenHandler());
}

TEST_F(PushNotificationsTest, NoTokenIsKeptWithoutTheSdkAPlayerOrACompletedTask) {
    struct Case {
        const char* name;
        bool firebase_up;
        bool has_player;
        std::string token;
        engine::sdk::PushTaskState token_state;
        std::vector<std::string> calls;
        const char* log;
    };
    using TaskState = engine::sdk::PushTaskState;
    // The calls column lists what Init alone must have asked of the SDK. A missing player or an
    // empty token does not stop the requests; the answer still arrives and is logged, but is not
    // kept.
    const std::vector<Case> cases = {
        {"push SDK unavailable", false, true, "t-1", TaskState::Completed, {}, nullptr},
        {"no player", true, false, "t-2", TaskState::Completed, {"token handler", "permission", "token"},
         "[MobileNotifications] Received Registration Token"},
        {"empty token", true, true, "", TaskState::Completed, {"token handler", "permission", "token"},
         "[MobileNotifications] Received Registration Token"},
        {"token request failed", true, true, "t-3", TaskState::Faulted, {"token handler", "permission", "token"},
         "[MobileNotifications] GetTokenAsync encounted an error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the notifications, so it is destroyed after them and can still take the
        // removal of their token handler.
        engine::sdk::FakePushMessaging sdk;
        sdk.token = c.token;
        sdk.token_answer.state = c.token_state;
        firebase_up = c.firebase_up;
        has_player = c.has_player;
        // Needed so that a line logged by an earlier case cannot satisfy this one.
        logs.clear();
        mobile::MobileNotifications notifications(device, services, &sdk);
        notifications.Init();
        notifications.ResendFirebaseToken();
        if (c.firebase_up) {
            EXPECT_EQ(sdk.Calls().back(), "token") << "a later start asks again";
            // The last call belongs to ResendFirebaseToken, so it is cut off before the rest is
            // compared with the calls made by Init.
            EXPECT_EQ(std::vector<std::string>(sdk.Calls().begin(), sdk.Calls().end() - 1), c.calls);
        } else {
            EXPECT_TRUE(sdk.Calls().empty());
        }
        EXPECT_EQ(current->RegisterData().FirebaseCloudMessagingToken(), "");
        if (c.log != nullptr) {
            EXPECT_TRUE(AnyLogContains(c.log));
        }
    }
    // Covers all the cases at once: none of them may have sent a token.
    EXPECT_TRUE(SentTokens().empty());
}

TEST_F(PushNotificationsTest, AnswersArrivingAfterTheNotificationsAreGoneAreDropped) {
    // The SDK keeps its answers back, so both requests are still open when the notifications are
    // destroyed at the end of the inner scope.
    push.HoldCalls(true);
    {
        mobile::MobileNotifications notifications(device, services, &push);
        notifications.Init();
    }
    // Destruction alone removes the handler; Free was not called here.
    EXPECT_FALSE(push.HasTokenHandler());
    EXPECT_TRUE(push.CompletePermission({}));
    // Returning true shows that the request was still waiting, so its callback does run after the
    // object is gone and must notice that before storing or logging anything.
    EXPECT_TRUE(push.CompleteToken({}, "late-token"));
    EXPECT_EQ(current->RegisterData().FirebaseCloudMessagingToken(), "");
    EXPECT_FALSE(AnyLogContains("Received Registration Token"));
}

TEST_F(PushNotificationsTest, TaskOutcomesAreLoggedWithTheSdksErrorCodes) {
    using TaskState = engine::sdk::PushTaskState;
    struct Case {
        engine::sdk::PushTask task;
        bool completed;
        std::vector<std::string> lines;
    };
    // Only a completed task returns true. A faulted one logs a general line and then one per
    // error, with the code in front when there is one ("Error.5: quota") and the bare message when
    // there is none.
    const std::vector<Case> cases = {
        {{TaskState::Completed, {}}, true, {"[MobileNotifications] Op completed"}},
        {{TaskState::Canceled, {}}, false, {"[MobileNotifications] Op canceled."}},
        {{TaskState::Faulted, {{5, "quota"}, {std::nullopt, "socket closed"}}},
         false,
         {"[MobileNotifications] Op encounted an error.", "[MobileNotifications] Error.5: quota",
          "[MobileNotifications] socket closed"}},
    };
    for (const Case& c : cases) {
        logs.clear();
        EXPECT_EQ(mobile::MobileNotifications::LogTaskCompletion(c.task, "Op"), c.completed);
        std::vector<std::string> lines;
        for (const LogEntry& entry : logs) {
            lines.push_back(entry.message);
        }
        // Compares the whole log, so an additional line fails the test too.
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(PushNotificationsTest, ReceivedPushMessagesReachTheServersEventLog) {
    mobile::MobileNotifications notifications(device, services, &push);
    engine::sdk::PushMessage full;
    full.notification = engine::sdk::PushNotificationPart{"Hello", "Come back", "General"};
    full.opened = true;
    full.from = "sender-1";
    full.link = "https://example.invalid/x";
    full.data = {{"campaign", "c7"}, {"kind", "gift"}};
    // Called directly and without Init, so reporting a message does not depend on the push
    // start-up.
    notifications.OnMessageReceived(full);
    notifications.OnMessageReceived(engine::sdk::PushMessage{});
    const std::vector<Json> sent = NotifLogs();
    ASSERT_EQ(sent.size(), 2U);
    // The entries of data stand beside the fixed fields in the event, not in a nested object.
    EXPECT_EQ(sent[0].dump(), (Json{{"title", "Hello"}, {"body", "Come back"}, {"channel_id", "General"}, {"opened", true},
                                    {"from", "sender-1"}, {"link", "https://example.invalid/x"}, {"campaign", "c7"},
                                    {"kind", "gift"}})
                                  .dump());
    // Parts the message does not have are left out instead of being sent empty; only the opened
    // flag is always present.
    EXPECT_EQ(sent[1], (Json{{"opened", false}}));
    EXPECT_TRUE(AnyLogContains("[MobileNotifications] android channel_id: General"));
    EXPECT_TRUE(AnyLogContains("  campaign: c7"));
}

} // namespace
