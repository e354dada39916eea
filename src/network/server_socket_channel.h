#pragma once

#include "engine/json_fields.h"

#include <optional>
#include <string>

namespace network {

// One push channel of the player record's "channels": its name, the push server it lives on and the pool that
// groups it with others on one web socket.
struct ServerSocketChannel {
    // Sent to the push server as it stands (only names safe in an address and a command line are subscribed).
    std::optional<std::string> Name;
    // The push server's id; only the TCP channel reads it.
    std::optional<std::string> ServerId;
    std::optional<std::string> Pool;

    bool operator==(const ServerSocketChannel&) const = default;

    static const engine::json::Fields<ServerSocketChannel>& JsonFields();
};

} // namespace network
