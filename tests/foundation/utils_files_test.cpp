/*
 * These tests cover saved files, log output and the disk space check, using temporary files and
 * fake free-space figures. Records are written through Utils into an envelope holding a type name,
 * a checksum and the data, then read back or refused with a logged reason. A small record with a
 * converter shows how a field is kept out of log output but not out of normal JSON. The space
 * tests register a checker with Utils for the length of a test and steer it through a fake host
 * and an overridden number of free bytes.
 */
#include "engine/hash.h"
#include "engine/json_fields.h"
#include "foundation/available_space_checker.h"
#include "foundation/disk_space.h"
#include "foundation/engine_fixture.h"
#include "foundation/free_space_host.h"
#include "foundation/no_logs_converter.h"
#include "foundation/utils_files.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace Utils = foundation::Utils;
using engine::Folder;
using engine::json::Opt;

// SAVE_FILE_TYPE goes into the saved envelope and is compared on reading, so changing it makes
// files saved earlier unreadable as this record.
struct Progress {
    static constexpr std::string_view SAVE_FILE_TYPE = "progress";

    int wave = 0;
    std::string hero;

    static const engine::json::Fields<Progress>& JsonFields() {
        // The table is built on the first call and shared afterwards, which is why a reference to
        // it can be returned.
        static const auto fields =
            engine::json::Fields<Progress>().Field("wave", &Progress::wave).Field("hero", &Progress::hero);
        return fields;
    }
};

// It has a wave field just as Progress does, so a refusal to load one as the other comes from the
// type name and not from data that fails to fit.
struct OtherRecord {
    static constexpr std::string_view SAVE_FILE_TYPE = "other";
    int wave = 0;
    static const engine::json::Fields<OtherRecord>& JsonFields() {
        static const auto fields = engine::json::Fields<OtherRecord>().Field("wave", &OtherRecord::wave);
        return fields;
    }
};

class UtilsFilesTest : public foundation_test::EngineTest {
protected:
    UtilsFilesTest() { UseTempFiles(); }

    engine::FileSystem& Files() { return *engine.Files(); }
    std::string Stored(std::string_view name) { return Files().ReadText(Folder::Persistent, name).Value(); }
    void Store(std::string_view name, std::string_view text) {
        // A failed ASSERT in a helper returns from the helper only; the calling test is marked
        // failed but carries on.
        ASSERT_TRUE(Files().WriteText(Folder::Persistent, name, text));
    }
};

TEST_F(UtilsFilesTest, UnsafeNamesAreRefusedEverywhere) {
    // These two files are what several of the names below would reach if they were resolved as
    // paths, so their survival at the end shows that no call touched them.
    Store("inside", "x");
    ASSERT_TRUE(Files().WriteText(Folder::Persistent, "sub/inside", "x"));
    const std::string absolute = (Files().PersistentPath() / "inside").string();
    // The names cover the parent folder, a subfolder with either kind of slash, an absolute path,
    // the empty name and the folder itself.
    const std::string names[] = {"../inside", "..", "sub/inside", "sub\\inside", absolute, "", "."};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Clearing the log for each name ties the count of six to the six calls below, one error
        // per call.
        logs.clear();
        EXPECT_FALSE(Utils::IsFileExists(name));
        Utils::RemoveFile(name);
        EXPECT_FALSE(Utils::CloneFile(name, "copy"));
        EXPECT_FALSE(Utils::CloneFile("inside", name));
        EXPECT_FALSE(Utils::SaveFile(name, Progress{}));
        EXPECT_FALSE(Utils::ReadFile<Progress>(name).has_value());
        EXPECT_EQ(Errors().size(), 6u);
        EXPECT_NE(Errors().front().find("refused the file name"), std::string::npos);
    }
    EXPECT_TRUE(Files().Exists(Folder::Persistent, "inside"));
    EXPECT_TRUE(Files().Exists(Folder::Persistent, "sub/inside"));
    EXPECT_FALSE(Files().Exists(Folder::Persistent, "copy"));
}

TEST_F(UtilsFilesTest, ExistRemoveAndCloneWithTheJsonForms) {
    Store("units.json", "[1]");
    // The JSON forms add the extension themselves, so "units" means units.json here, while the
    // plain form on the next line looks for a file called exactly "units".
    EXPECT_TRUE(Utils::IsJsonExists("units"));
    EXPECT_FALSE(Utils::IsFileExists("units"));

    EXPECT_TRUE(Utils::CloneJson("units", "backup"));
    EXPECT_EQ(Stored("backup.json"), "[1]");
    // A source that does not exist gives false without an error, unlike a destination that is
    // already taken.
    EXPECT_FALSE(Utils::CloneJson("missing", "other"));
    EXPECT_FALSE(Utils::IsJsonExists("other"));
    EXPECT_TRUE(Errors().empty());

    // An existing destination is never overwritten.
    Store("kept.json", "old");
    EXPECT_FALSE(Utils::CloneJson("units", "kept"));
    EXPECT_EQ(Stored("kept.json"), "old");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "[CloneFile] kept.json exists already");

    Utils::RemoveJson("units");
    EXPECT_FALSE(Utils::IsJsonExists("units"));
    // Removing a file that is already gone is no error: the count stays at the one left by the
    // refused clone.
    Utils::RemoveJson("units");
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(UtilsFilesTest, SaveFileReadsBackWhatWasWritten) {
    EXPECT_TRUE(Utils::SaveFile("progress.dat", Progress{12, "knight"}));
    // A successful save reports its full path at warning level, so a test that expects no warnings
    // cannot save a file this way.
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Save file " + Files().PersistentPath().string() + "/progress.dat"});
    const auto read = Utils::ReadFile<Progress>("progress.dat");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->wave, 12);
    EXPECT_EQ(read->hero, "knight");
    EXPECT_TRUE(Errors().empty());

    // The same file never loads as another record type.
    EXPECT_FALSE(Utils::ReadFile<OtherRecord>("progress.dat").has_value());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("it holds \"progress\", not \"other\""), std::string::npos);
}

