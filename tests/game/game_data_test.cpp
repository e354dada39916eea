// The game-design data through the real game and the stand-in server: a data update that does not read costs
// nothing, and problems of the data are named at load.
#include "game/game.h"
#include "game_fixture.h"
#include "server/fault_injector.h"
#include "static_data/static_data.h"
#include "static_data/static_data_validator.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;
using server::Fault;
using server::FaultKind;

class GameDataTest : public GameFixture {
protected:
    std::optional<std::string> PersistentText(const std::string& name) {
        std::ifstream in(engine.Files()->PersistentPath() / name, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int CountErrors(const std::string& part) const {
        int count = 0;
        for (const auto& entry : logs) {
            count += entry.type == engine::LogType::Error && entry.text.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(GameDataTest, DataUpdateAnswerThatDoesNotReadLeavesTheFilesOnHandAndTheStartUpCompletes) {
    StartServer();
    // A first start leaves the version table of what it downloaded.
    Game& first = CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << first.FailureReason();
    const std::optional<std::string> versions = PersistentText("files_crc.json");
    ASSERT_TRUE(versions.has_value());
    DestroyGame();
    logs.clear();

    server->InjectFault(Fault{FaultKind::NonJsonBody, "getrawfiles", "1;2\nitems;3;99\n[]", 1});
    Game& second = CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << second.FailureReason();
    EXPECT_EQ(PersistentText("files_crc.json"), versions);
    EXPECT_FALSE(PersistentText("items.json").has_value());
    EXPECT_EQ(CountErrors("[StaticDataResponse]"), 1);
    EXPECT_EQ(CountLogs("the content of \"items\" runs past the end of the answer"), 1);
    ASSERT_NE(Game::Static(), nullptr);
    EXPECT_FALSE(Game::Static()->Items().Empty());
    EXPECT_TRUE(Game::Static()->Issues().empty());
}

TEST_F(GameDataTest, DownloadedLanguageFileNestedTooDeeplyIsDroppedAndEveryStartCompletes) {
    StartServer();
    // The data update brings a language file far deeper than any parse accepts, at each of two starts.
    const std::string deep = "{\"lang\": {\"ok\": " + std::string(100000, '[') + std::string(100000, ']') + "}}";
    server->InjectFault(Fault{FaultKind::NonJsonBody, "getrawfiles",
                              "1;2\nlang_en;99;" + std::to_string(deep.size()) + "\n" + deep, 2});
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        logs.clear();
        Game& root = CreateGame();
        ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
        EXPECT_EQ(CountErrors("Dropped the downloaded copy of lang_en"), 1);
        EXPECT_GE(CountLogs("nesting deeper than 256 levels"), 1);
        // The built-in texts are in use, and the dropped copy is no longer listed as downloaded.
        EXPECT_EQ(Game::Localize("ok"), "OK");
        const std::optional<std::string> versions = PersistentText("files_crc.json");
        ASSERT_TRUE(versions.has_value());
        EXPECT_EQ(versions->find("lang_en"), std::string::npos) << *versions;
        DestroyGame();
    }
}

TEST_F(GameDataTest, DataIssuesAreFoundAgainstThePlayfieldAndTheGameStillStarts) {
    // One more unit than a side of the playfield has cells.
    SetSetting("units_max_count", "16");
    StartServer();
    Game& root = CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    ASSERT_NE(Game::Static(), nullptr);
    const auto& issues = Game::Static()->Issues();
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].Rule, static_data::StaticDataValidator::UNITS_MAX_COUNT);
    EXPECT_EQ(issues[0].File, "built-in Static/grp_0/sett");
    EXPECT_NE(issues[0].Message.find("15 cells"), std::string::npos) << issues[0].Message;
    EXPECT_EQ(CountErrors(issues[0].ToString()), 1);
}

} // namespace
