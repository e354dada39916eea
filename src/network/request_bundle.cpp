/*
 * Recovers the unescaped "rnd" value from the built URL by scanning its query pairs left to right.
 */
#include "network/request_bundle.h"

#include "network/url_escape.h"

#include <string_view>

namespace network {

std::string RequestBundle::GetRnd() const {
    const std::size_t question = Uri.find('?');
    if (question == std::string::npos) {
        return {};
    }
    std::string_view query = std::string_view(Uri).substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // Matches only at the pair's start, so "xrnd=5" is passed over.
        if (pair.rfind("rnd=", 0) == 0) {
            return UnescapeDataString(pair.substr(4));
        }
        // On the last pair, npos + 1 would wrap to 0, remove nothing and loop forever.
        if (amp == std::string_view::npos) {
            break;
        }
        query.remove_prefix(amp + 1);
    }
    return {};
}

} // namespace network
