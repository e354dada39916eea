/*
 * Checks which base folder PathUtil picks for document, cache and application files, given the
 * platform and the editor flag, and how it joins a file name to it. The folder tests pass a
 * hand-built AppPaths, so they need no engine. The last test uses the overload that asks the
 * engine for its paths and reports refused names in the log.
 */
#include "foundation/engine_fixture.h"
#include "foundation/path_util.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using foundation::AppPaths;
using foundation::PathUtil;

AppPaths Paths(engine::Platform platform, bool is_editor) {
    AppPaths paths;
    // Written with backslashes, so an expected result that starts with C:/Game also shows that
    // separators were converted.
    paths.data_path = "C:\\Game\\Assets";
    paths.persistent_data_path = "/data/persistent";
    paths.temporary_cache_path = "/data/cache";
    paths.streaming_assets_path = "/data/streaming";
    paths.platform = platform;
    paths.is_editor = is_editor;
    return paths;
}

// The editor puts documents and cache in folders beside Assets, yet its application files go to
// the plain cache folder, as on the phone.
TEST(PathUtilTest, FoldersByPlatform) {
    const struct {
        const char* name;
        AppPaths paths;
        std::string document;
        std::string cache;
        std::string application;
    } cases[] = {
        {"phone", Paths(engine::Platform::Android, false), "/data/persistent/save.bin", "/data/cache/save.bin",
         "/data/cache/save.bin"},
        {"editor", Paths(engine::Platform::WindowsEditor, true), "C:/Game/_doc_/save.bin",
         "C:/Game/_temporaryCachePath_/save.bin", "/data/cache/save.bin"},
        {"windows player", Paths(engine::Platform::WindowsPlayer, false), "C:/Game/Assets/save.bin",
         "C:/Game/Assets/save.bin", "C:/Game/Assets/../save.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathUtil::GetDocumentFilePath(c.paths, "save.bin"), c.document);
        EXPECT_EQ(PathUtil::GetTemporaryCacheFilePath(c.paths, "save.bin"), c.cache);
        EXPECT_EQ(PathUtil::GetApplicationFilePath(c.paths, "save.bin"), c.application);
        EXPECT_EQ(PathUtil::GetStreamingAssetsFilePath(c.paths, "a/b.json"), "/data/streaming/a/b.json");
    }
    const AppPaths windows = Paths(engine::Platform::WindowsPlayer, false);
    EXPECT_EQ(PathUtil::GetDocumentFolderPath(windows), "C:/Game/Assets");
    // The folder form keeps the backslashes and the unresolved "..", unlike the file form above.
    EXPECT_EQ(PathUtil::GetApplicationPath(windows), "C:\\Game\\Assets/../");
    EXPECT_EQ(PathUtil::GetStreamingAssetsPath(windows), "/data/streaming");
    EXPECT_EQ(PathUtil::GetTemporaryCacheFolderPath(Paths(engine::Platform::Android, false)), "/data/cache");
}

class PathUtilEngineTest : public foundation_test::EngineTest {};

TEST_F(PathUtilEngineTest, NamesThatLeaveTheFolderAreRefused) {
    UseTempFiles();
    EXPECT_EQ(PathUtil::GetDocumentFilePath("save.bin"),
              engine.Files()->PersistentPath().generic_string() + "/save.bin");
    // The name "a//b" is refused although it would stay inside the folder.
    for (const char* name : {"../outside", "/etc/passwd", "a//b", "a/../../b"}) {
        SCOPED_TRACE(name);
        // Clearing the log makes the single expected error belong to this name.
        logs.clear();
        EXPECT_EQ(PathUtil::GetDocumentFilePath(name), "");
        EXPECT_EQ(Errors().size(), 1u);
    }
}

} // namespace
