/*
 * Works out when local notifications fire and what they say. A data object fixes its texts and
 * base time when it is built; GetSchedules turns it into one entry per repeat, and each entry's
 * time can then be raised to the minimum delay or moved into the allowed hours. Times are UTC
 * seconds, shifted to local time only for the hour checks and for printing. Services that aren't
 * set fall back to neutral values: time 0, offset 0, the key as text, default settings.
 */
#include "mobile/notifications/mobile_notification.h"

#include "core/settings.h"

#include <chrono>
#include <cstdio>

namespace mobile {

namespace {

int64_t Now(const NotificationServices& services) {
    return services.now ? services.now() : 0;
}

int64_t Offset(const NotificationServices& services, int64_t utc_seconds) {
    return services.utc_offset_seconds ? services.utc_offset_seconds(utc_seconds) : 0;
}

// Keeps the result in 0..divisor-1 for a positive divisor, where % alone would go negative: -3600
// over 86400 gives 82800, which is 23:00 of the previous day.
int64_t FloorMod(int64_t value, int64_t divisor) {
    const int64_t rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

std::string Localize(const NotificationServices& services, const std::string& key,
                     const std::vector<std::string>& parameters = {}) {
    return services.localize ? services.localize(key, parameters) : key;
}

const core::Settings& Window(const NotificationServices& services) {
    static const core::Settings defaults;
    const core::Settings* settings = services.settings ? services.settings() : nullptr;
    return settings != nullptr ? *settings : defaults;
}

} // namespace

MobileNotificationDataBase::MobileNotificationDataBase(const NotificationServices& services, int id)
    : m_services(services), m_id(id) {}

std::string MobileNotificationDataBase::Title() const {
    const std::string key = Key();
    if (m_services.has_key && m_services.has_key(key)) {
        std::string text = Localize(m_services, key);
        // An empty translation counts as missing, so the title falls back to the game's name.
        if (!text.empty()) {
            return text;
        }
    }
    return Localize(m_services, "game_name");
}

std::string MobileNotificationDataBase::Text() const {
    return Localize(m_services, Name() + "_desc_1");
}

MobileNotificationReturn::MobileNotificationReturn(const NotificationServices& services, int id, int days)
    : MobileNotificationDataBase(services, id), m_days(days) {
    m_name = "notification_return";
    const int64_t now = Now(services);
    // Day 1 means an hour from now; later days count whole days from now, less one, so 3 gives now
    // + 172800.
    m_time = days == 1 ? now + 3600 : now + static_cast<int64_t>(days - 1) * 86400;
}

std::string MobileNotificationReturn::Text() const {
    return Localize(m_services, Name() + "_desc_" + std::to_string(m_days));
}

MobileNotificationTest::MobileNotificationTest(const NotificationServices& services, int id)
    : MobileNotificationDataBase(services, id) {
    m_name = "notification_test";
    m_big_icon = "test_big";
    // Without a player the time is 0, which GetSchedules takes as "nothing to schedule".
    m_time = services.has_player && services.has_player() ? Now(services) + 10 : 0;
}

void MobileNotificationSchedule::AddMinTime(const NotificationServices& services) {
    const int64_t earliest = Now(services) + Window(services).NotifyMinSeconds;
    if (Timestamp < earliest) {
        Timestamp = earliest;
    }
}

// Hours run from start inclusive to end exclusive and may wrap midnight: 22 to 6 allows 23 and 3.
// Equal values allow no hour. A time outside moves forward to the next start hour: with start 9,
// 23:40:15 gains 10 hours and, without the separate setting, is cut to 09:00:00 the next day.
void MobileNotificationSchedule::ClampNightTime(const NotificationServices& services) {
    const int64_t offset = Offset(services, Timestamp);
    int64_t local = Timestamp + offset;
    const int64_t s = Window(services).NotifyStart;
    const int64_t e = Window(services).NotifyEnd;
    const int64_t h = FloorMod(local, 86400) / 3600;
    const bool allowed = (s <= e && s <= h && h < e) || (e < s && (h >= s || h < e));
    if (allowed) {
        return;
    }
    local += (s >= h ? s - h : s - h + 24) * 3600;
    const int64_t minute = FloorMod(local, 3600) / 60;
    const int64_t second = FloorMod(local, 60);
    if (Window(services).NotifyStartSeparate) {
        // A sixth of the minutes goes: the notifications spread over the first part of the start hour.
        local -= minute * 10;
    } else {
        local -= minute * 60 + second;
    }
    Timestamp = local - offset;
}

// Builds the data anew on each call, so times follow the current clock. A repeat count of 2 gives
// three entries sharing one data object, with consecutive ids; the count must stay below
// ID_MULTIPLIER, or the ids run into those of the next Id.
std::vector<MobileNotificationSchedule> MobileNotification::GetSchedules() const {
    std::vector<MobileNotificationSchedule> schedules;
    if (!DataConstructor) {
        return schedules;
    }
    std::shared_ptr<const MobileNotificationDataBase> data = DataConstructor(Id);
    if (data == nullptr || data->Time() == 0) {
        return schedules;
    }
    for (int r = 0; r <= RepeatCount; ++r) {
        schedules.emplace_back(Id * ID_MULTIPLIER + r, data->Time() + static_cast<int64_t>(r) * RepeatInterval, data);
    }
    return schedules;
}

// Goes through GetSchedules, so a notification whose time is 0 now has no ids either.
std::vector<int> MobileNotification::GetIds() const {
    std::vector<int> ids;
    for (const MobileNotificationSchedule& schedule : GetSchedules()) {
        ids.push_back(schedule.NotificationId);
    }
    return ids;
}

std::string LocalDateTime(const NotificationServices& services, int64_t utc_seconds) {
    using namespace std::chrono;
    const int64_t local = utc_seconds + Offset(services, utc_seconds);
    const int64_t rest = FloorMod(local, 86400);
    // Taking the rest off first makes the division exact, also before 1970. Local second 93600
    // leaves rest 7200 and day 1: 1970-01-02 02:00:00.
    const year_month_day date{sys_days{days{(local - rest) / 86400}}};
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(rest / 3600), static_cast<long long>(rest % 3600 / 60),
                  static_cast<long long>(rest % 60));
    return text;
}

} // namespace mobile
