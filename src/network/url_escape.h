#pragma once

#include <string>
#include <string_view>

namespace network {

// Percent-encoding of query values: everything outside letters, digits, "-", "_", ".", "~" is written as its UTF-8
// bytes in upper-case hex ("!", "*", "'", "(" and ")" included).
std::string EscapeDataString(std::string_view value);
// The reverse; a malformed escape is kept as it stands.
std::string UnescapeDataString(std::string_view value);

} // namespace network
