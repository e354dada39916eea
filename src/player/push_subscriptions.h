#pragma once

#include "network/ordered_map.h"
#include "network/server_socket_channel.h"

namespace player {

// The current player's push-channel subscriptions (user socket channels), which the answer application holds back
// while it applies an answer.
class IPushSubscriptions {
public:
    virtual ~IPushSubscriptions() = default;

    virtual void StartDelaySubscribing() = 0;
    // Subscribes every channel collected meanwhile at once.
    virtual void StopDelaySubscribing() = 0;
    // The channels of a player record's "channels", in the server's order.
    virtual void Subscribe(const network::OrderedMap<network::ServerSocketChannel>& channels) = 0;
};

} // namespace player
