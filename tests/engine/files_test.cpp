/*
 * Exercises the engine's file access against a real directory under the system temp path: which
 * names and paths are refused, how bytes and text survive a round trip, and which error kind a
 * failure gives. The fixture picks a root and clears it before and after a test, but leaves
 * creating it to the first write, since some tests assert that refused paths and space queries
 * create nothing. Each fixture test builds its own FileSystem on that root; the two name tables
 * need neither.
 */
#include "engine/files.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::FileSystem;
using engine::Folder;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id plus test name keeps tests that run at the same time out of each other's
        // files.
        m_root = fs::temp_directory_path() /
                 ("brantholm-files-" + std::to_string(::getpid()) + "-" + std::string(info->name()));
        // An aborted run skips TearDown, so leftovers under a reused process id are cleared here
        // too.
        fs::remove_all(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path m_root;
};

TEST(FileNameTest, SafeNamesTable) {
    // The last row passes its length because a plain literal would end at the NUL and become "a",
    // which is a safe name. That is also why the field is a std::string.
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"save.json", true},
        {"a", true},
        {".hidden", true},
        {"..x", true},
        {"name with space", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"/etc", false},
        {"a\\b", false},
        {"C:\\x", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.name + "\"");
        EXPECT_EQ(FileSystem::IsSafeFileName(c.name), c.safe);
    }
}

TEST(FileNameTest, SafeRelativePathsTable) {
    // An empty segment is refused wherever it stands: "a//b", "a/" and "/abs" each contain one.
    // The NUL row needs its explicit length here as well, or it would only repeat "a/".
    const struct {
        std::string path;
        bool safe;
    } cases[] = {
        {"save.json", true}, {"bundles/ui/atlas.bin", true},
        {".cache/x", true},  {"", false},
        {"/abs", false},     {"a/../b", false},
        {"../a", false},     {"a/..", false},
        {"a/./b", false},    {"a//b", false},
        {"a/", false},       {"/", false},
        {"a\\..\\b", false}, {std::string("a/\0", 3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.path + "\"");
        EXPECT_EQ(FileSystem::IsSafeRelativePath(c.path), c.safe);
    }
}

TEST_F(FilesTest, WriteThenReadRoundTripsInEachFolder) {
    FileSystem files(m_root);
    // The length is explicit because the data starts with a NUL. The ten bytes also hold 0xff and
    // a CRLF, so text decoding or newline translation on the way would show as a mismatch.
    const std::string bytes("\x00\x01\xff text\r\n", 10);
    for (Folder folder : {Folder::Persistent, Folder::Cache, Folder::Streaming}) {
        // The folders deep/down do not exist yet, so the write has to create them.
        ASSERT_TRUE(files.WriteBytes(folder, "deep/down/blob.bin", bytes));
        const auto read = files.ReadBytes(folder, "deep/down/blob.bin");
        ASSERT_TRUE(read) << read.GetError().ToString();
        EXPECT_EQ(read.Value(), bytes);
        EXPECT_TRUE(files.Exists(folder, "deep/down/blob.bin"));
        EXPECT_EQ(files.FileSize(folder, "deep/down/blob.bin").Value(), bytes.size());
    }
    EXPECT_TRUE(fs::exists(files.PersistentPath() / "deep/down/blob.bin"));
    EXPECT_TRUE(fs::exists(files.CachePath() / "deep/down/blob.bin"));
    EXPECT_TRUE(fs::exists(files.StreamingPath() / "deep/down/blob.bin"));
    EXPECT_NE(files.PersistentPath(), files.CachePath());
}

TEST_F(FilesTest, WriteReplacesAtomicallyAndLeavesNoTempFile) {
    FileSystem files(m_root);
    ASSERT_TRUE(files.WriteText(Folder::Persistent, "save.json", "old"));
    ASSERT_TRUE(files.WriteText(Folder::Persistent, "save.json", "new"));
    EXPECT_EQ(files.ReadText(Folder::Persistent, "save.json").Value(), "new");
    // The exact listing is what shows that no temporary file stays beside the target.
    EXPECT_EQ(files.List(Folder::Persistent).Value(), std::vector<std::string>{"save.json"});
}

TEST_F(FilesTest, ReadTextDropsByteOrderMark) {
    FileSystem files(m_root);
    ASSERT_TRUE(files.WriteBytes(Folder::Streaming, "table.csv", "\xEF\xBB\xBFid,name\n"));
    EXPECT_EQ(files.ReadText(Folder::Streaming, "table.csv").Value(), "id,name\n");
    // Three mark bytes plus the eight of the text make 11: ReadText strips the mark, while
    // ReadBytes returns the file as stored.
    EXPECT_EQ(files.ReadBytes(Folder::Streaming, "table.csv").Value().size(), 11u);
}

TEST_F(FilesTest, UnsafePathsFailWithoutTouchingTheDisk) {
    FileSystem files(m_root);
    for (const char* path : {"../escape.txt", "/abs.txt", "a/../../b", "", "dir/", "x\\..\\y"}) {
        SCOPED_TRACE(path);
        const auto write = files.WriteText(Folder::Persistent, path, "x");
        ASSERT_FALSE(write);
        EXPECT_EQ(write.GetError().Kind(), engine::FILE_ERROR_UNSAFE_PATH);
        EXPECT_EQ(files.ReadText(Folder::Persistent, path).GetError().Kind(), engine::FILE_ERROR_UNSAFE_PATH);
        EXPECT_EQ(files.ReadBytes(Folder::Cache, path).GetError().Kind(), engine::FILE_ERROR_UNSAFE_PATH);
        EXPECT_EQ(files.Delete(Folder::Persistent, path).GetError().Kind(), engine::FILE_ERROR_UNSAFE_PATH);
        EXPECT_EQ(files.FileSize(Folder::Persistent, path).GetError().Kind(), engine::FILE_ERROR_UNSAFE_PATH);
        EXPECT_EQ(files.LastWriteTime(Folder::Persistent, path).GetError().Kind(), engine::FILE_ERROR_UNSAFE_PATH);
        // For Exists a refused path simply counts as absent.
        EXPECT_FALSE(files.Exists(Folder::Persistent, path));
    }
    EXPECT_EQ(files.List(Folder::Persistent, "..").GetError().Kind(), engine::FILE_ERROR_UNSAFE_PATH);
    // Holds only while neither SetUp nor the FileSystem constructor creates the root.
    EXPECT_FALSE(fs::exists(m_root)) << "nothing may be created for a refused path";
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "escape.txt.tmp"));
}

