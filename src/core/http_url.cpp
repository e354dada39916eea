/*
 * Rewrites an absolute http or https URL into one normal spelling, or gives nothing when it cannot
 * be accepted. Normalize cuts the text from the outside in: scheme, authority, fragment, query,
 * and what is left is the path. Each piece is checked or escaped by the helpers above it and then
 * joined again. The cuts must keep this order, since a delimiter only has its meaning within the
 * piece it belongs to.
 */
#include "core/http_url.h"

#include <cctype>
#include <string>
#include <vector>

namespace core {

namespace {

// The two differ only in the question mark, which would start a query if it stood bare in a path.
// Fragments are encoded by the Query rules.
enum class Part { Path, Query };

// Takes an unsigned char because std::isalnum is undefined for negative values, which a plain char
// above 0x7F can have.
bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool IsSubDelim(unsigned char c) {
    return c == '!' || c == '$' || c == '&' || c == '\'' || c == '(' || c == ')' || c == '*' || c == '+' || c == ',' ||
           c == ';' || c == '=';
}

bool Allowed(unsigned char c, Part part) {
    if (IsUnreserved(c) || IsSubDelim(c) || c == ':' || c == '@' || c == '/') {
        return true;
    }
    return part == Part::Query && c == '?';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Writes upper-case digits, so a slash (0x2F) becomes "%2F" and equal bytes always get the same
// spelling.
void AppendEscaped(std::string& out, unsigned char c) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    out += '%';
    out += HEX[c >> 4];
    out += HEX[c & 0x0F];
}

// Existing escapes are normalised, not escaped twice: "%7e" becomes "~", "%2f" becomes "%2F" and
// stays escaped because a bare slash would split the path, and the lone percent sign in "100%"
// becomes "%25". Encoding the result again changes nothing.
std::string Encode(std::string_view text, Part part) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            // The length test makes sure both digits exist, so "%4" at the end of the text counts
            // as a lone percent sign.
            const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
            const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
            if (high >= 0 && low >= 0) {
                const auto decoded = static_cast<unsigned char>(high * 16 + low);
                if (IsUnreserved(decoded)) {
                    out += static_cast<char>(decoded);
                } else {
                    AppendEscaped(out, decoded);
                }
                // Skips the two digits; the loop's own step skips the percent sign.
                i += 2;
                continue;
            }
            AppendEscaped(out, c);
            continue;
        }
        if (Allowed(c, part)) {
            out += static_cast<char>(c);
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

// RFC 3986 section 5.2.4, on a path that starts with "/".
std::string RemoveDotSegments(const std::string& path) {
    std::vector<std::string> segments;
    size_t start = 1;
    bool trailing_slash = false;
    // The bound includes the size itself, so a path ending in a slash yields one last empty
    // segment: "/a/" gives "a" and "", which join to "/a/" again. Empty segments in the middle are
    // kept too.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string segment = path.substr(start, end - start);
        const bool last = end == path.size();
        if (segment == ".") {
            trailing_slash = last;
        } else if (segment == "..") {
            // A ".." at the root has nothing to remove and is dropped, so "/../a" becomes "/a".
            if (!segments.empty()) {
                segments.pop_back();
            }
            // A final dot segment names a folder, so the slash is kept: "/a/b/.." becomes "/a/".
            trailing_slash = last;
        } else {
            segments.push_back(std::move(segment));
            trailing_slash = false;
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& segment : segments) {
        out += '/';
        out += segment;
    }
    if (out.empty() || trailing_slash) {
        out += '/';
    }
    return out;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Checks the characters only. In brackets it takes hex digits, colons and full stops, without
// testing that they form a real address. Elsewhere a percent sign fails, so escaped host names are
// refused.
bool ValidHost(std::string_view host) {
    if (host.empty()) {
        return false;
    }
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') {
            return false;
        }
        for (char c : host.substr(1, host.size() - 2)) {
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') {
                return false;
            }
        }
        return true;
    }
    for (char c : host) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_') {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::string> HttpUrl::Normalize(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    // Runs after trimming, so a line break at either end is accepted while one inside the text
    // rejects the URL.
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            return std::nullopt;
        }
    }
    const size_t scheme_end = text.find("://");
    if (scheme_end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string scheme = Lower(text.substr(0, scheme_end));
    if (scheme != "http" && scheme != "https") {
        return std::nullopt;
    }
    std::string_view rest = text.substr(scheme_end + 3);
    // A backslash ends the authority just like a slash, matching the path step below that turns
    // backslashes into slashes.
    const size_t authority_end = rest.find_first_of("/\\?#");
    std::string_view authority = rest.substr(0, authority_end);
    rest = authority_end == std::string_view::npos ? std::string_view() : rest.substr(authority_end);

    std::string userinfo;
    // The last at sign separates the user info, so any earlier one belongs to it and the host is
    // what follows.
    const size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        userinfo = Encode(authority.substr(0, at), Part::Path) + "@";
        authority = authority.substr(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    const size_t colon = authority.rfind(':');
    // A colon with a bracket after it is part of an IPv6 address: "[::1]" has no port, while
    // "[::1]:8080" splits at its last colon.
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (!ValidHost(host)) {
        return std::nullopt;
    }
    for (char c : port) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
    }
    // The length is tested first, so std::stoi never sees a number too large for it. Leading zeros
    // count toward the five digits.
    if (port.size() > 5 || (!port.empty() && std::stoi(std::string(port)) > 65535)) {
        return std::nullopt;
    }
    // Must come before the default-port test: "0080" becomes "80" and is then left out for http.
    // One digit always stays, so "00" becomes "0".
    while (port.size() > 1 && port.front() == '0') {
        port.remove_prefix(1);
    }
    const bool default_port = (scheme == "http" && port == "80") || (scheme == "https" && port == "443");

    std::string_view fragment;
    // The fragment is cut before the query is looked for, because a question mark after the hash
    // belongs to the fragment.
    const size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        fragment = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    std::string_view query;
    const size_t question = rest.find('?');
    // Remembered apart from the text, so that "/a?" keeps its question mark and stays different
    // from "/a".
    const bool has_query = question != std::string_view::npos;
    if (has_query) {
        query = rest.substr(question + 1);
        rest = rest.substr(0, question);
    }
    std::string path(rest);
    // The query is already split off, so its backslashes are not turned into slashes; Encode
    // writes them as "%5C".
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (path.empty()) {
        path = "/";
    }

    // Only the scheme and host are lower-cased; case can matter in the user info, path and query.
    std::string out = scheme + "://" + userinfo + Lower(host);
    if (!port.empty() && !default_port) {
        out += ':';
        out += port;
    }
    // Encoding comes first because it decodes "%2e" to a full stop: "/a/%2E%2e/b" becomes
    // "/a/../b" and then "/b". In the other order the escaped dot segments would survive.
    out += RemoveDotSegments(Encode(path, Part::Path));
    if (has_query) {
        out += '?';
        out += Encode(query, Part::Query);
    }
    if (hash != std::string_view::npos) {
        out += '#';
        out += Encode(fragment, Part::Query);
    }
    return out;
}

} // namespace core
