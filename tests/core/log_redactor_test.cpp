/*
 * Checks how core::LogRedactor replaces secrets in log text with ***. It masks in two ways: by
 * key, where the value following a known key name is hidden, and by value, where registered
 * strings are hidden wherever they occur. Text around a masked value has to stay unchanged, so
 * that logs remain readable.
 */
#include "core/log_redactor.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using core::LogRedactor;

TEST(LogRedactorTest, MasksValuesOfSecretKeys) {
    // Quotes, spacing and separators survive; only the value goes. An escaped quote does not end a
    // value, so a\"b is masked whole, and the word Bearer is kept while the token after it is
    // hidden.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"uid":"5","auth_key":"abc123","ver":"1.0"})", R"({"uid":"5","auth_key":"***","ver":"1.0"})"},
        {R"({"mauth_key" : "m-42"})", R"({"mauth_key" : "***"})"},
        {R"({"ssk":918273,"fstssk":1})", R"({"ssk":***,"fstssk":***})"},
        {R"(body {\"auth_key\":\"abc\",\"x\":1})", R"(body {\"auth_key\":\"***\",\"x\":1})"},
        {"get_profile.php?uid=5&auth_key=abc123&rnd=9", "get_profile.php?uid=5&auth_key=***&rnd=9"},
        {"AUTH_KEY = abc123; next", "AUTH_KEY = ***; next"},
        {"access_token: ya29.a0 rest", "access_token: *** rest"},
        {"password='hunter2'", "password='***'"},
        {"client_secret=s1", "client_secret=***"},
        {"Authorization: Bearer eyJ.x.y done", "Authorization: Bearer *** done"},
        {R"({"session_key":"a\"b"})", R"({"session_key":"***"})"},
    };
    const LogRedactor redactor;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(redactor.Redact(c.text), c.expected);
    }
}

TEST(LogRedactorTest, LeavesOrdinaryTextAlone) {
    // A key name alone is not enough: it needs a separator and a value that is not empty. A longer
    // word such as tokens is a different key.
    const char* untouched[] = {
        "Lock REQUEST_LOCK_KEY 1",
        "token expired, asking again",
        "GetProfile User 12345",
        R"({"auth_key":""})",
        "ssk",
        "tokens=3",
        "[ADS][VK] ",
        "",
    };
    const LogRedactor redactor;
    for (const char* text : untouched) {
        SCOPED_TRACE(text);
        EXPECT_EQ(redactor.Redact(text), text);
    }
}

TEST(LogRedactorTest, MasksRegisteredValuesAnywhere) {
    LogRedactor redactor;
    EXPECT_TRUE(redactor.AddSecretValue("k3y-V4lue"));
    EXPECT_TRUE(redactor.AddSecretValue("k3y-V4lue-long"));
    EXPECT_FALSE(redactor.AddSecretValue("abc")) << "too short to mask safely";
    // The shorter secret is the beginning of the longer one. Masking it first would leave
    // "***-long" in the text, so the longer match has to win.
    EXPECT_EQ(redactor.Redact("ChangeUid 5 k3y-V4lue-long / k3y-V4lue / abc"), "ChangeUid 5 *** / *** / abc");
    redactor.RemoveSecretValue("k3y-V4lue");
    EXPECT_EQ(redactor.Redact("k3y-V4lue"), "k3y-V4lue");
    redactor.ClearSecretValues();
    EXPECT_EQ(redactor.Redact("k3y-V4lue-long"), "k3y-V4lue-long");
}

TEST(LogRedactorTest, ExtraKeysCanBeAdded) {
    LogRedactor redactor;
    EXPECT_EQ(redactor.Redact("pin=1234"), "pin=1234");
    redactor.AddSecretKey("PIN");
    // Case is ignored, and a key also matches as the ending of a longer name, as in card_pin.
    EXPECT_EQ(redactor.Redact("pin=1234 card_pin: 99"), "pin=*** card_pin: ***");
}

TEST(LogRedactorTest, LongTextIsScannedWithoutTrouble) {
    // About a million letters without a match come first, which would expose a search that
    // recurses or backtracks per character.
    std::string text(1 << 20, 'a');
    text += " auth_key=zz";
    const std::string redacted = LogRedactor().Redact(text);
    // "auth_key=***" is 12 characters long.
    EXPECT_EQ(redacted.substr(redacted.size() - 12), "auth_key=***");
}

} // namespace
