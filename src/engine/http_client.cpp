/*
 * Gives result kinds a printable name and looks up response headers without regard to case.
 */
#include "engine/http_client.h"

#include <algorithm>
#include <cctype>

namespace engine {

const char* HttpResultKindName(HttpResultKind kind) {
    switch (kind) {
    case HttpResultKind::Success:
        return "Success";
    case HttpResultKind::ProtocolError:
        return "ProtocolError";
    case HttpResultKind::ConnectionError:
        return "ConnectionError";
    case HttpResultKind::Timeout:
        return "Timeout";
    case HttpResultKind::TlsError:
        return "TlsError";
    case HttpResultKind::TooLarge:
        return "TooLarge";
    case HttpResultKind::Cancelled:
        return "Cancelled";
    case HttpResultKind::InvalidRequest:
        return "InvalidRequest";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string HttpResponse::Header(std::string_view name) const {
    auto same = [](std::string_view a, std::string_view b) {
        // The size test must come first, since std::equal reads as many characters from b as a
        // holds. The unsigned char casts keep bytes above 0x7f from reaching std::tolower as
        // negative values, which is undefined.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (const auto& [key, value] : headers) {
        if (same(key, name)) {
            return value;
        }
    }
    return {};
}

} // namespace engine
