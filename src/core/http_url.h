#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// Absolute http and https addresses in one normal form, so that spellings of one address compare
// equal: scheme and host in lower case, no default port, "/" for an empty path, dot segments
// removed, "\" read as "/" in the path, every character that may not stand in an address
// percent-encoded (a blank as "%20", other bytes in upper-case hex), escapes of unreserved
// characters decoded and the other escapes in upper-case hex.
class HttpUrl {
public:
    // Null for anything but a well-formed absolute http(s) address; surrounding blanks are
    // ignored, control characters inside are refused.
    static std::optional<std::string> Normalize(std::string_view text);
};

} // namespace core
