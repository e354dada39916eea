#pragma once

#include "network/web_socket_settings.h"

namespace game {

// The player's push connections.
class IPushChannels {
public:
    virtual ~IPushChannels() = default;
    // Takes the web-socket settings once; later calls are ignored until Dispose.
    virtual void Init(const network::WebSocketSettings& settings) = 0;
    virtual void SetPingInterval(int seconds) = 0;
    // Closes the connections and allows Init again.
    virtual void Dispose() = 0;
};

} // namespace game
