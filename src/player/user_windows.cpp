/*
 * Keeps the last opening time of windows and tells how long ago it was.
 */
#include "player/user_windows.h"

#include "player/player_context.h"

#include <algorithm>

namespace player {

void UserWindows::Update(const std::optional<Data>& data) {
    // An absent value keeps the earlier data.
    if (data) {
        m_data = data;
    }
}

int64_t UserWindows::GetTimeWindowOppened(const std::string& type, int32_t id) const {
    if (!m_data) {
        return 0;
    }
    auto it = m_data->find(type);
    // Each type holds one id, so asking for another gives 0.
    return it != m_data->end() && it->second.first == id ? it->second.second : 0;
}

int64_t UserWindows::GetTimeSinceLastOpen(const std::string& type, int32_t id) const {
    return std::max<int64_t>(0, m_context.Now() - GetTimeWindowOppened(type, id));
}

} // namespace player
