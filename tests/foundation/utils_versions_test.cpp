/*
 * Pins down the two ways a version text becomes a number and the check of a required version
 * against the app's own. GetIntVersion weighs parts from the right in 32 bits and throws on bad
 * text. ConvertVersion weighs from the left, pads to three parts and reports problems to the log
 * instead of throwing. CheckValidVersion keeps its last accepted version in process-wide state,
 * which the fixture clears around each test.
 */
#include "foundation/engine_fixture.h"
#include "foundation/utils_versions.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Utils = foundation::Utils;

class UtilsVersionsTest : public foundation_test::EngineTest {
protected:
    UtilsVersionsTest() { Utils::ForgetValidVersion(); }
    ~UtilsVersionsTest() override { Utils::ForgetValidVersion(); }
};

TEST_F(UtilsVersionsTest, IntVersionWeighsEveryPartAndWrapsAround) {
    // The last part weighs 1 and each one before it 1000 times more: "2.10" is 2 x 1000 + 10 =
    // 2010. Four parts starting with 3 exceed 32 bits and wrap to 3000000000 - 2^32 = -1294967296.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"1.0.5", 1000005},
        {"1.0.10", 1000010},
        {"1.0.9", 1000009},
        {"2.10", 2010},
        {"7", 7},
        {"1.2.3", 1002003},
        // 3 x 10^9 does not fit: the server compares the wrapped number.
        {"3.0.0.0", static_cast<std::int32_t>(3000000000u)},
        {"1.2.3.4", static_cast<std::int32_t>(1002003004u)},
    };
    for (const auto& [version, number] : cases) {
        SCOPED_TRACE(version);
        EXPECT_EQ(Utils::GetIntVersion(version), number);
    }
    // Compared as text, "1.0.10" would sort below "1.0.9".
    EXPECT_GT(Utils::GetIntVersion("1.0.10"), Utils::GetIntVersion("1.0.9"));
    EXPECT_THROW(Utils::GetIntVersion("1.x.0"), std::invalid_argument);
    EXPECT_THROW(Utils::GetIntVersion(""), std::invalid_argument);
}

TEST_F(UtilsVersionsTest, ConvertVersionUsesThreePartsIn64Bits) {
    const struct {
        std::optional<std::string> version;
        std::int64_t number;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    } cases[] = {
        {"1.2.3", 1002003, {}, {}},
        {"1.2", 1002000, {}, {}},
        {"1", 1000000, {}, {}},
        {" 1.+2.3 ", 1002003, {}, {}},
        {"1.2.3.4", 1002003000, {}, {"[Utlis] Version Format Too Long"}},
        {"3.1.4.1", 3001004000, {}, {"[Utlis] Version Format Too Long"}},
        {"250.0.0.0", 250000000000, {}, {"[Utlis] Version Format Too Long"}},
        {"1.2.3.4.5", 1002003000000, {}, {"[Utlis] Version Format Too Long"}},
        {std::nullopt, 0, {"[Utlis] Version Error Is Null"}, {}},
        {"1.x.3", 1000000, {"[Utlis] Version Error Format: \"x\" is not a whole number"}, {}},
        {"x", 0, {"[Utlis] Version Error Format: \"x\" is not a whole number"}, {}},
        {"", 0, {"[Utlis] Version Error Format: \"\" is not a whole number"}, {}},
        {"1.99999999999", 1000000, {"[Utlis] Version Error Format: \"99999999999\" is too large"}, {}},
        {"9.0.0.0.0.0.0.0", 0, {"[Utlis] Version Error Format: too many parts"}, {"[Utlis] Version Format Too Long"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.value_or("(missing)"));
        // The log gathers over the whole test, while each case lists exactly its own messages.
        logs.clear();
        const std::optional<std::string_view> version =
            c.version ? std::optional<std::string_view>(*c.version) : std::nullopt;
        EXPECT_EQ(Utils::ConvertVersion(version), c.number);
        EXPECT_EQ(Errors(), c.errors);
        EXPECT_EQ(Warnings(), c.warnings);
    }
}

TEST_F(UtilsVersionsTest, CheckValidVersionRemembersOnlyAcceptedVersions) {
    engine.Device().app_version = "1.4.2";
    EXPECT_TRUE(Utils::CheckValidVersion("1.4.2"));
    EXPECT_TRUE(Utils::CheckValidVersion("1.3.9"));
    EXPECT_FALSE(Utils::CheckValidVersion("1.4.3"));
    // "2.0" has to count as 2.0.0; GetIntVersion would make it 2000, below the 1004002 of the app.
    EXPECT_FALSE(Utils::CheckValidVersion("2.0"));

    // An accepted version stays accepted without comparing again, a refused one is not remembered.
    EXPECT_TRUE(Utils::CheckValidVersion("1.3.9"));
    engine.Device().app_version = "1.0.0";
    EXPECT_TRUE(Utils::CheckValidVersion("1.3.9"));
    // Accepted at the start, but 1.3.9 has since replaced it as the one remembered version, so it
    // is compared with 1.0.0 and refused.
    EXPECT_FALSE(Utils::CheckValidVersion("1.4.2"));
    Utils::ForgetValidVersion();
    EXPECT_FALSE(Utils::CheckValidVersion("1.3.9"));
}

} // namespace
