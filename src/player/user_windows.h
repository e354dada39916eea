#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace player {

class PlayerContext;

// When a window of a given type and id was last opened (server seconds), for windows shown at most once per period.
// No answer key fills it; callers supply the data.
class UserWindows {
public:
    // Window type -> (id, time of the last opening).
    using Data = std::map<std::string, std::pair<int32_t, int64_t>, std::less<>>;

    explicit UserWindows(const PlayerContext& context) : m_context(context) {}

    // Replaces the data when given.
    void Update(const std::optional<Data>& data);
    // The stored time when the type's entry has that id; else 0.
    int64_t GetTimeWindowOppened(const std::string& type, int32_t id) const;
    // max(0, now - GetTimeWindowOppened(type, id)).
    int64_t GetTimeSinceLastOpen(const std::string& type, int32_t id) const;

private:
    const PlayerContext& m_context;
    std::optional<Data> m_data;
};

} // namespace player
