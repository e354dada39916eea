/*
 * Runs the parser over table files registered as text resources and checks its result, progress
 * reports, yields and rejections. ParserTest serves the whole fixtures folder, while the other
 * tests register single texts in a TestEnv of their own. A parser gets the file names, a loader, a
 * clock and a yield function; the tests steer the clock to make steps look fast or slow.
 * GetStaticData goes one step further than Parse and also loads the parsed tables.
 */
#include "static_data/file_resources_loader.h"
#include "support/source_dir.h"
#include "static_data/game_localization.h"
#include "static_data/static_data_file_name.h"
#include "static_data/static_data_parser.h"
#include "static_data_test_env.h"

#include <gtest/gtest.h>

namespace {

using static_data::StaticDataParser;
using static_data_test::TestEnv;

// The promise is settled from the start, so nothing has to drive the engine and the tests can read
// the outcome as soon as the call returns.
engine::Promise<void> Immediately() {
    return engine::Promise<void>::Resolved();
}

class ParserTest : public ::testing::Test {
protected:
    void SetUp() override { env.engine.GetResources().AddTextFolder((std::filesystem::path(brantholm::SourceDir()) / "tests" / "static_data" / "fixtures"), "Static/"); }
    // The added languages and the locale are set through static functions and outlive a test;
    // without the reset the "de" chosen below could reach later tests.
    void TearDown() override { static_data::GameLocalization::ResetStatics(); }

    TestEnv env;
    // Built from env, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    static_data::FileResourcesLoader loader{*env.engine.Files(), env.engine.GetResources()};
};

TEST_F(ParserTest, LoadsTheFixtureSetWithoutIssues) {
    // Declared before data, which gets its address, so that it is also destroyed after data.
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
    // Adds one failure per issue, so a broken fixture set shows all its issues in a single run.
    for (const auto& issue : data.Issues()) {
        ADD_FAILURE() << issue.ToString();
    }
}

TEST_F(ParserTest, ProgressStaysBelowOneAndYieldsAfterEachSlowStep) {
    double now = 0.0;
    int yields = 0;
    std::vector<float> fractions;
    const auto names = static_data::StaticDataFileName::ALL();
    // The bound 19/20 below rests on this count and has to change together with it.
    ASSERT_EQ(names.size(), 20u);
    // Each reading moves the clock on by 0.025, so time seems to pass between any two readings and
    // the steps count as slow.
    StaticDataParser parser(
        names, loader.NoGroup(), [&] { return now += 0.025; },
        [&] {
            ++yields;
            return engine::Promise<void>::Resolved();
        });
    auto result = parser.Parse([&](float fraction) { fractions.push_back(fraction); });
    ASSERT_TRUE(result.IsResolved());
    // Without this check the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(fractions.empty());
    // Progress is reported as often as the parser yields, no more and no less.
    EXPECT_EQ(static_cast<int>(fractions.size()), yields);
    for (float f : fractions) {
        EXPECT_LT(f, 1.0f);
        // With 20 files the highest report allowed is 19/20 = 0.95, so a caller must not wait for
        // 1 to learn that parsing is done; the promise tells that.
        EXPECT_LE(f, 19.0f / 20.0f);
    }
}

TEST_F(ParserTest, FastParseNeverYields) {
    int yields = 0;
    // The clock stands still at 5.0, so each step takes zero time whatever the starting value is.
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
    // The same English text that the first test finds, although the locale is "de".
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
    // The names list lang_fr, yet the message names lang_en: the failure reported is that of the
    // English file, which exists but has no "lang" object.
    EXPECT_NE(result.GetError().Message().find("lang_en"), std::string::npos);
}

// The texts stream out of the file's "lang" object: a text that is no string keeps its JSON form, a repeated key
// keeps its last text, and what lies beside "lang" is dropped.
TEST(ParserTextsTest, TheLanguageFileReadsItsLangObjectWhateverLiesAroundIt) {
    TestEnv env;
    env.engine.GetResources().RegisterText(
        "Static/grp_0/lang_en",
        R"({"meta": {"lang": {"x": "no"}}, "lang": {"a": "Archer", "n": 3, "o": {"k": [1, "v"]}, "a": "Again"},)"
        R"( "tail": [1, 2]})");
    static_data::FileResourcesLoader loader(*env.engine.Files(), env.engine.GetResources());
    StaticDataParser parser({"lang_en"}, loader.NoGroup(), [] { return 0.0; }, Immediately);
    auto result = parser.Parse();
    ASSERT_TRUE(result.IsResolved());
    // The "lang" nested in "meta" is not taken, so no "x" appears. The object value is written
    // back without the spaces of its source: {"k": [1, "v"]} becomes {"k":[1,"v"]}.
    const static_data::TextTable expected = {{"a", "Again"}, {"n", "3"}, {"o", R"({"k":[1,"v"]})"}};
    EXPECT_EQ(result.Value()->Files.Localization, expected);
}

TEST(ParserTextsTest, ALanguageFileWithoutALangObjectOrMalformedRejectsWithItsReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The texts are a list where the object belongs, an array as the root, and an object with a
    // trailing comma. The last is malformed JSON, and for it the message only has to name the
    // file.
    for (const Case& c : {Case{R"({"lang": ["a", "b"]})", "no \"lang\" object"},
                          Case{R"([{"lang": {"a": "b"}}])", "no \"lang\" object"},
                          Case{R"({"lang": {"a": "b",}})", "lang_en"}}) {
        SCOPED_TRACE(c.text);
        TestEnv env;
        env.engine.GetResources().RegisterText("Static/grp_0/lang_en", c.text);
        static_data::FileResourcesLoader loader(*env.engine.Files(), env.engine.GetResources());
        StaticDataParser parser({"lang_en"}, loader.NoGroup(), [] { return 0.0; }, Immediately);
        auto result = parser.Parse();
        ASSERT_TRUE(result.IsRejected());
        EXPECT_NE(result.GetError().Message().find(c.reason), std::string::npos) << result.GetError().Message();
    }
}

TEST(ParserFailureTest, LoadFailureRejectsGetStaticData) {
    TestEnv env;
    // An empty "lang" object is enough for the texts, so the failure comes from the items, which
    // are not registered and therefore lack Money1. It arrives as a rejected promise, where a
    // direct Load throws.
    env.engine.GetResources().RegisterText("Static/grp_0/lang_en", R"({"lang": {}})");
    static_data::FileResourcesLoader loader(*env.engine.Files(), env.engine.GetResources());
    StaticDataParser parser(
        {"items", "lang_en"}, loader.NoGroup(), [] { return 0.0; }, Immediately);
    static_data::StaticData data;
    auto result = data.GetStaticData(parser);
    ASSERT_TRUE(result.IsRejected());
    EXPECT_NE(result.GetError().Message().find("Money1"), std::string::npos);
}

} // namespace
