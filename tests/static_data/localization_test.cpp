/*
 * Checks text lookup with parameters, the choice of locale and the hooks that route the shared
 * foundation::Localize to one text table. The texts belong to a GameLocalization object, while the
 * chosen locale and the language list are static and are reset after each test.
 */
#include "foundation/game_hooks.h"
#include "static_data/game_localization.h"
#include "static_data_test_env.h"

#include <gtest/gtest.h>

namespace {

using static_data::GameLocalization;

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // tip_3 is left out on purpose: the gap is what the key count test relies on.
        texts.Load({{"two", "A @1 and @2."},
                    {"ten", "@1 @2 @3 @4 @5 @6 @7 @8 @9 @10 @11"},
                    {"lines", "one<br>two\\nthree"},
                    {"tip_1", "a"},
                    {"tip_2", "b"},
                    {"tip_4", "d"}});
    }
    // Without this a locale or server language set in one test would still apply in the next.
    void TearDown() override { GameLocalization::ResetStatics(); }

    static_data_test::TestEnv env;
    GameLocalization texts;
};

TEST_F(LocalizationTest, Parameters) {
    struct Case {
        const char* key;
        std::vector<std::string> parameters;
        const char* expected;
    };
    // @10 must not be read as @1 followed by a zero, hence the case with eleven parameters. A
    // missing parameter becomes empty text, and an unknown key such as coins comes back with @ in
    // front.
    const std::vector<Case> cases = {
        {"two", {"x", "y"}, "A x and y."},
        {"two", {"x"}, "A x and ."},
        {"two", {"", "y"}, "A  and y."},
        {"ten", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}, "a b c d e f g h i j k"},
        {"ten", {"a", "b"}, "a b         "},
        {"coins", {}, "@coins"},
        {"5x", {}, "x"},
        {"lines", {}, "one\ntwo\nthree"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(texts.Localize(c.key, c.parameters), c.expected);
    }
    // The cast selects the overload that takes a pointer; a null key gives a marker text and one
    // log entry.
    EXPECT_EQ(texts.Localize(static_cast<const std::string*>(nullptr)), "@null");
    EXPECT_EQ(env.CountLogs("Localize key is null"), 1);
}

TEST_F(LocalizationTest, KeysCountStopsAtTheFirstGap) {
    // Counting goes tip_1, tip_2 and stops at the missing tip_3, although tip_4 exists. The
    // underscore in the prefix is optional.
    EXPECT_EQ(texts.GetKeysCount("tip"), 2);
    EXPECT_EQ(texts.GetKeysCount("tip_"), 2);
    EXPECT_EQ(texts.GetKeysCount("none"), 0);
    EXPECT_TRUE(texts.ContainsKey("tip_4"));
}

TEST_F(LocalizationTest, LoadResolvesOnceAndHooksRouteTheSharedHelper) {
    GameLocalization fresh;
    EXPECT_TRUE(fresh.LocalizationLoaded().IsPending());
    fresh.Load({{"k", "v"}});
    EXPECT_TRUE(fresh.LocalizationLoaded().IsResolved());
    // A second load replaces the texts even though the loaded promise is already resolved.
    fresh.Load({{"k", "w"}});
    EXPECT_EQ(fresh.Localize("k"), "w");
    fresh.InstallHooks();
    EXPECT_EQ(foundation::Localize("k"), "w");
    fresh.UninstallHooks();
    EXPECT_EQ(foundation::Localize("k"), "@k");
}

TEST_F(LocalizationTest, LocaleChoice) {
    EXPECT_EQ(GameLocalization::GetValidLocale(), "en");
    GameLocalization::SetLocaleValue("EN");
    EXPECT_EQ(GameLocalization::GetValidLocale(), "EN");
    GameLocalization::SetLocaleValue("de");
    // de is remembered but not yet available, so en is used until the server list below adds it.
    EXPECT_EQ(GameLocalization::GetValidLocale(), "en");
    const std::vector<std::string> server = {"de", "en", "pt-br"};
    GameLocalization::AddLangsFromServer(&server);
    // en keeps its first place and is not added twice, whatever order the server sends.
    EXPECT_EQ(GameLocalization::AvailableLangs(), (std::vector<std::string>{"en", "de", "pt-br"}));
    EXPECT_EQ(GameLocalization::GetValidLocale(), "de");
    // Matching ignores case and returns the spelling held in the list.
    EXPECT_EQ(GameLocalization::GetValidLanguageCode("PT-BR", "pt"), "pt-br");
    EXPECT_EQ(GameLocalization::GetValidLanguageCode("fr-FR", "fr"), "");
    EXPECT_EQ(GameLocalization::GetApplicationLocale("", "de-DE", "de"), "de");
    EXPECT_EQ(GameLocalization::GetApplicationLocale("", "fr-FR", "fr"), "en");
    EXPECT_EQ(GameLocalization::GetLocaleByCapabilities("kk"), "ru");
    EXPECT_TRUE(static_data::LOCALE::NeedSpecialFont("ja"));
    EXPECT_FALSE(static_data::LOCALE::NeedSpecialFont("JA"));
}

} // namespace
