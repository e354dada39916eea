/*
 * Decides whether a URL may be used by cutting it down to its host. IsAllowed checks the
 * characters, the scheme and the authority in turn, and refuses at the first failure. For plain
 * http the host must also pass IsLoopbackHost, which compares text and resolves no names.
 */
#include "network/server_address.h"

#include <cctype>
#include <string>

namespace network {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool IsIpv4InLoopbackRange(std::string_view host) {
    int parts = 0;
    std::size_t start = 0;
    int first = -1;
    // The <= lets a trailing dot be noticed: "127.0.0.1." leaves start equal to the size, and the
    // empty last part is refused.
    while (start <= host.size()) {
        std::size_t dot = host.find('.', start);
        std::string_view part =
            host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty() || part.size() > 3) {
            return false;
        }
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') {
                return false;
            }
            value = value * 10 + (c - '0');
        }
        if (value > 255) {
            return false;
        }
        if (parts == 0) {
            first = value;
        }
        ++parts;
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    // All four parts must be written out, so "127.1" is refused.
    return parts == 4 && first == 127;
}

} // namespace

bool ServerAddress::IsLoopbackHost(std::string_view host) {
    const std::string lower = Lower(host);
    return lower == "localhost" || lower == "[::1]" || IsIpv4InLoopbackRange(lower);
}

bool ServerAddress::IsAllowed(std::string_view url) {
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) {
            return false;
        }
    }
    const std::string lower = Lower(url);
    bool secure = false;
    std::size_t rest = 0;
    if (lower.rfind("https://", 0) == 0) {
        secure = true;
        rest = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        rest = 7;
    } else {
        return false;
    }
    const std::size_t end = lower.find_first_of("/?#", rest);
    const std::string authority = lower.substr(rest, end == std::string::npos ? std::string::npos : end - rest);
    // In "user:word@host" the host follows the '@', while the colon split below would return
    // "user". Some URL parsers also treat a backslash as a slash.
    if (authority.empty() || authority.find('@') != std::string::npos || authority.find('\\') != std::string::npos) {
        return false;
    }
    std::string host = authority;
    // An IPv6 host contains colons itself, so it is cut at ']': "[::1]:8080" gives "[::1]", with
    // the brackets IsLoopbackHost expects.
    if (host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string::npos) {
            return false;
        }
        const std::string after = host.substr(close + 1);
        if (!after.empty() && after.front() != ':') {
            return false;
        }
        host = host.substr(0, close + 1);
    } else if (const std::size_t colon = host.find(':'); colon != std::string::npos) {
        host = host.substr(0, colon);
    }
    if (host.empty()) {
        return false;
    }
    return secure || IsLoopbackHost(host);
}

} // namespace network
