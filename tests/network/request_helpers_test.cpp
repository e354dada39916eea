/*
 * Checks the small helpers that requests are built from and logged with: percent-escaping, the
 * address check, the device info map and the masking of log text. Results are compared with
 * literals, so the expected strings act as the contract and one changed character fails a test.
 * The tests share no state and can run in any order. Building the device map takes a clock, and a
 * manual one is passed so the result does not hang on the real time.
 */
#include "engine/clock.h"
#include "engine/json.h"
#include "network/device_info_map.h"
#include "network/log_redaction.h"
#include "network/request_bundle.h"
#include "network/server_address.h"
#include "network/url_escape.h"

#include <gtest/gtest.h>
#include <string>

namespace network {
namespace {

TEST(UrlEscapeTest, EncodesEverythingOutsideTheUnreservedSet) {
    EXPECT_EQ(EscapeDataString("aZ09-_.~"), "aZ09-_.~");
    EXPECT_EQ(EscapeDataString("a b&c=d"), "a%20b%26c%3Dd");
    EXPECT_EQ(EscapeDataString("!*'()"), "%21%2A%27%28%29");
    // Escaping works on UTF-8 bytes, not characters: one é is the two bytes C3 A9 and so becomes
    // two escapes.
    EXPECT_EQ(EscapeDataString("é"), "%C3%A9");
    EXPECT_EQ(EscapeDataString(""), "");
    // Hex digits count in either case, so "%2a" gives "*". A malformed "%zz" and a lone "%" at the
    // end pass through unchanged.
    EXPECT_EQ(UnescapeDataString("%21%2a%zz%"), "!*%zz%");
}

TEST(UrlEscapeTest, BundleReadsItsRndBack) {
    RequestBundle bundle;
    bundle.Uri = "https://s/api.php?rnd=12345&uid=u%201";
    EXPECT_EQ(bundle.GetRnd(), "12345");
    // The value is found behind "&" as well as behind "?", and here it runs to the end of the
    // string.
    bundle.Uri = "https://s/api.php?uid=x&rnd=7";
    EXPECT_EQ(bundle.GetRnd(), "7");
    bundle.Uri = "https://s/api.php";
    EXPECT_EQ(bundle.GetRnd(), "");
}

TEST(ServerAddressTest, HttpsAnywherePlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://game.example/", true},
        {"HTTPS://Game.Example:8443/api/", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.3.2.1/", true},
        {"http://localhost/", true},
        {"http://[::1]:9000/", true},
        {"http://game.example/", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.1.evil.example/", false},
        {"http://127.0.0.1@evil.example/", false},
        {"https://user:pw@game.example/", false},
        {"ftp://game.example/", false},
        {"game.example", false},
        {"https://", false},
        {"https://game example/", false},
        {"https://game.example/\n", false},
        {"http://[::2]/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ServerAddress::IsAllowed(c.url), c.allowed);
    }
}

TEST(DeviceInfoMapTest, TimeUsesTheTwelveHourClockWithoutMark) {
    engine::LocalTime afternoon;
    afternoon.year = 2024;
    afternoon.month = 3;
    afternoon.day = 3;
    afternoon.hour = 14;
    afternoon.minute = 5;
    afternoon.second = 9;
    EXPECT_EQ(DeviceInfoMap::FormatTime(afternoon), "2024-03-03 02:05:09");
    // Hour 0 shows as 12, while 14 above shows as 02.
    afternoon.hour = 0;
    EXPECT_EQ(DeviceInfoMap::FormatTime(afternoon), "2024-03-03 12:05:09");
}

TEST(DeviceInfoMapTest, DiagonalIsZeroWithoutDpi) {
    EXPECT_EQ(DeviceInfoMap::DiagonalSize(1080, 1920, 0.0f), "0.00");
    // 300 by 400 pixels has a diagonal of 500, and 500 / 100 dpi gives 5.00.
    EXPECT_EQ(DeviceInfoMap::DiagonalSize(300, 400, 100.0f), "5.00");
}

TEST(DeviceInfoMapTest, KeysComeInTheirFixedOrder) {
    engine::ManualClock clock(0, 0);
    engine::DeviceInfo device;
    const engine::json::Json map = DeviceInfoMap::Build(device, DeviceDetails{}, clock, true);
    std::string keys;
    for (const auto& [key, value] : map.items()) {
        keys += key + ",";
        EXPECT_TRUE(value.is_string()) << key;
    }
    // The order is not alphabetical, so a JSON object that sorts its keys would fail here.
    EXPECT_EQ(keys, "Time,OperatingSystem,OperatingSystemFamily,SystemLanguage,size,Platform,BatteryLevel,DeviceModel,"
                    "DeviceName,ProcessorType,ProcessorCount,MaxTextureSize,SystemMemorySize,GraphicsDeviceID,"
                    "GraphicsDeviceName,GraphicsMemorySize,InstallerName,DiagonalSize,");
}

TEST(LogRedactionTest, MasksSecretsAndPaymentDataOnly) {
    EXPECT_EQ(LogRedaction::Redact(R"({"uid":"u","auth_key":"k","data":{"a":1},"mauth_key":null})"),
              R"({"uid":"u","auth_key":"***","data":{"a":1},"mauth_key":null})");
    // "data" is masked because the action is a payment; the "data" object above has no such action
    // and is kept.
    EXPECT_EQ(LogRedaction::Redact(R"({"action":"bank_payment","sign":"s","data":"d","pos":"p"})"),
              R"({"action":"bank_payment","sign":"***","data":"***","pos":"p"})");
    EXPECT_EQ(LogRedaction::Redact(R"({"requests":[{"auth_token":"t","purchase_token":"p"}]})"),
              R"({"requests":[{"auth_token":"***","purchase_token":"***"}]})");
    // This text does not parse, so it is scanned as text. The escaped quote must not end the value
    // early, or the rest of it would stay in the log.
    EXPECT_EQ(LogRedaction::Redact(R"(broken {"auth_key" : "se\"cret", "x":1)"),
              R"(broken {"auth_key" : "***", "x":1)");
}

TEST(LogRedactionTest, CountsAndCutsAtCharacters) {
    EXPECT_EQ(LogRedaction::CharacterCount("aбв"), 3u);
    // Two characters here are three bytes, since "б" takes two; a cut by bytes would split it.
    EXPECT_EQ(LogRedaction::Truncate("aбвг", 2), "aб...");
    EXPECT_EQ(LogRedaction::Truncate("ab", 2), "ab");
}

} // namespace
} // namespace network
