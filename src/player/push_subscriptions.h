#pragma once

#include "engine/json.h"

#include <map>
#include <string>

namespace player {

// The current player's push-channel subscriptions (user socket channels), which the answer application holds back
// while it applies an answer.
class IPushSubscriptions {
public:
    virtual ~IPushSubscriptions() = default;

    virtual void StartDelaySubscribing() = 0;
    // Subscribes every channel collected meanwhile at once.
    virtual void StopDelaySubscribing() = 0;
    // The channels named by the server ("channels": name -> channel record).
    virtual void Subscribe(const std::map<std::string, engine::json::Json>& channels) = 0;
};

} // namespace player
