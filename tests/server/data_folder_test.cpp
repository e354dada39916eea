/*
 * Writes small data folders to a temporary directory and checks what the server reads from them:
 * the raw answer sent for requested files, and the game catalogue built from the tables. A
 * DataFolder is built on a folder that is already filled, so each test writes its files first.
 * Broken or absent input does not throw; it ends up in Problems() and leaves an empty answer or
 * built-in values.
 */
#include "server/data_folder.h"
#include "server/game_catalogue.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace {

using server::DataFolder;
using server::GameCatalogue;
using server::RequestedFile;

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number gives each test its own folder, so runs at the same time do not mix
        // their files.
        m_root = fs::temp_directory_path() / ("brantholm_data_" + std::to_string(std::random_device{}()));
        fs::create_directories(m_root);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed clean-up does not fail the
        // test.
        fs::remove_all(m_root, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        fs::create_directories((m_root / name).parent_path());
        // Binary mode keeps line ends as written, which the exact lengths in the answers depend
        // on. The temporary stream closes at the end of the statement, so the file is complete
        // when it is read.
        std::ofstream(m_root / name, std::ios::binary) << text;
    }

    fs::path m_root;
};

TEST_F(DataFolderTest, RawAnswerHoldsTheModelLineAndOnlyNewerRequestedFiles) {
    Write("grp_0/files_crc.json", "\xEF\xBB\xBF{\"items\":4,\"sett\":2,\"units\":7}\n");
    Write("grp_0/model_data.json", R"({"ver":3,"time":99})");
    Write("grp_0/items.json", "\xEF\xBB\xBF[1,2,3]\n");
    Write("grp_0/sett.json", "{}");
    Write("grp_0/units", "u;1\nu;2");
    const DataFolder data(m_root.string());
    EXPECT_TRUE(data.Problems().empty());

    // "sett" is left out because the requester already has version 2, "missions" because the
    // version table does not list it, and the second "items" because it was already sent.
    const std::vector<RequestedFile> requested = {
        {"items", 0}, {"sett", 2}, {"units", 6}, {"missions", 0}, {"items", 0}};
    // The first line is the model's version and time. Each file then has a header with name,
    // version and length, followed directly by its text, so only the length tells where the next
    // header begins. "[1,2,3]" counts 7: the byte order mark and the final line end are stripped.
    EXPECT_EQ(data.BuildRawAnswer(requested), "3;99\nitems;4;7\n[1,2,3]units;7;7\nu;1\nu;2");
    EXPECT_EQ(data.BuildRawAnswer({}), "3;99\n");
}

// The two Cyrillic letters take two bytes each, so the length is 2 by default and 4 when bytes are
// asked for. With no model file, the first line is "0;0".
TEST_F(DataFolderTest, LengthsCountCharactersOrBytes) {
    Write("files_crc.json", R"({"lang_ru":1})");
    Write("lang_ru.json", "\xD0\x94\xD0\xB0");
    const DataFolder data(m_root.string());
    EXPECT_EQ(data.BuildRawAnswer({{"lang_ru", 0}}), "0;0\nlang_ru;1;2\n\xD0\x94\xD0\xB0");
    EXPECT_EQ(data.BuildRawAnswer({{"lang_ru", 0}}, true), "0;0\nlang_ru;1;4\n\xD0\x94\xD0\xB0");
}

TEST_F(DataFolderTest, NamesOutsideTheVersionTableOrWithPathCharactersAreNeverRead) {
    // The two keys with path characters are dropped from the table and reported, one problem each.
    // "other" exists on disk but is not listed, which is enough for it not to be read.
    Write("files_crc.json", R"({"items":1,"../secret":5,"a/b":2})");
    Write("items.json", "[]");
    Write("other.json", "[]");
    Write("secret.json", "top secret");
    const DataFolder data(m_root.string());
    EXPECT_EQ(data.Versions().size(), 1u);
    EXPECT_EQ(data.Problems().size(), 2u);
    EXPECT_FALSE(data.ReadFile("other"));
    EXPECT_FALSE(data.ReadFile("../secret"));
    EXPECT_EQ(data.BuildRawAnswer({{"../secret", 0}, {"other", 0}, {"items", 0}}), "0;0\nitems;1;2\n[]");
    for (const char* name : {"", "..", "a/b", "a\\b", "a.b", "x y"}) {
        EXPECT_FALSE(DataFolder::IsSafeName(name)) << name;
    }
}

