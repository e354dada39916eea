#pragma once

#include "network/portrait_progress.h"

#include <cstdint>
#include <map>
#include <optional>

namespace player {

// The unlock progress of the current player's avatars and frames; entries are added or updated, never removed.
class UserPortraits {
public:
    // A new id is stored as it came; a known one takes only the counts present. None changes nothing.
    void Update(const std::optional<std::map<int32_t, network::Portrait>>& data);
    // None for an item the server never reported.
    const network::Portrait* GetPortraitById(int32_t id) const;

    const std::map<int32_t, network::Portrait>& Portraits() const { return m_portraits; }

private:
    std::map<int32_t, network::Portrait> m_portraits;
};

} // namespace player
