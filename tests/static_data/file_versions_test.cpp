/*
 * Checks which copy of a data file is loaded: the one built into the resources or the one saved on
 * disk. Version tables on both sides are compared per file name, and a newer disk copy that cannot
 * be used loses its entry. Saving writes the file and its version together, so a second loader on
 * the same disk must see the same state. The later tests cover group folders and the weighted
 * choice of a group.
 */
#include "static_data/file_resources_loader.h"
#include "static_data/groups_probability.h"
#include "static_data_test_env.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

using static_data::FileResourcesLoader;
using static_data_test::TestEnv;

// Binary mode keeps the byte order mark and the line ends exactly as stored, which the save tests
// compare byte by byte.
std::string ReadRaw(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

class FileVersionsTest : public ::testing::Test {
protected:
    void BuiltIn(const std::string& name, const std::string& text) {
        // Resource names carry no extension, while the disk names below end in .json.
        env.engine.GetResources().RegisterText("Static/grp_0/" + name, text);
    }
    void OnDisk(const std::string& name, const std::string& text) {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(env.engine.Files()->WriteText(engine::Folder::Persistent, name + ".json", text));
    }
    std::filesystem::path Persistent() { return env.engine.Files()->PersistentPath(); }

    TestEnv env;
};

TEST(FileVersionsChoiceTest, VersionChoice) {
    struct Case {
        const char* name;
        int built_in_version;
        int disk_version;
        const char* disk_text;
        int expected;
        bool entry_kept;
    };
    // The built-in file holds 1 and the disk file 2, so the loaded number tells which copy was
    // used. The text "[2" is cut short and does not parse, and a null text means that the table
    // names a file that is not there.
    const std::vector<Case> cases = {
        {"equal versions take the built-in copy", 3, 3, "[2]", 1, true},
        {"newer on disk takes the disk copy", 3, 4, "[2]", 2, true},
        {"broken newer disk copy falls back", 3, 4, "[2", 1, false},
        {"missing newer disk copy falls back", 3, 4, nullptr, 1, false},
        {"older on disk takes the built-in copy", 5, 4, "[2]", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv local;
        local.engine.GetResources().RegisterText("Static/grp_0/files_crc",
                                                 "{\"items\":" + std::to_string(c.built_in_version) + "}");
        local.engine.GetResources().RegisterText("Static/grp_0/items", "[1]");
        auto* files = local.engine.Files();
        ASSERT_TRUE(files->WriteText(engine::Folder::Persistent, "files_crc.json",
                                     "{\"items\":" + std::to_string(c.disk_version) + ",\"sett\":7}"));
        if (c.disk_text != nullptr) {
            ASSERT_TRUE(files->WriteText(engine::Folder::Persistent, "items.json", c.disk_text));
        }
        FileResourcesLoader loader(*files, local.engine.GetResources());
        auto& store = loader.NoGroup();
        auto value = store.LoadJson<std::vector<int>>("items");
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->front(), c.expected);
        EXPECT_EQ(store.FileVersions().Contains("items"), c.entry_kept);
        const std::string saved = files->ReadText(engine::Folder::Persistent, "files_crc.json").Value();
        if (c.entry_kept) {
            EXPECT_NE(saved.find("items"), std::string::npos);
        } else {
            // The shortened table has been written back to disk, so the bad copy is not tried
            // again on the next start. ReadText returns the text without the byte order mark that
            // the raw read shows.
            EXPECT_EQ(saved, "{\"sett\":7}\n");
            EXPECT_GE(local.CountLogs("Bad file items.json"), 1);
        }
    }
}

TEST_F(FileVersionsTest, MaxVersionsUnionBuiltInNamesFirst) {
    BuiltIn("files_crc", R"({"a":3,"b":1})");
    OnDisk("files_crc", R"({"b":4,"c":2})");
    FileResourcesLoader loader(*env.engine.Files(), env.engine.GetResources());
    const auto table = loader.NoGroup().GetMaxFilesVersion();
    // Only the built-in table has a, so it keeps 3; b takes the larger of 1 and 4; c exists on
    // disk only and comes last.
    EXPECT_EQ(table.Entries(), (std::vector<static_data::VersionTable::Entry>{{"a", 3}, {"b", 4}, {"c", 2}}));
    // An unknown name has version 0 and is not an error.
    EXPECT_EQ(loader.NoGroup().GetMax("zzz"), 0);
}

TEST_F(FileVersionsTest, FirstStartLogsTheMissingTableAndReadsBuiltInCopies) {
    BuiltIn("files_crc", R"({"items":1})");
    BuiltIn("items", "[5]");
    FileResourcesLoader loader(*env.engine.Files(), env.engine.GetResources());
    loader.NoGroup();
    EXPECT_EQ(env.CountLogs("[FileResourcesLoader] Bad file files_crc.json"), 1);
    EXPECT_EQ(loader.NoGroup().LoadJson<std::vector<int>>("items")->front(), 5);
    // With neither a built-in nor a saved copy the result is empty, and nothing is thrown.
    EXPECT_FALSE(loader.NoGroup().LoadJson<std::vector<int>>("missing").has_value());
}

TEST_F(FileVersionsTest, SavedFilesHaveABomAndOneLineEnd) {
    FileResourcesLoader loader(*env.engine.Files(), env.engine.GetResources());
    auto& store = loader.NoGroup();
    // The string view is stored as given, inner line break included, whereas the Json value below
    // is written in compact form. Both get the mark in front and one line feed at the end.
    store.SaveFileWithVersion("items", std::string_view("[1,\n2]"), 9);
    EXPECT_EQ(ReadRaw(Persistent() / "items.json"), "\xEF\xBB\xBF[1,\n2]\n");
    store.SaveFileWithVersion("model_data", engine::json::Json::parse(R"({"ver":3,"time":4})"), 3);
    EXPECT_EQ(ReadRaw(Persistent() / "model_data.json"), "\xEF\xBB\xBF{\"ver\":3,\"time\":4}\n");
    // The version table is written along with each save, so it lists both names by now.
    EXPECT_EQ(ReadRaw(Persistent() / "files_crc.json"), "\xEF\xBB\xBF{\"items\":9,\"model_data\":3}\n");
    // A reader accepts what was written.
    FileResourcesLoader again(*env.engine.Files(), env.engine.GetResources());
    EXPECT_EQ(again.NoGroup().GetFromFiles("items"), 9);
    EXPECT_EQ(again.NoGroup().LoadJson<std::vector<int>>("items")->back(), 2);
}

TEST_F(FileVersionsTest, FailedSaveKeepsTheOldVersionInMemoryAndOnDisk) {
    FileResourcesLoader loader(*env.engine.Files(), env.engine.GetResources());
    auto& store = loader.NoGroup();
    store.SaveFileWithVersion("items", std::string_view("[1]"), 2);
    // Three free bytes cannot hold the nine characters of the next text, so that save has to fail.
    env.engine.Files()->SetFreeBytesOverride(3);
    store.SaveFileWithVersion("items", std::string_view("[1,2,3,4]"), 5);
    // The version may rise only after the file is written. Version 5 beside the old content would
    // make the loader take stale data for new.
    EXPECT_EQ(store.GetFromFiles("items"), 2);
    EXPECT_GE(env.CountLogs("[WriteTextToFile] Save file 'items.json' err"), 1);
    env.engine.Files()->SetFreeBytesOverride(std::nullopt);
    // The earlier file is still whole, so the failed write did not cut it short.
    EXPECT_EQ(ReadRaw(Persistent() / "items.json"), "\xEF\xBB\xBF[1]\n");
    FileResourcesLoader again(*env.engine.Files(), env.engine.GetResources());
    EXPECT_EQ(again.NoGroup().GetFromFiles("items"), 2);
}

TEST_F(FileVersionsTest, GroupPathsAndFallBackToGroupZeroResources) {
    BuiltIn("items", "[0]");
    BuiltIn("reg_groups", R"({"a": {"id": 12, "ver": 5}})");
    env.engine.GetResources().RegisterText("Static/grp_12/items", "[12]");
    FileResourcesLoader loader(*env.engine.Files(), env.engine.GetResources());
    EXPECT_EQ(loader.NoGroup().DiskPath("items"), "items.json");
    EXPECT_EQ(loader.GetGroup(12).DiskPath("items"), "grp_12/items.json");
    EXPECT_EQ(loader.GetGroup(12).ResourcePath("items"), "Static/grp_12/items");
    // Group 5 has no resources of its own, so its path leads to group 0. Group 12 has its own copy
    // and keeps it.
    EXPECT_EQ(loader.GetGroup(5).ResourcePath("items"), "Static/grp_0/items");
    EXPECT_EQ(loader.GetGroup(5).LoadJsonFromResources<std::vector<int>>("items")->front(), 0);
    EXPECT_EQ(loader.GetGroup(12).LoadJsonFromResources<std::vector<int>>("items")->front(), 12);
    loader.GetGroup(12).SaveFileWithVersion("units", std::string_view("{}"), 1);
    EXPECT_TRUE(std::filesystem::exists(Persistent() / "grp_12" / "units.json"));
    // Group 5 was only read and has no folder on disk, so it is not listed.
    EXPECT_EQ(loader.GetSavedGroupsNums(), (std::vector<std::int32_t>{12}));
    loader.ClearAllGroups();
    EXPECT_FALSE(std::filesystem::exists(Persistent() / "grp_12"));
}

TEST_F(FileVersionsTest, RandomGroupFollowsTheWeights) {
    engine::Random random(7);
    // The "ver" number acts as the weight here: with 0 against 10 each roll must give group 4.
    auto table = static_data::GroupsProbability::FromText(R"({"a": {"id": 3, "ver": 0}, "b": {"id": 4, "ver": 10}})");
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(table.GetRandomGroup(random), 4);
    }
    // A table without groups yields group 1.
    EXPECT_EQ(static_data::GroupsProbability().GetRandomGroup(random), 1);
}

TEST_F(FileVersionsTest, RandomGroupOfLargeOrZeroWeights) {
    engine::Random random(7);
    // Their sum is past the 32-bit range: each is still picked about half of the time.
    auto large = static_data::GroupsProbability::FromText(
        R"({"a": {"id": 3, "ver": 2147483647}, "b": {"id": 4, "ver": 2147483647}})");
    std::map<std::int32_t, int> picks;
    for (int i = 0; i < 400; ++i) {
        ++picks[large.GetRandomGroup(random)];
    }
    EXPECT_EQ(picks.size(), 2u);
    // Of 400 draws about 200 are expected for each group. A limit of 100 is far below that, and
    // the fixed seed keeps the draws repeatable.
    EXPECT_GT(picks[3], 100);
    EXPECT_GT(picks[4], 100);
    // No weight at all: no roll lands below a running sum, so the last group is taken.
    auto zero = static_data::GroupsProbability::FromText(R"({"a": {"id": 3, "ver": 0}, "b": {"id": 4, "ver": 0}})");
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(zero.GetRandomGroup(random), 4);
    }
}

} // namespace
