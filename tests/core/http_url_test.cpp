/*
 * Pins down what core::HttpUrl::Normalize returns, using one table of accepted spellings and one
 * of refusals. Accepted spellings of the same address come back as one text, so results can be
 * compared as plain strings. A refused address gives an empty optional instead of a repaired one.
 */
#include "core/http_url.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

TEST(HttpUrlTest, SpellingsOfOneAddressShareOneNormalForm) {
    struct Case {
        const char* in;
        const char* out;
    };
    // An escape is undone only where the character needs none: %7e becomes ~ and %41 becomes A,
    // but %2f stays escaped with upper-case digits, because a plain slash would split the path.
    const Case cases[] = {
        {"http://example.com/a b.png", "http://example.com/a%20b.png"},
        {"http://example.com/a%20b.png", "http://example.com/a%20b.png"},
        {"  HTTPS://Example.COM:443/x.png  ", "https://example.com/x.png"},
        {"http://example.com:80", "http://example.com/"},
        {"http://example.com:8080/p", "http://example.com:8080/p"},
        {"http://example.com/a/./b/../c.png", "http://example.com/a/c.png"},
        {"http://example.com/a\\b.png", "http://example.com/a/b.png"},
        {"http://example.com/%7euser/%2f%41", "http://example.com/~user/%2FA"},
        {"http://example.com/p?x=1 2&y=\xC3\xA9#top", "http://example.com/p?x=1%202&y=%C3%A9#top"},
        {"http://example.com/100%", "http://example.com/100%25"},
        {"http://[::1]:9000/i.png", "http://[::1]:9000/i.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(core::HttpUrl::Normalize(c.in), std::optional<std::string>(c.out));
    }
}

TEST(HttpUrlTest, AnythingButAnAbsoluteWebAddressIsRefused) {
    // Port 99999 exceeds the limit of 65535, and a line break inside the path is refused where a
    // space would be escaped.
    const char* cases[] = {
        "",
        "example.com/a.png",
        "/img/a.png",
        "ftp://example.com/a.png",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "http://",
        "http:///a.png",
        "http://exa mple.com/a.png",
        "http://example.com:99999/",
        "http://example.com:8a/",
        "http://example.com/a\nb.png",
        "http://example.com/a\rHost: evil",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(core::HttpUrl::Normalize(c), std::nullopt);
    }
}

} // namespace
