#pragma once

#include <string_view>

namespace network {

// Which addresses the server may send the client to (entry points, the crash-log address): https anywhere,
// plain http only to this machine (127.0.0.0/8, "localhost", [::1]). Addresses with user info, blanks or
// control characters are refused.
class ServerAddress {
public:
    ServerAddress() = delete;

    static bool IsAllowed(std::string_view url);
    static bool IsLoopbackHost(std::string_view host);
};

} // namespace network
