/*
 * Checks how assets are registered under a path and read back, at once or over several frames.
 * Registered factories, literal texts and files of a folder all end up behind the same typed
 * lookup, which gives null for an unknown path or another type. Asynchronous loads move forward
 * only when the engine that owns the resources is ticked.
 */
#include "engine/engine.h"
#include "engine/resources.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using engine::Resources;
using engine::TextAsset;

// A plain struct with no engine base, which is all a registered asset type needs to be.
struct Clip {
    float length = 0;
};

TEST(ResourcesTest, LoadIsTypedAndUnknownPathsGiveNull) {
    Resources resources;
    resources.Register<Clip>("Sounds/click", [] { return std::make_shared<Clip>(Clip{0.25f}); });
    resources.RegisterText("Static/grp_0/sett", "{\"a\":1}");
    ASSERT_NE(resources.Load<Clip>("Sounds/click"), nullptr);
    EXPECT_FLOAT_EQ(resources.Load<Clip>("Sounds/click")->length, 0.25f);
    EXPECT_EQ(resources.Load<TextAsset>("Sounds/click"), nullptr) << "another type reads as null";
    EXPECT_EQ(resources.Load<Clip>("Sounds/missing"), nullptr);
    auto text = resources.Load<TextAsset>("Static/grp_0/sett");
    ASSERT_NE(text, nullptr);
    // The asset's name is the last segment of its path.
    EXPECT_EQ(text->name, "sett");
    EXPECT_EQ(text->text, "{\"a\":1}");
}

TEST(ResourcesTest, AsyncLoadCompletesOverFramesWithProgress) {
    engine::Engine engine;
    auto& resources = engine.GetResources();
    resources.Register<Clip>("Sounds/music", [] { return std::make_shared<Clip>(Clip{90.0f}); });
    resources.SetLoadFrames("Sounds/music", 4);
    auto request = resources.LoadAsync("Sounds/music");
    int completions = 0;
    request->OnCompleted([&] { ++completions; });
    std::vector<float> progress;
    // Progress is read before each tick. With four load frames the loop sees 0, 0.25, 0.5 and
    // 0.75, and the fourth tick ends it; quarters are exact in float, so the list can be compared
    // for equality.
    while (!request->IsDone()) {
        progress.push_back(request->Progress());
        engine.Tick(1.0 / 60.0);
    }
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    ASSERT_NE(request->As<Clip>(), nullptr);
    request->OnCompleted([&] { ++completions; });
    EXPECT_EQ(completions, 2) << "a callback on a finished load runs at once";

    // An unknown path still finishes, with an empty asset, so code that waits for the request is
    // not left hanging.
    auto missing = resources.LoadAsync("nothing/here");
    engine.Tick(1.0 / 60.0);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->Asset());
}

TEST(ResourcesTest, TextFolderExposesFilesWithoutExtension) {
    auto root = std::filesystem::temp_directory_path() / "resources_test_folder";
    // A failed assertion returns before the cleanup at the end, so what such a run left behind is
    // cleared first.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "grp_0");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the folder is read.
    std::ofstream(root / "grp_0" / "units.json") << "[1,2]";
    Resources resources;
    resources.AddTextFolder(root, "Static/");
    // The key is the prefix plus the relative path without its extension: "Static/" and
    // grp_0/units.json give "Static/grp_0/units".
    auto units = resources.Load<TextAsset>("Static/grp_0/units");
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->text, "[1,2]");
    EXPECT_TRUE(resources.Exists("Static/grp_0/units"));
    std::filesystem::remove_all(root);
}

} // namespace