// A file that is not there is reported as a warning, whereas one that is there but cannot be used
// is an error.
TEST_F(UtilsFilesTest, ReadFileOfAMissingFileWarns) {
    EXPECT_FALSE(Utils::ReadFile<Progress>("nothing.dat").has_value());
    EXPECT_EQ(Warnings(), std::vector<std::string>{"[ReadFile] nothing.dat not found"});
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UtilsFilesTest, ReadFileRefusesBadFilesAndLeavesThemAlone) {
    // Builds a saved file by hand. The data is stored as a string that itself contains JSON, so
    // the checksum covers its exact characters, spacing included.
    const auto envelope = [](std::string_view type, std::string_view data) {
        engine::json::Json json = engine::json::Json::object();
        json["type"] = type;
        json["md5"] = engine::Md5Hex(data);
        json["data"] = data;
        return engine::json::Dump(json);
    };
    std::string tampered = envelope("progress", R"({"wave":3,"hero":"mage"})");
    // Four letters replace four others after the checksum was taken, so the envelope still parses
    // and only the checksum disagrees.
    tampered.replace(tampered.find("mage"), 4, "king");

    // Each case gets one stage further than a plain parse failure would: text, envelope shape,
    // checksum, type name, then the record itself. The last two carry a correct checksum, so the
    // stated reason can only come from the later stage.
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not JSON", "{\"type\":", "is unreadable"},
        {"not an envelope", "[1, 2]", "not a saved record"},
        {"data changed after saving", tampered, "checksum mismatch"},
        {"another record type", envelope("other", R"({"wave":5})"), "it holds \"other\", not \"progress\""},
        {"a record that does not read", envelope("progress", R"({"wave":"x"})"), "is unreadable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store("bad.dat", c.text);
        logs.clear();
        EXPECT_FALSE(Utils::ReadFile<Progress>("bad.dat").has_value());
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find("[ReadFile] bad.dat"), std::string::npos) << Errors()[0];
        EXPECT_NE(Errors()[0].find(c.reason), std::string::npos) << Errors()[0];
        // A refused file must keep its contents, since reading neither repairs nor deletes it.
        EXPECT_EQ(Stored("bad.dat"), c.text);
    }
}

// The converter on auth_key is what separates log output from normal output; user has none and
// appears in both.
struct Login {
    std::string user;
    std::string auth_key;

    static const engine::json::Fields<Login>& JsonFields() {
        using foundation::NoLogsConverter;
        static const auto fields = engine::json::Fields<Login>()
                                       .Field("user", &Login::user)
                                       .Field("auth_key", &Login::auth_key,
                                              Opt<std::string>().Converter(NoLogsConverter::Read<std::string>,
                                                                           NoLogsConverter::Write<std::string>));
        return fields;
    }
};

TEST(UtilsLogsTest, NoLogsFieldsStayOutOfLogTokensOnly) {
    const Login login{"u1", "secret"};
    EXPECT_EQ(engine::json::Dump(Utils::ToJTokenForLogs(login)), R"({"user":"u1","auth_key":null})");
    // The flag has to be true once the log conversion has returned. If it stayed off, the ordinary
    // write below would store null in place of the key.
    EXPECT_TRUE(foundation::NoLogsConverter::UseForConvert());
    EXPECT_EQ(engine::json::WriteText(login), R"({"user":"u1","auth_key":"secret"})");
    const Login read = engine::json::ReadText<Login>(R"({"user":"u2","auth_key":"k"})");
    EXPECT_EQ(read.auth_key, "k");
}

// Stands in for the game: the two flags steer the checker, and the counter shows how often it
// asked for the window.
class FakeFreeSpaceHost : public foundation::FreeSpaceHost {
public:
    bool ShouldCheckFreeSpace() const override { return check_free_space; }
    bool IsGameLoaded() const override { return loaded; }
    void OpenNoFreeSpaceWindow() override { ++windows_opened; }

    bool check_free_space = true;
    bool loaded = true;
    int windows_opened = 0;
};

