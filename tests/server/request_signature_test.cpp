#include "engine/hash.h"
#include "server/request_signature.h"

#include <gtest/gtest.h>

namespace {

using server::ConstantTimeEquals;
using server::RequestSignature;

TEST(RequestSignatureTest, SignedBodyIsTheLowerCaseDigestOfTextAndSaltFollowedByTheText) {
    const RequestSignature signature("Salt0123456789ab");
    const std::string text = R"({"action":"info","seq":1})";
    const std::string body = signature.SignedBody(text);
    EXPECT_EQ(body, engine::Md5Hex(text + "Salt0123456789ab") + text);
    ASSERT_TRUE(signature.Verify(body));
    EXPECT_EQ(*signature.Verify(body), text);
}

TEST(RequestSignatureTest, VerifyChecksTheBytesAsReceived) {
    const RequestSignature signature("Salt0123456789ab");
    const std::string text = "{\"fn\":\"\xC3\xA9\"}";
    const std::string body = signature.SignedBody(text);
    const struct {
        const char* name;
        std::string body;
    } refused[] = {
        {"one byte of the text changed", body.substr(0, body.size() - 1) + "]"},
        {"whitespace added", body + " "},
        {"signed with another salt", RequestSignature("Other0123456789a").SignedBody(text)},
        {"digest only", body.substr(0, 32)},
        {"shorter than a digest", body.substr(0, 31)},
        {"empty", ""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(signature.Verify(c.body));
    }
}

TEST(RequestSignatureTest, ConstantTimeEqualsComparesWholeValues) {
    EXPECT_TRUE(ConstantTimeEquals("abc", "abc"));
    EXPECT_TRUE(ConstantTimeEquals("", ""));
    EXPECT_FALSE(ConstantTimeEquals("abc", "abd"));
    EXPECT_FALSE(ConstantTimeEquals("abc", "ab"));
    EXPECT_FALSE(ConstantTimeEquals("ab", "abc"));
    EXPECT_FALSE(ConstantTimeEquals("", "a"));
}

} // namespace
