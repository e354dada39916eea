#pragma once

#include "network/web_socket_settings.h"

namespace player {

// The player's push connections as the start-up and the reload drive them.
class IPushChannels {
public:
    virtual ~IPushChannels() = default;
    // Takes the web-socket settings once; later calls are ignored until Dispose.
    virtual void Init(const network::WebSocketSettings& settings) = 0;
    // The server's "ping_int" (never 0).
    virtual void SetPingInterval(int seconds) = 0;
    // Closes the connections and allows Init again.
    virtual void Dispose() = 0;
};

} // namespace player
