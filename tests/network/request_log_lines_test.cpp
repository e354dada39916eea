/*
 * Checks that secrets stay out of the log, first on the redaction functions alone and then on the
 * lines a QueryManager writes for real operations. Redaction has a path for text and a path for
 * JSON values, and the tests hold both to the same output. The fixture tests send an operation,
 * feed in an answer and look for the exact log line. The wire text itself must stay unmasked.
 */
#include "network/log_redaction.h"
#include "network/operations/unit_upgrade_operation.h"
#include "network_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace network::testing {
namespace {

using engine::json::Json;

TEST(LogRedactionTextTest, TextThatCannotHoldSecretsIsKeptAndAnythingElseIsMasked) {
    const struct {
        const char* name;
        std::string text;
        std::string logged;
    } cases[] = {
        {"no secret: kept byte for byte", R"({"tm": 5,  "message":"hi"})", R"({"tm": 5,  "message":"hi"})"},
        {"not JSON and no secret", "<html>busy</html>", "<html>busy</html>"},
        {"a key spelled with an escape", R"({"\u0061uth_key":"k","x":1})", R"({"auth_key":"***","x":1})"},
        {"payment data", R"({"action":"check_payment","data":"d"})", R"({"action":"check_payment","data":"***"})"},
        {"a secret inside a longer word is read as JSON", R"({"x": "design"})", R"({"x":"design"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LogRedaction::Redact(c.text), c.logged);
    }
}

TEST(LogRedactionTextTest, RedactedDumpIsTheRedactionOfTheValuesText) {
    // The values include an array and a bare string as root, so the walk over a value may not
    // assume an object at the top.
    const Json values[] = {
        Json::parse(R"({"uid":"u","auth_key":"k","sign":{"a":1},"mauth_key":null,"n":[1,2.5,"é"]})"),
        Json::parse(R"({"action":"bank_payment","data":"d","requests":[{"auth_token":"t"}]})"),
        Json::parse(R"([{"purchase_token":"p"},"sign",3])"),
        Json("plain"),
    };
    for (const Json& value : values) {
        SCOPED_TRACE(engine::json::Dump(value));
        EXPECT_EQ(LogRedaction::RedactedDump(value), LogRedaction::Redact(engine::json::Dump(value)));
    }
}

TEST(LogRedactionTextTest, DeepAnswersAreMaskedAtAndPastTheNestingBound) {
    // 256 levels parse and are walked; one more is refused by the parser and scanned as text.
    for (const std::size_t depth : {engine::json::MAX_DEPTH, engine::json::MAX_DEPTH + 1, std::size_t{100000}}) {
        SCOPED_TRACE(depth);
        std::string open;
        std::string close;
        // Starts at 1 because the innermost object is itself a level: depth 3 gives {"a":[ then
        // the object, then ]}.
        for (std::size_t level = 1; level < depth; ++level) {
            open += level % 2 == 1 ? "{\"a\":" : "[";
            // Closers go in at the front so that they mirror the openers.
            close.insert(0, level % 2 == 1 ? "}" : "]");
        }
        const std::string text = open + R"({"auth_key":"deep-secret","n":1})" + close;
        const std::string logged = LogRedaction::Redact(text);
        EXPECT_EQ(logged.find("deep-secret"), std::string::npos);
        EXPECT_NE(logged.find(R"("auth_key":"***")"), std::string::npos);
        // Only text within the bound yields a value to compare; for the deeper ones the checks
        // above are all there is.
        if (const auto parsed = engine::json::TryParse(text)) {
            EXPECT_EQ(LogRedaction::RedactedDump(*parsed), logged);
        }
    }
}

// Each test gets its own manager, built by the fixture's constructor before the test body runs.
class RequestLogLinesTest : public NetworkFixture {
protected:
    RequestLogLinesTest() : m_manager(MakeManager()) {}

    std::unique_ptr<QueryManager> m_manager;
};

TEST_F(RequestLogLinesTest, RequestLineMasksTheAuthKeyAndAnswerLinesShowTheBodyUnlessItHoldsSecrets) {
    m_manager->RequestPromise(std::make_shared<UnitUpgradeOperation>(7)).Done([](const auto&) {});
    ASSERT_EQ(SentCount(), 1u);
    EXPECT_NE(JsonOf(Sent(0)).find(R"("auth_key":"ak1")"), std::string::npos) << "the wire carries the key";
    // The expected line is the sent JSON with just the three characters of "ak1" replaced, so key
    // order and all other text must match the wire.
    const std::string logged_request = JsonOf(Sent(0)).replace(JsonOf(Sent(0)).find("ak1"), 3, "***");
    EXPECT_TRUE(Logged("[QueryManager] --> Request " + Sent(0).url + " [UnitUpgradeOperation] [1] [unit_upgrade]\r\n" +
                       logged_request));

    // The double spaces prove that the body is logged as received and not dumped again from parsed
    // JSON.
    const std::string plain = R"({"tm": 1700000000,  "user": {"units": {"7": 2}}})";
    Answer(plain);
    EXPECT_TRUE(Logged("<-- Response [UnitUpgradeOperation] [1] [unit_upgrade]\r\n" + plain));

    m_manager->RequestPromise(std::make_shared<UnitUpgradeOperation>(8)).Done([](const auto&) {});
    Answer(R"({"remote_profile":{"uid":"u2","auth_key":"other-secret"}})");
    EXPECT_TRUE(Logged(R"({"remote_profile":{"uid":"u2","auth_key":"***"}})"));

    // Goes through every collected entry, not just the lines matched above, so a key that slips
    // into some other message also fails.
    for (const auto& entry : m_logs) {
        EXPECT_EQ(entry.message.find("ak1"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("other-secret"), std::string::npos) << entry.message;
    }
}

} // namespace
} // namespace network::testing
