/*
 * Checks a key-value store that is read from a JSON file when opened and written back by Save.
 * Each test works in a folder of its own, and usually opens a second store on the same path to see
 * what really reached the disk. The store's messages are collected in m_log, so a test can tell a
 * silent outcome from a reported one. Beyond plain round trips, the tests cover when a save may be
 * skipped, how the file is replaced, and what becomes of content that cannot be used.
 */
#include "engine/prefs.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that contents can be compared byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Replaces any earlier content. The stream is flushed and closed when the function returns, so a
// store opened right afterwards sees the whole text.
void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name together keep tests that run in parallel processes out
        // of each other's folders.
        m_dir = fs::temp_directory_path() /
                ("brantholm-prefs-" + std::to_string(::getpid()) + "-" + std::string(info->name()));
        // Process ids are reused, so a folder left by a run that was cut short could still be
        // here.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_path = m_dir / "prefs.json";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Builds a new store from whatever the file holds at that moment; tests call it again to check
    // what was saved. The callback refers to the fixture, so the store must not outlive the test.
    engine::Prefs Open() {
        return engine::Prefs(m_path, [this](const std::string& message) { m_log.push_back(message); });
    }

    fs::path m_dir;
    fs::path m_path;
    std::vector<std::string> m_log;
};

TEST_F(PrefsTest, MissingFileGivesEmptyStoreWithoutComplaint) {
    engine::Prefs prefs = Open();
    EXPECT_FALSE(prefs.HasKey("volume"));
    EXPECT_EQ(prefs.GetInt("volume", 7), 7);
    EXPECT_TRUE(m_log.empty());
    // Having nothing to write counts as success, so true does not mean that a file exists.
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(fs::exists(m_path)) << "nothing changed, nothing written";
}

TEST_F(PrefsTest, ValuesKeepTheirTypeAcrossSave) {
    {
        engine::Prefs prefs = Open();
        prefs.SetInt("level", 12);
        // 2^40 is beyond the 32-bit range, so this value is lost if it passes through an int
        // anywhere on the way.
        prefs.SetInt64("coins", int64_t{1} << 40);
        prefs.SetFloat("volume", 0.1f);
        // A whole number must still be written as a float. Stored as plain 2 it would come back as
        // an integer, and GetFloat would return its default.
        prefs.SetFloat("whole", 2.0f);
        prefs.SetString("name", "K\xc3\xa4the");
        ASSERT_TRUE(prefs.Save());
    }
    engine::Prefs prefs = Open();
    EXPECT_EQ(prefs.GetInt("level"), 12);
    EXPECT_EQ(prefs.GetInt64("level"), 12);
    EXPECT_EQ(prefs.GetInt64("coins"), int64_t{1} << 40);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("whole"), 2.0f);
    EXPECT_EQ(prefs.GetString("name"), "K\xc3\xa4the");
    EXPECT_TRUE(m_log.empty());
}

TEST_F(PrefsTest, WrongTypeReadGivesDefault) {
    engine::Prefs prefs = Open();
    prefs.SetString("level", "12");
    prefs.SetInt("count", 3);
    prefs.SetFloat("ratio", 1.0f);
    prefs.SetInt64("big", int64_t{1} << 40);
    EXPECT_EQ(prefs.GetInt("level", -1), -1);
    EXPECT_EQ(prefs.GetFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("count", "none"), "none");
    EXPECT_EQ(prefs.GetInt("ratio", -1), -1);
    EXPECT_EQ(prefs.GetInt("big", -1), -1) << "does not fit an int";
    // A read of the wrong type returns the default but leaves the stored value in place.
    EXPECT_TRUE(prefs.HasKey("level"));
}

TEST_F(PrefsTest, SavesOnlyWhenSomethingChanged) {
    engine::Prefs prefs = Open();
    prefs.SetInt("level", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.IsDirty());

    // Replace the file behind the store's back: an unneeded Save() would overwrite it.
    WriteFile(m_path, "{\"marker\": 1}");
    prefs.SetInt("level", 1); // same value
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(ReadFile(m_path), "{\"marker\": 1}");

    prefs.SetFloat("level", 1.0f); // same number, other type: a change
    EXPECT_TRUE(prefs.IsDirty());
    prefs.DeleteKey("missing");
    ASSERT_TRUE(prefs.Save());
    // The number is written as 1.0 and not 1, which is what keeps its type for the next load.
    EXPECT_NE(ReadFile(m_path).find("1.0"), std::string::npos);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
    {
        engine::Prefs prefs = Open();
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.DeleteKey("a");
        ASSERT_TRUE(prefs.Save());
    }
    {
        engine::Prefs prefs = Open();
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetInt("b"), 2);
        prefs.DeleteAll();
        EXPECT_TRUE(prefs.IsDirty());
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_FALSE(Open().HasKey("b"));
}

TEST_F(PrefsTest, SaveIsAtomicAndLeavesNoTempFile) {
    engine::Prefs prefs = Open();
    prefs.SetString("k", "v");
    ASSERT_TRUE(prefs.Save());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
}

