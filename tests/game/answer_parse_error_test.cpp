// A broken answer through the real game and the stand-in server: the start-up fails with the parser's reason, and
// the secret the broken text held reaches no message, log line, saved log or crash upload.
#include "core/game_logger.h"
#include "game/game.h"
#include "game_fixture.h"
#include "server/fault_injector.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;
using server::Fault;
using server::FaultKind;

// The bodies below hold this text twice, with the line feed or the bad escape between the copies,
// so an excerpt quoted from either side of the error could hold a whole copy.
constexpr const char* SECRET = "0123456789abcdef";

struct BrokenProfile {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string body;
    // A fragment of the parser's message, looked for in the failure reason and in the saved log.
    const char* reason;
};

// GoogleTest finds this by argument type and prints the name instead of the whole parameter, which
// keeps the body out of the test's own output.
void PrintTo(const BrokenProfile& broken, std::ostream* out) {
    *out << broken.name;
}

class AnswerParseErrorTest : public GameFixture, public ::testing::WithParamInterface<BrokenProfile> {
protected:
    // Every saved log file of the player's folder, one after another.
    std::string SavedLogs() const {
        std::string text;
        std::error_code ec;
        // With the error code, a folder that cannot be opened gives an empty text, which the
        // test's positive searches then report.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(persistent, ec)) {
            if (entry.path().extension() == ".logzc") {
                std::ifstream in(entry.path(), std::ios::binary);
                std::stringstream content;
                content << in.rdbuf();
                text += content.str();
            }
        }
        return text;
    }
};

TEST_P(AnswerParseErrorTest, StartUpFailsWithTheParsersReasonAndNoSecretIsQuoted) {
    const BrokenProfile& broken = GetParam();
    StartServer();
    // Set before the game is created, because the start-up requests the profile by itself.
    server->InjectFault(Fault{FaultKind::NonJsonBody, "get_profile.php", broken.body, 1});
    Game& root = CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::Failed);

    const std::string& reason = root.FailureReason();
    EXPECT_EQ(reason.rfind("GetProfile: ", 0), 0u) << reason;
    EXPECT_NE(reason.find(broken.reason), std::string::npos) << reason;
    EXPECT_EQ(reason.find(SECRET), std::string::npos) << reason;
    // Long enough for a crash upload to reach the stand-in.
    RunFrames(60);

    // Shows that the error was logged at all; without it the search for the secret could pass on
    // logs that never mention the answer.
    EXPECT_GT(CountLogs("Response parse error"), 0);
    for (const auto& entry : logs) {
        EXPECT_EQ(entry.text.find(SECRET), std::string::npos) << entry.text;
    }
    ASSERT_NE(Game::GameLogger(), nullptr);
    // Writes the log to disk, where SavedLogs looks for it.
    ASSERT_TRUE(Game::GameLogger()->Save());
    const std::string saved = SavedLogs();
    EXPECT_NE(saved.find("Response parse error"), std::string::npos);
    EXPECT_NE(saved.find(broken.reason), std::string::npos);
    EXPECT_EQ(saved.find(SECRET), std::string::npos);
    const auto uploads = server->LogUploads();
    ASSERT_FALSE(uploads.empty()) << "the error line starts a crash upload";
    for (const auto& upload : uploads) {
        EXPECT_NE(upload.text.find("Response parse error"), std::string::npos) << upload.file;
        EXPECT_EQ(upload.text.find(SECRET), std::string::npos) << upload.file;
    }
}

const std::string KEY = std::string(SECRET) + SECRET;

// "cut" ends inside the key's string. "line_feed" puts a real line feed there, as "\n" stands
// outside the raw literals. "bad_escape" puts a backslash and q, which JSON does not know as an
// escape.
INSTANTIATE_TEST_SUITE_P(
    Bodies, AnswerParseErrorTest,
    ::testing::Values(BrokenProfile{"cut", R"({"uid":"100001","auth_key":")" + KEY, "missing closing quote"},
                      BrokenProfile{"line_feed",
                                    R"({"uid":"100001","auth_key":")" + std::string(SECRET) + "\n" + SECRET + R"("})",
                                    "control character U+000A (LF) must be escaped"},
                      BrokenProfile{"bad_escape",
                                    R"({"uid":"100001","auth_key":")" + std::string(SECRET) + "\\q" + SECRET + R"("})",
                                    "forbidden character after backslash"}),
    [](const ::testing::TestParamInfo<BrokenProfile>& param_info) { return std::string(param_info.param.name); });

} // namespace
