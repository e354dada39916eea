#include "engine/sdk/local_notifications.h"

namespace engine::sdk {

void FakeLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    calls.push_back("channel " + channel.id + " " + std::to_string(static_cast<int>(channel.importance)));
}

void FakeLocalNotifications::SendNotification(const LocalNotification& notification, const std::string& channel_id) {
    calls.push_back("send " + std::to_string(notification.id) + " " + channel_id + " " +
                    std::to_string(notification.fire_time));
    posted.push_back(notification);
}

void FakeLocalNotifications::CancelNotification(int id) {
    calls.push_back("cancel " + std::to_string(id));
}

void FakeLocalNotifications::CancelAllNotifications() {
    calls.push_back("cancel all");
}

bool FakeLocalNotifications::Deliver(const LocalNotification& notification) {
    if (!m_received) {
        return false;
    }
    m_received(notification);
    return true;
}

} // namespace engine::sdk
