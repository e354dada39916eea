#pragma once

#include <cstdint>
#include <string>

namespace network {

// One push server: its id (the "db" of a channel) and address.
struct UserSocketSettings {
    std::string Id;
    std::string Host;
    int32_t Port = 0;

    // "{id} | {host}:{port}".
    std::string ToString() const { return Id + " | " + Host + ":" + std::to_string(Port); }
    bool operator==(const UserSocketSettings&) const = default;
};

} // namespace network
