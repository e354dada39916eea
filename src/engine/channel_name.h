#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr std::size_t MAX_CHANNEL_NAME_LENGTH = 128;

// A push channel name travels unescaped in a web-socket address and as a word of a line protocol: only letters,
// digits and "_:.-" are safe in both, 1 to MAX_CHANNEL_NAME_LENGTH of them.
constexpr bool IsSafeChannelName(std::string_view name) {
    if (name.empty() || name.size() > MAX_CHANNEL_NAME_LENGTH) {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == ':' || c == '.' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

} // namespace engine
