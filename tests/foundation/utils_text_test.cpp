/*
 * Compares text helpers with exact expected strings: hashing, URL escaping and building, Base64,
 * language codes, camel case splitting and localisation. Most are plain functions of their input
 * and are tested without set-up. Localize and HasLocalize depend on replaceable hooks, so their
 * test runs on a fixture and checks the answers before and after those hooks are set.
 */
#include "foundation/formatting_fixture.h"
#include "foundation/utils_text.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace Utils = foundation::Utils;

TEST(UtilsTextTest, HashIsLowerCaseMd5OfTheUtf8Bytes) {
    // The last text is Cyrillic written as UTF-8 byte escapes, so its digest does not depend on
    // the encoding of the source.
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "608333adc72f545078ede3aad71bfe74"},
    };
    for (const auto& [text, hash] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Utils::Hash(text), hash);
    }
}

TEST(UtilsTextTest, EscapeKeepsOnlyUnreservedCharacters) {
    // Escaping works byte by byte with upper-case hex digits: the two bytes of one accented letter
    // become %C3%A9. A space becomes %20, not a plus sign, and !*'() are escaped too.
    const std::pair<const char*, const char*> cases[] = {
        {"a b!(c)", "a%20b%21%28c%29"},
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"!*'()", "%21%2A%27%28%29"},
        {"a+b=c&d/e?f#g%h", "a%2Bb%3Dc%26d%2Fe%3Ff%23g%25h"},
        {"\xC3\xA9", "%C3%A9"},
        {"\n\x7F", "%0A%7F"},
    };
    for (const auto& [value, escaped] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Utils::Escape(value), escaped);
    }
}

TEST(UtilsTextTest, GetUrlEscapesValuesButNotKeys) {
    EXPECT_EQ(Utils::GetURL("u", std::map<std::string, std::string>{{"k1", "x y"}, {"k2", "1"}}), "u?k1=x%20y&k2=1");
    // The question mark is added even when there are no parameters.
    EXPECT_EQ(Utils::GetURL("u", std::map<std::string, std::string>{}), "u?");
    // The parameters' own order; keys as given.
    const std::vector<std::pair<std::string, std::string>> ordered{{"z", "!"}, {"a b", "(1)"}};
    // The key "a b" keeps its raw space, so a caller has to pass keys that are already fit for a
    // URL.
    EXPECT_EQ(Utils::GetURL("https://host/api.php", ordered), "https://host/api.php?z=%21&a b=%281%29");
}

TEST(UtilsTextTest, Base64RoundTripsAndRefusesBadText) {
    EXPECT_EQ(Utils::Base64Encode("hello"), "aGVsbG8=");
    EXPECT_EQ(Utils::Base64Decode("aGVsbG8="), "hello");
    EXPECT_EQ(Utils::Base64Decode(Utils::Base64Encode("\xD1\x8F")), "\xD1\x8F");
    // The first text lacks its padding, with 7 characters where a multiple of 4 is needed; the
    // second has the right length but a space inside.
    EXPECT_THROW(Utils::Base64Decode("aGVsbG8"), std::invalid_argument);
    EXPECT_THROW(Utils::Base64Decode("a b="), std::invalid_argument);
}

TEST(UtilsTextTest, TwoLetterCodesOfSystemLanguages) {
    // Numbers outside the known range, such as -1 and 1000, give EN rather than an error. 17 and
    // 20 give IW and IN, the former ISO 639 codes for Hebrew and Indonesian, not today's HE and
    // ID.
    const std::pair<int, const char*> cases[] = {
        {0, "AF"},  {3, "BY"},  {6, "ZH"},  {10, "EN"}, {14, "FR"}, {15, "DE"}, {17, "IW"}, {20, "IN"}, {30, "RU"},
        {31, "SH"}, {34, "ES"}, {38, "UK"}, {39, "VI"}, {40, "EN"}, {41, "EN"}, {42, "EN"}, {-1, "EN"}, {1000, "EN"},
    };
    for (const auto& [lang, code] : cases) {
        SCOPED_TRACE(lang);
        EXPECT_EQ(Utils::To2LetterISOCode(lang), code);
    }
}

TEST(UtilsTextTest, CamelCaseSplitsBeforeUpperCaseAfterOtherCharacters) {
    // A run of capitals is never split, so "myHTMLPage" breaks only after "my", while a digit
    // counts as another character and "level2Boss" breaks after it. Empty text gives one empty
    // word, not an empty list.
    const struct {
        const char* text;
        const char* joined;
        std::vector<std::string> words;
    } cases[] = {
        {"UnitUpgradeOperation", "Unit Upgrade Operation", {"Unit", "Upgrade", "Operation"}},
        {"UIButton", "UIButton", {"UIButton"}},
        {"myHTMLPage", "my HTMLPage", {"my", "HTMLPage"}},
        {"level2Boss", "level2 Boss", {"level2", "Boss"}},
        {"lower", "lower", {"lower"}},
        {"", "", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utils::SplitAndJoinCamelCase(c.text), c.joined);
        EXPECT_EQ(Utils::SplitCamelCase(c.text), c.words);
    }
    EXPECT_EQ(Utils::SplitAndJoinCamelCase("UnitUpgrade", '_'), "Unit_Upgrade");
}

class UtilsLocalizeTest : public foundation_test::FormattingTest {};

TEST_F(UtilsLocalizeTest, LocalizeGoesThroughTheGamesLocaliser) {
    // These two checks must come before the hooks are set: they show the fallback, which marks the
    // key with @ and reports no translation.
    EXPECT_EQ(Utils::Localize("key"), "@key");
    EXPECT_FALSE(Utils::HasLocalize("key"));
    UseFakeLocalizer();
    foundation::Hooks().has_localize = [](std::string_view key) { return key == "known"; };
    EXPECT_EQ(Utils::Localize("d", {"3"}), "d[3]");
    EXPECT_TRUE(Utils::HasLocalize("known"));
    EXPECT_FALSE(Utils::HasLocalize("unknown"));
}

} // namespace
