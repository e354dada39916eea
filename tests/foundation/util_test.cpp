#include "foundation/formatting_fixture.h"
#include "foundation/util.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

namespace Util = foundation::Util;

class UtilTest : public foundation_test::FormattingTest {};

TEST_F(UtilTest, FormatLikeMoneyGroupsThousandsWithCommas) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {12500, "12,500"},
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-1234567, "-1,234,567"},
        {std::numeric_limits<std::int32_t>::max(), "2,147,483,647"},
        {std::numeric_limits<std::int32_t>::min(), "-2,147,483,648"},
    };
    for (const auto& [amount, expected] : cases) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(Util::FormatLikeMoney(amount), expected);
    }
}

TEST_F(UtilTest, FormatLikeMoneyIgnoresTheCurrentCulture) {
    foundation::NumberFormat::SetCurrentCulture(CommaCulture());
    EXPECT_EQ(Util::FormatLikeMoney(12500), "12,500");
}

} // namespace
