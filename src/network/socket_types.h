#pragma once

namespace network {

// The transport of the push channels: a TCP text protocol (SocketController) or web-socket pools
// (WebSocketController).
enum class SocketTypes { Redis = 1, Nchan = 2 };

} // namespace network