TEST_F(FilesTest, MissingFilesReportNotFound) {
    FileSystem files(m_root);
    EXPECT_EQ(files.ReadText(Folder::Persistent, "none.txt").GetError().Kind(), engine::FILE_ERROR_NOT_FOUND);
    EXPECT_EQ(files.FileSize(Folder::Persistent, "none.txt").GetError().Kind(), engine::FILE_ERROR_NOT_FOUND);
    EXPECT_EQ(files.LastWriteTime(Folder::Cache, "none").GetError().Kind(), engine::FILE_ERROR_NOT_FOUND);
    EXPECT_EQ(files.List(Folder::Cache, "nowhere").GetError().Kind(), engine::FILE_ERROR_NOT_FOUND);
    // The root of a Folder may be absent before the first write and then lists as empty, whereas
    // an absent named subfolder, like "nowhere" above, is an error.
    EXPECT_TRUE(files.List(Folder::Cache).Value().empty()) << "a folder not made yet is empty";
    EXPECT_FALSE(files.Exists(Folder::Persistent, "none.txt"));
    // Deleting what is not there succeeds, so callers need no Exists check first.
    EXPECT_TRUE(files.Delete(Folder::Persistent, "none.txt"));
    // Value() on a failed result throws std::logic_error, so callers must test the result first.
    EXPECT_THROW((void)files.ReadText(Folder::Persistent, "none.txt").Value(), std::logic_error);
}

TEST_F(FilesTest, ReadingAFolderIsAnError) {
    FileSystem files(m_root);
    // Writing the nested file is what creates "dir" as a folder.
    ASSERT_TRUE(files.WriteText(Folder::Persistent, "dir/file.txt", "x"));
    const auto read = files.ReadText(Folder::Persistent, "dir");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.GetError().Kind(), engine::FILE_ERROR_IO);
    EXPECT_FALSE(files.WriteText(Folder::Persistent, "dir", "x")) << "cannot replace a folder with a file";
    // The failed write must leave the folder and its contents in place.
    EXPECT_EQ(files.List(Folder::Persistent, "dir").Value(), std::vector<std::string>{"file.txt"});
}

TEST_F(FilesTest, ListIsSortedAndDeleteRemoves) {
    FileSystem files(m_root);
    for (const char* name : {"b.txt", "a.txt", "c/inner.txt", "B.txt"}) {
        ASSERT_TRUE(files.WriteText(Folder::Cache, name, name));
    }
    // Names sort by character code, so "B.txt" (66) comes before "a.txt" (97). The subfolder
    // appears as "c" alone; its contents need a listing of their own.
    EXPECT_EQ(files.List(Folder::Cache).Value(), (std::vector<std::string>{"B.txt", "a.txt", "b.txt", "c"}));
    EXPECT_EQ(files.List(Folder::Cache, "c").Value(), std::vector<std::string>{"inner.txt"});
    ASSERT_TRUE(files.Delete(Folder::Cache, "a.txt"));
    EXPECT_FALSE(files.Exists(Folder::Cache, "a.txt"));
    EXPECT_EQ(files.List(Folder::Cache).Value(), (std::vector<std::string>{"B.txt", "b.txt", "c"}));
}

TEST_F(FilesTest, LastWriteTimeIsUnixMilliseconds) {
    FileSystem files(m_root);
    ASSERT_TRUE(files.WriteText(Folder::Persistent, "t.txt", "x"));
    // The epoch of file_clock is up to the implementation, so the moment is built on the system
    // clock and converted. 1 March 2024 UTC is 1709251200000 ms, and the extra 1234 ms give
    // 1709251201234, which would not match if the time were cut to whole seconds.
    const auto when = std::chrono::file_clock::from_sys(std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} +
                                                        std::chrono::milliseconds(1234));
    fs::last_write_time(files.PersistentPath() / "t.txt", when);
    EXPECT_EQ(files.LastWriteTime(Folder::Persistent, "t.txt").Value(), int64_t{1709251200000} + 1234);
}

TEST_F(FilesTest, FreeBytesComesFromDiskUnlessOverridden) {
    FileSystem files(m_root);
    // The root does not exist yet, so the query must be answered without it.
    const auto real = files.FreeBytes(Folder::Persistent);
    ASSERT_TRUE(real) << real.GetError().ToString();
    EXPECT_GT(real.Value(), 0u);
    EXPECT_FALSE(fs::exists(m_root)) << "asking for space creates nothing";

    files.SetFreeBytesOverride(1024);
    EXPECT_EQ(files.FreeBytes(Folder::Cache).Value(), 1024u);
    // Zero is a real override, a full disk; it takes nullopt to return to the true figure.
    files.SetFreeBytesOverride(0);
    EXPECT_EQ(files.FreeBytes(Folder::Persistent).Value(), 0u);
    files.SetFreeBytesOverride(std::nullopt);
    EXPECT_GT(files.FreeBytes(Folder::Persistent).Value(), 0u);
}

} // namespace