// A client still gets a well-formed answer, the model line with no files after it.
TEST_F(DataFolderTest, MissingOrBrokenFolderGivesNoFilesAndSaysWhy) {
    const DataFolder missing((m_root / "nowhere").string());
    EXPECT_EQ(missing.BuildRawAnswer({{"items", 0}}), "0;0\n");
    EXPECT_EQ(missing.Problems().size(), 1u);

    Write("files_crc.json", "{broken");
    const DataFolder broken(m_root.string());
    EXPECT_TRUE(broken.Versions().empty());
    ASSERT_EQ(broken.Problems().size(), 1u);
    EXPECT_NE(broken.Problems()[0].find("files_crc"), std::string::npos);
}

TEST_F(DataFolderTest, CatalogueReadsTheTablesItUnderstandsAndKeepsBuiltInValuesForTheRest) {
    // Only "items" is listed here, yet the values expected below also come from the unit and level
    // tables, so the catalogue does not need those in the version table.
    Write("files_crc.json", R"({"items":1})");
    Write("items.json", R"({"11":{"#id":"Money1"},"12":{"#id":"Exp"},"40":{"#id":"av","type":"avatar"},)"
                        R"("70":{"#id":"card_5","type":"unit","unit":5}})");
    Write("units.json", R"({"5":{"price":{"id":11,"cnt":250}},"6":{}})");
    // The list starts with the price of reaching level 2, so its single entry answers level 2 and
    // there is none for level 3.
    Write("unit_level_cost.json", R"({"1":{"unit":5,"cost":[[{"id":11,"cnt":10},{"id":70,"cnt":1}]]}})");
    Write("user_levels.json", R"({"1":{"need":{"id":12,"cnt":30},"reward":[{"id":11,"cnt":5}]},"2":{}})");
    Write("artifacts.json", "[not json");
    // The folder object is a temporary that is gone after this line, so the catalogue has to
    // answer from what it has read.
    const GameCatalogue catalogue{DataFolder(m_root.string())};

    EXPECT_EQ(catalogue.ItemId("Money1"), 11);
    // A table that was read replaces the built-in one as a whole: a name it does not list gives 0.
    EXPECT_EQ(catalogue.ItemId("Money2"), 0);
    EXPECT_EQ(catalogue.AvatarItems(), std::vector<int>{40});
    EXPECT_EQ(catalogue.UnitIds(), (std::vector<int>{5, 6}));
    EXPECT_EQ(catalogue.UnitPrice(5), (server::ItemAmount{11, 250}));
    EXPECT_EQ(catalogue.UnitCard(5), 70);
    ASSERT_TRUE(catalogue.UnitLevelCost(5, 2));
    EXPECT_EQ(catalogue.UnitLevelCost(5, 2)->size(), 2u);
    EXPECT_FALSE(catalogue.UnitLevelCost(5, 3));
    EXPECT_EQ(catalogue.ExpToNext(1), 30);
    EXPECT_FALSE(catalogue.ExpToNext(2)) << "the top level has no next";
    EXPECT_EQ(catalogue.ArtifactIds(), (std::vector<int>{1, 2, 3})) << "broken table: built-in values";
    bool reported = false;
    for (const auto& problem : catalogue.Problems()) {
        reported = reported || problem.find("artifacts") != std::string::npos;
    }
    EXPECT_TRUE(reported);
}

} // namespace

namespace {

// Differs from both bytes and code points: the letter with the emoji is 5 bytes and 2 code points,
// but 3 units.
TEST(DataFolderLengthTest, CharactersCountInUtf16Units) {
    EXPECT_EQ(server::Utf16Length(""), 0u);
    EXPECT_EQ(server::Utf16Length("abc"), 3u);
    EXPECT_EQ(server::Utf16Length("\xD0\xBF\xD1\x80"), 2u);     // two Cyrillic letters
    EXPECT_EQ(server::Utf16Length("a\xF0\x9F\x99\x82"), 3u);    // a letter and one emoji (a surrogate pair)
}

} // namespace
