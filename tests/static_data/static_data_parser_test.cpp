#include "static_data/file_resources_loader.h"
#include "static_data/game_localization.h"
#include "static_data/static_data_file_name.h"
#include "static_data/static_data_parser.h"
#include "static_data_test_env.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using static_data::StaticDataParser;
using static_data_test::TestEnv;

engine::Promise<void> Immediately() {
    return engine::Promise<void>::Resolved();
}

class ParserTest : public ::testing::Test {
protected:
    void SetUp() override { env.engine.GetResources().AddTextFolder(STATIC_DATA_FIXTURES, "Static/"); }
    void TearDown() override { static_data::GameLocalization::ResetStatics(); }

    TestEnv env;
    static_data::FileResourcesLoader loader{*env.engine.Files(), env.engine.GetResources()};
};

TEST_F(ParserTest, LoadsTheFixtureSetWithoutIssues) {
    static_data::GameLocalization texts;
    static_data::StaticData data(&texts);
    StaticDataParser parser(
        static_data::StaticDataFileName::ALL(), loader.NoGroup(), [] { return 0.0; }, Immediately);
    auto loaded = data.GetStaticData(parser);
    ASSERT_TRUE(loaded.IsResolved()) << loaded.GetError().ToString();
    EXPECT_EQ(data.Units().Size(), 4u);
    EXPECT_EQ(data.Settings()->IAPPrefix, "fx_");
    EXPECT_EQ(data.Bank()[7]->ProductId(), "fx_7");
    EXPECT_EQ(texts.Localize("unit_11"), "Archer");
    EXPECT_EQ(data.Versions().at("units"), 2);
    EXPECT_EQ(data.ModelVersionData().Version, 3);
    for (const auto& issue : data.Issues()) {
        ADD_FAILURE() << issue.ToString();
    }
}

TEST_F(ParserTest, ProgressStaysBelowOneAndYieldsAfterEachSlowStep) {
    double now = 0.0;
    int yields = 0;
    std::vector<float> fractions;
    const auto names = static_data::StaticDataFileName::ALL();
    ASSERT_EQ(names.size(), 20u);
    StaticDataParser parser(
        names, loader.NoGroup(), [&] { return now += 0.025; },
        [&] {
            ++yields;
            return engine::Promise<void>::Resolved();
        });
    auto result = parser.Parse([&](float fraction) { fractions.push_back(fraction); });
    ASSERT_TRUE(result.IsResolved());
    ASSERT_FALSE(fractions.empty());
    EXPECT_EQ(static_cast<int>(fractions.size()), yields);
    for (float f : fractions) {
        EXPECT_LT(f, 1.0f);
        EXPECT_LE(f, 19.0f / 20.0f);
    }
}

TEST_F(ParserTest, FastParseNeverYields) {
    int yields = 0;
    StaticDataParser parser(
        static_data::StaticDataFileName::ALL(), loader.NoGroup(), [] { return 5.0; },
        [&] {
            ++yields;
            return engine::Promise<void>::Resolved();
        });
    EXPECT_TRUE(parser.Parse().IsResolved());
    EXPECT_EQ(yields, 0);
}

TEST_F(ParserTest, LanguageWithoutTextsFallsBackToEnglish) {
    const std::vector<std::string> langs = {"de"};
    static_data::GameLocalization::AddLangsFromServer(&langs);
    static_data::GameLocalization::SetLocaleValue("de");
    StaticDataParser parser(
        static_data::StaticDataFileName::ALL(), loader.NoGroup(), [] { return 0.0; }, Immediately);
    auto result = parser.Parse();
    ASSERT_TRUE(result.IsResolved());
    EXPECT_EQ(result.Value()->Files.Localization.at("unit_11"), "Archer");
}

TEST(ParserFailureTest, MissingTextsRejectInsteadOfHanging) {
    TestEnv env;
    env.engine.GetResources().RegisterText("Static/grp_0/lang_en", R"({"no_lang": {}})");
    static_data::FileResourcesLoader loader(*env.engine.Files(), env.engine.GetResources());
    StaticDataParser parser(
        {"items", "lang_fr"}, loader.NoGroup(), [] { return 0.0; }, Immediately);
    auto result = parser.Parse();
    ASSERT_TRUE(result.IsRejected());
    EXPECT_EQ(result.GetError().Kind(), "StaticData");
    EXPECT_NE(result.GetError().Message().find("lang_en"), std::string::npos);
}

TEST(ParserFailureTest, LoadFailureRejectsGetStaticData) {
    TestEnv env;
    env.engine.GetResources().RegisterText("Static/grp_0/lang_en", R"({"lang": {}})");
    static_data::FileResourcesLoader loader(*env.engine.Files(), env.engine.GetResources());
    StaticDataParser parser(
        {"items", "lang_en"}, loader.NoGroup(), [] { return 0.0; }, Immediately);
    static_data::StaticData data;
    auto result = data.GetStaticData(parser);
    ASSERT_TRUE(result.IsRejected());
    EXPECT_NE(result.GetError().Message().find("Money1"), std::string::npos);
}

TEST(SampleDataTest, RepositoryDataSetLoadsWithoutIssues) {
    // STATIC_DATA_SAMPLE_DIR points the check at another copy of the set.
    const char* override_dir = std::getenv("STATIC_DATA_SAMPLE_DIR");
    const std::filesystem::path folder = override_dir != nullptr ? std::filesystem::path(override_dir)
                                                                 : std::filesystem::path(BRANTHOLM_SOURCE_DIR) / "data";
    if (!std::filesystem::exists(folder / "grp_0" / "items.json")) {
        GTEST_SKIP() << "no sample data set in data/grp_0";
    }
    TestEnv env;
    env.engine.GetResources().AddTextFolder(folder, "Static/");
    static_data::FileResourcesLoader loader(*env.engine.Files(), env.engine.GetResources());
    static_data::GameLocalization texts;
    static_data::StaticData data(&texts);
    StaticDataParser parser(
        static_data::StaticDataFileName::ALL(), loader.NoGroup(), [] { return 0.0; }, Immediately);
    auto loaded = data.GetStaticData(parser);
    ASSERT_TRUE(loaded.IsResolved()) << loaded.GetError().ToString();
    EXPECT_FALSE(data.Units().Empty());
    EXPECT_FALSE(data.Waves().Empty());
    for (const auto& entry : env.logs) {
        // A fresh install has no downloaded version table yet; anything else is a problem of the set.
        if (entry.type == engine::LogType::Error && entry.text.find("files_crc.json") == std::string::npos) {
            ADD_FAILURE() << entry.text;
        }
    }
    for (const auto& issue : data.Issues()) {
        ADD_FAILURE() << issue.ToString();
    }
}

} // namespace