TEST_F(PrefsTest, EverySaveIsOwnerOnlyWhateverWasThereBefore) {
    // A world-readable file and a left-over temporary of an earlier version.
    WriteFile(m_path, "{}\n");
    // If Save wrote into this existing file, the file would keep its 0644 mode, and the rename
    // would carry that mode over to prefs.json.
    WriteFile(m_path.string() + ".tmp", "");
    fs::permissions(m_path, fs::perms(0644));
    fs::permissions(m_path.string() + ".tmp", fs::perms(0644));
    engine::Prefs prefs = Open();
    for (int i = 0; i < 3; ++i) {
        // The value differs in each round, so the store is dirty and Save really writes. The first
        // round replaces the 0644 file, the later ones a file the store wrote itself.
        prefs.SetInt("save", i);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(fs::status(m_path).permissions() & fs::perms::all, fs::perms(0600)) << "save " << i;
    }
}

TEST_F(PrefsTest, CorruptFileIsKeptAsideAndStoreStartsEmpty) {
    const struct {
        const char* name;
        const char* content;
    } cases[] = {
        {"truncated", "{\"level\": 3"},
        {"not an object", "[1, 2, 3]"},
        {"binary", "\x01\x02\xff"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case in an empty folder. With the previous case's prefs.json.corrupt still
        // there, the new one would be set aside under a numbered name.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_log.clear();
        WriteFile(m_path, c.content);

        engine::Prefs prefs = Open();
        EXPECT_FALSE(prefs.HasKey("level"));
        EXPECT_FALSE(m_log.empty());
        EXPECT_EQ(ReadFile(m_dir / "prefs.json.corrupt"), c.content);

        prefs.SetInt("level", 4);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Open().GetInt("level"), 4);
        // Saving the new prefs.json must leave the copy that was set aside untouched.
        EXPECT_EQ(ReadFile(m_dir / "prefs.json.corrupt"), c.content);
    }
}

// A value nested this deeply is treated like a corrupt file: the whole content is set aside,
// including the valid "level" next to it, and the store starts empty.
TEST_F(PrefsTest, DeeplyNestedValueIsSetAsideNeverWrittenBack) {
    for (const std::size_t depth : {std::size_t{10000}, std::size_t{100000}}) {
        SCOPED_TRACE(depth);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_log.clear();
        const std::string content =
            "{\"level\": 3, \"deep\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
        WriteFile(m_path, content);

        engine::Prefs prefs = Open();
        EXPECT_FALSE(prefs.HasKey("level"));
        EXPECT_FALSE(prefs.HasKey("deep"));
        ASSERT_FALSE(m_log.empty());
        EXPECT_NE(m_log.front().find("cannot parse"), std::string::npos) << m_log.front();
        EXPECT_EQ(ReadFile(m_dir / "prefs.json.corrupt"), content);

        prefs.SetInt("level", 4);
        ASSERT_TRUE(prefs.Save());
        // The nested value alone takes at least 20000 characters, so a file below 100 bytes shows
        // that none of it was written back.
        EXPECT_LT(fs::file_size(m_path), 100u);
        EXPECT_EQ(Open().GetInt("level"), 4);
    }
}

TEST_F(PrefsTest, SecondCorruptFileDoesNotReplaceTheFirst) {
    WriteFile(m_path, "first broken");
    // Opening is what moves the broken file aside, so the store itself can be dropped at once.
    Open();
    WriteFile(m_path, "second broken");
    Open();
    EXPECT_EQ(ReadFile(m_dir / "prefs.json.corrupt"), "first broken");
    EXPECT_EQ(ReadFile(m_dir / "prefs.json.corrupt.1"), "second broken");
}

// Arrays, objects and booleans have no getter here: HasKey sees them and GetInt gives its default.
// They must still be carried along when another key is saved.
TEST_F(PrefsTest, UnknownValueTypesSurviveASave) {
    WriteFile(m_path, R"({"flags": [1, 2], "nested": {"x": true}, "level": 2})");
    engine::Prefs prefs = Open();
    EXPECT_TRUE(prefs.HasKey("flags"));
    EXPECT_EQ(prefs.GetInt("flags", -1), -1);
    prefs.SetInt("level", 3);
    ASSERT_TRUE(prefs.Save());
    const auto saved = nlohmann::json::parse(ReadFile(m_path));
    EXPECT_EQ(saved["flags"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(saved["nested"]["x"], true);
    EXPECT_EQ(saved["level"], 3);
}

TEST_F(PrefsTest, ValuesWithoutJsonFormAreRefused) {
    engine::Prefs prefs = Open();
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("inf", std::numeric_limits<float>::infinity());
    prefs.SetString("bytes", "\xff\xfe");
    EXPECT_FALSE(prefs.HasKey("nan"));
    EXPECT_FALSE(prefs.HasKey("inf"));
    EXPECT_FALSE(prefs.HasKey("bytes"));
    // One message for each refused value: JSON has no form for NaN or infinity, and the string is
    // not valid UTF-8. Nothing was stored, so the store also stays unchanged.
    EXPECT_EQ(m_log.size(), 3u);
    EXPECT_FALSE(prefs.IsDirty());
}

TEST_F(PrefsTest, FailedSaveReportsAndKeepsChangesPending) {
    // The target is a folder, so the rename over it fails.
    fs::create_directories(m_path);
    engine::Prefs prefs = Open();
    // Drops whatever opening on a folder reported, so that a message found below must come from
    // Save.
    m_log.clear();
    prefs.SetInt("level", 5);
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(m_log.empty());
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_FALSE(fs::exists(m_dir / "prefs.json.tmp"));

    fs::remove_all(m_path);
    // Succeeds without setting the value again, because the failed save left the change pending.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Open().GetInt("level"), 5);
}

} // namespace