class AvailableSpaceTest : public foundation_test::EngineTest {
protected:
    AvailableSpaceTest() {
        // This comes before the checker is built, so that the checker is given the file system in
        // use after the switch to temporary files.
        UseTempFiles();
        checker_owner = std::make_unique<foundation::AvailableSpaceChecker>(*engine.Files(), host);
        Utils::SetAvailableSpaceChecker(checker_owner.get());
    }
    // The destructor body runs before the members are destroyed, so Utils lets go of the pointer
    // while the checker still exists. Without this, later tests would call through a dangling
    // pointer.
    ~AvailableSpaceTest() override { Utils::SetAvailableSpaceChecker(nullptr); }

    void SetFreeMegabytes(double megabytes) {
        // The cast drops the fraction of a byte, so 2.9 megabytes become 3040870 bytes.
        engine.Files()->SetFreeBytesOverride(static_cast<std::uint64_t>(megabytes * 1024 * 1024));
    }
    int NoSpaceLines() const {
        int count = 0;
        for (const auto& line : logs) {
            // The comparison adds one for a line with this exact text at plain Log level, and zero
            // for any other.
            count += line.text == "No available disk space to save logs" && line.type == engine::LogType::Log;
        }
        return count;
    }

    // The host is declared before the checker that is built on it, so it is destroyed after it.
    FakeFreeSpaceHost host;
    std::unique_ptr<foundation::AvailableSpaceChecker> checker_owner;
    foundation::AvailableSpaceChecker& checker() { return *checker_owner; }
};

TEST_F(AvailableSpaceTest, NeedRoundedUpToMegabytesMustBeBelowTheFreeOnes) {
    constexpr std::uint64_t MB = 1024 * 1024;
    // The need is rounded up to whole megabytes, the free space down, and the need must be
    // strictly smaller. With 2.9 MB free and MB + 1 bytes needed, 2 < 2 fails; with 2 free and MB
    // needed, 1 < 2 passes. Even a need of zero fails on a full disk, as 0 < 0 is false.
    const struct {
        double free_mb;
        std::uint64_t need_bytes;
        bool passes;
    } cases[] = {
        {1, 1, false},     {2, 1, true},  {2, MB, true}, {2, MB + 1, false},   {2.9, MB + 1, false},
        {3, 2 * MB, true}, {0, 0, false}, {1, 0, true},  {100, 99 * MB, true}, {100, 100 * MB, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.free_mb) + " MB free, need " + std::to_string(c.need_bytes));
        SetFreeMegabytes(c.free_mb);
        EXPECT_EQ(Utils::CheckAvailableSpace(c.need_bytes, false), c.passes);
    }
    // The text overload measures the text itself: one character rounds up to 1 MB, which fails
    // with 1 MB free and passes with 2.
    SetFreeMegabytes(1);
    EXPECT_FALSE(Utils::CheckAvailableSpace(std::string_view("a")));
    SetFreeMegabytes(2);
    EXPECT_TRUE(Utils::CheckAvailableSpace(std::string_view("a")));
    EXPECT_EQ(foundation::DiskSpace::FreeSpece(*engine.Files()), 2 * MB);
}

TEST_F(AvailableSpaceTest, OneWindowPerRunAndOnlyAfterLoad) {
    SetFreeMegabytes(1);
    // A check that fails before loading is logged but opens no window, and it does not use up the
    // single window of the run, which still opens further down.
    host.loaded = false;
    EXPECT_FALSE(checker().CheckAvailableSpace(std::uint64_t{1}));
    EXPECT_EQ(host.windows_opened, 0);
    EXPECT_EQ(NoSpaceLines(), 1);

    host.loaded = true;
    // The false argument holds back the window but not the log line.
    EXPECT_FALSE(checker().CheckAvailableSpace(std::uint64_t{1}, false));
    EXPECT_EQ(host.windows_opened, 0);
    EXPECT_FALSE(checker().CheckAvailableSpace(std::uint64_t{1}));
    EXPECT_EQ(host.windows_opened, 1);
    EXPECT_FALSE(checker().CheckAvailableSpace(std::uint64_t{1}));
    EXPECT_EQ(host.windows_opened, 1);
    // All four failed checks logged a line; only the window is limited to one.
    EXPECT_EQ(NoSpaceLines(), 4);
    EXPECT_TRUE(checker().WasWindowShown());
}

TEST_F(AvailableSpaceTest, SwitchedOffOrWithoutACheckerEveryWritePasses) {
    engine.Files()->SetFreeBytesOverride(0);
    host.check_free_space = false;
    // The 64-bit type is needed for the shift, since shifting a 32-bit int by 40 is undefined.
    // With zero bytes free, a need this large passes only if the comparison is skipped.
    EXPECT_TRUE(Utils::CheckAvailableSpace(std::uint64_t{1} << 40));
    host.check_free_space = true;
    Utils::SetAvailableSpaceChecker(nullptr);
    EXPECT_TRUE(Utils::CheckAvailableSpace(std::uint64_t{1} << 40));
    EXPECT_EQ(NoSpaceLines(), 0);
    EXPECT_EQ(host.windows_opened, 0);
}

} // namespace
