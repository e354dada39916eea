/*
 * Resolves a build configuration from two named-value lookups, compiled-in and environment, and
 * checks how build settings, game constants and the local social profile read from it. Both
 * lookups are backed by in-memory maps, so a case spells out its whole input. The fixture listens
 * to the engine log, which lets tests count errors and warnings and search the text. The settings
 * tests share that fixture and make a record active with Enable before using the static accessors.
 * The current configuration is shared state, so a test that replaces it keeps the value SetCurrent
 * returns and puts it back at its end.
 */
#include "core/build_configuration.h"
#include "core/build_settings.h"
#include "core/game_consts.h"
#include "core/local_social_settings.h"
#include "engine/engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using core::BuildConfiguration;
using core::BuildKind;
using core::BuildSettings;
using core::GameConsts;
using core::GameTypeEnum;
using core::ServerTypeEnum;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

using Values = std::map<std::string, std::string, std::less<>>;

// The development profile a development build falls back to; release binaries carry none, so theirs is empty.
#ifdef NDEBUG
constexpr std::string_view DEV_UID;
constexpr std::string_view DEV_AUTH_KEY;
constexpr std::string_view DEV_ATTRIBUTION_KEY;
#else
// The profile members of BuildConfiguration are named only in this branch, so a compile with
// NDEBUG does not need them to exist.
constexpr std::string_view DEV_UID = BuildConfiguration::DEV_LOCAL_UID;
constexpr std::string_view DEV_AUTH_KEY = BuildConfiguration::DEV_LOCAL_AUTH_KEY;
constexpr std::string_view DEV_ATTRIBUTION_KEY = BuildConfiguration::DEV_ATTRIBUTION_DEV_KEY;
#endif

// The closure owns the map, so the lookup stays valid after the caller's argument is gone. An
// absent name gives nullopt, while a name stored with empty text gives an empty string; the table
// test below depends on that difference.
BuildConfiguration::Lookup From(Values values) {
    return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
        // The transparent comparator std::less<> in Values lets find take the string_view
        // directly, without building a std::string for the key.
        if (auto it = values.find(name); it != values.end()) {
            return it->second;
        }
        return std::nullopt;
    };
}

const std::string RELEASE_UID = "7340021";
// Lower case matters: the malformed-secrets test uses the same 32 hex digits in upper case and
// expects them to be refused.
const std::string RELEASE_AUTH_KEY = "0123456789abcdef0123456789abcdef";
const std::string RELEASE_DEV_KEY = "ReleaseKey000000000000";

// Each test gets a fresh fixture object, so the log and both counters start empty. Within one test
// they add up over all Resolve calls.
class BuildConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_engine.Log().SetEcho(false);
        // Every message is stored whatever its type, so a text search also covers plain messages;
        // only errors and warnings are counted as well. Subscribing in SetUp means that whatever
        // the test body logs is already captured.
        m_engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            m_log.push_back(message);
            if (type == engine::LogType::Error) {
                ++m_errors;
            } else if (type == engine::LogType::Warning) {
                ++m_warnings;
            }
        });
    }

    // The argument order is compiled first, environment second. Leaving out the environment gives
    // a lookup that answers nullopt for every name, which stands for no variable being set.
    BuildConfiguration Resolve(BuildKind kind, Values compiled, Values environment = {}) {
        return BuildConfiguration::Resolve(kind, From(std::move(compiled)), From(std::move(environment)));
    }

    // The newline after each message keeps a searched phrase from matching across the end of one
    // message and the start of the next.
    std::string AllLog() const {
        std::string all;
        for (const auto& line : m_log) {
            all += line + "\n";
        }
        return all;
    }

    // Resolve receives no engine, yet its messages are expected in this one's log, so the engine
    // has to be alive before a test resolves anything.
    engine::Engine m_engine;
    std::vector<std::string> m_log;
    int m_errors = 0;
    int m_warnings = 0;
};

// With both lookups empty, every field shows its default, including model group 99 and the test
// server type. Falling back this way is not a problem: Problems stays empty and no error is
// logged.
TEST_F(BuildConfigurationTest, DevelopmentBuildFallsBackToTheDevelopmentProfile) {
    BuildConfiguration c = Resolve(BuildKind::Development, {});
    EXPECT_EQ(c.LocalUid, DEV_UID);
    EXPECT_EQ(c.LocalAuthKey, DEV_AUTH_KEY);
    EXPECT_EQ(c.AttributionDevKey, DEV_ATTRIBUTION_KEY);
    EXPECT_EQ(c.ServerType, ServerTypeEnum::Test);
    EXPECT_EQ(c.GameType, GameTypeEnum::Game);
    EXPECT_EQ(c.ModelGroup, 99);
    EXPECT_EQ(c.ReleaseServerEntryPoint, BuildConfiguration::DEFAULT_RELEASE_SERVER);
    EXPECT_EQ(c.TestServerEntryPoint, BuildConfiguration::DEFAULT_TEST_SERVER);
    EXPECT_THAT(c.Problems, IsEmpty());
    EXPECT_EQ(m_errors, 0);
}

TEST_F(BuildConfigurationTest, ReleaseBuildWithoutSecretsGetsEmptyValuesWithoutErrors) {
    BuildConfiguration c = Resolve(BuildKind::Release, {});
    EXPECT_EQ(c.LocalUid, "");
    EXPECT_EQ(c.LocalAuthKey, "");
    EXPECT_EQ(c.AttributionDevKey, "");
    EXPECT_EQ(c.ServerType, ServerTypeEnum::Release);
    EXPECT_THAT(c.Problems, IsEmpty());
    EXPECT_EQ(m_errors, 0) << "errors count toward the crash uploads of the session";
    // Three values are missing but only one warning is expected: the attribution key is reported,
    // the two local profile values are not.
    EXPECT_EQ(m_warnings, 1);
    EXPECT_THAT(AllLog(), HasSubstr("BRANTHOLM_ATTRIBUTION_DEV_KEY is not configured for this release build"));
    EXPECT_THAT(AllLog(), Not(HasSubstr("BRANTHOLM_LOCAL_UID"))) << "a release has no local profile";
    EXPECT_THAT(AllLog(), Not(HasSubstr("BRANTHOLM_LOCAL_AUTH_KEY")));
}

// Precedence is decided for each value separately, not for a source as a whole. In the
// "environment over compiled" row the environment holds only the uid, so 222 replaces 111 while
// the two keys still come from the compiled map. An empty environment value counts as not set, so
// 111 survives it.
TEST_F(BuildConfigurationTest, ConfiguredSecretsAreUsedAndEnvironmentWins) {
    struct Case {
        const char* name;
        BuildKind kind;
        Values compiled;
        Values environment;
        std::string uid;
    };
    const Case cases[] = {
        {"compiled release",
         BuildKind::Release,
         {{"BRANTHOLM_LOCAL_UID", RELEASE_UID},
          {"BRANTHOLM_LOCAL_AUTH_KEY", RELEASE_AUTH_KEY},
          {"BRANTHOLM_ATTRIBUTION_DEV_KEY", RELEASE_DEV_KEY}},
         {},
         RELEASE_UID},
        {"environment release",
         BuildKind::Release,
         {},
         {{"BRANTHOLM_LOCAL_UID", RELEASE_UID},
          {"BRANTHOLM_LOCAL_AUTH_KEY", RELEASE_AUTH_KEY},
          {"BRANTHOLM_ATTRIBUTION_DEV_KEY", RELEASE_DEV_KEY}},
         RELEASE_UID},
        {"environment over compiled",
         BuildKind::Release,
         {{"BRANTHOLM_LOCAL_UID", "111"},
          {"BRANTHOLM_LOCAL_AUTH_KEY", RELEASE_AUTH_KEY},
          {"BRANTHOLM_ATTRIBUTION_DEV_KEY", RELEASE_DEV_KEY}},
         {{"BRANTHOLM_LOCAL_UID", "222"}},
         "222"},
        {"empty environment value keeps the compiled one",
         BuildKind::Release,
         {{"BRANTHOLM_LOCAL_UID", "111"},
          {"BRANTHOLM_LOCAL_AUTH_KEY", RELEASE_AUTH_KEY},
          {"BRANTHOLM_ATTRIBUTION_DEV_KEY", RELEASE_DEV_KEY}},
         {{"BRANTHOLM_LOCAL_UID", ""}},
         "111"},
        {"development uses a configured profile",
         BuildKind::Development,
         {},
         {{"BRANTHOLM_LOCAL_UID", "333"},
          {"BRANTHOLM_LOCAL_AUTH_KEY", RELEASE_AUTH_KEY},
          {"BRANTHOLM_ATTRIBUTION_DEV_KEY", RELEASE_DEV_KEY}},
         "333"},
    };
    for (const Case& c : cases) {
        // Adds the row's name to any failure message, since all rows fail at the same lines.
        SCOPED_TRACE(c.name);
        BuildConfiguration resolved = Resolve(c.kind, c.compiled, c.environment);
        EXPECT_EQ(resolved.LocalUid, c.uid);
        // Every row supplies the same two keys from one source or the other, so these expectations
        // need no column in the table.
        EXPECT_EQ(resolved.LocalAuthKey, RELEASE_AUTH_KEY);
        EXPECT_EQ(resolved.AttributionDevKey, RELEASE_DEV_KEY);
        EXPECT_THAT(resolved.Problems, IsEmpty());
    }
    // Checked after the loop because the counter covers all rows together.
    EXPECT_EQ(m_errors, 0);
}

TEST_F(BuildConfigurationTest, MalformedSecretsAreRefusedWithoutLoggingThem) {
    // One fault per value: letters in the uid, upper-case hex digits in the auth key, and a key of
    // only nine characters.
    const Values bad = {{"BRANTHOLM_LOCAL_UID", "12ab"},
                        {"BRANTHOLM_LOCAL_AUTH_KEY", "0123456789ABCDEF0123456789ABCDEF"},
                        {"BRANTHOLM_ATTRIBUTION_DEV_KEY", "short-key"}};

    BuildConfiguration development = Resolve(BuildKind::Development, {}, bad);
    EXPECT_EQ(development.LocalUid, DEV_UID);
    EXPECT_EQ(development.LocalAuthKey, DEV_AUTH_KEY);
    EXPECT_EQ(development.AttributionDevKey, DEV_ATTRIBUTION_KEY);
    // A refused value does not stop the others from being checked, so three bad values give three
    // problems, and each field still falls back to the development default.
    EXPECT_THAT(development.Problems, SizeIs(3));

    BuildConfiguration release = Resolve(BuildKind::Release, {}, bad);
    EXPECT_EQ(release.LocalUid, "");
    EXPECT_EQ(release.LocalAuthKey, "");
    EXPECT_EQ(release.AttributionDevKey, "");
    EXPECT_THAT(release.Problems, SizeIs(3));

    // Three errors from the development build plus three from the release build; the counter is
    // not reset between the two.
    EXPECT_EQ(m_errors, 6);
    for (const auto& [name, value] : bad) {
        EXPECT_THAT(AllLog(), HasSubstr(name));
        // The log has to name the variable so that it can be corrected, but must not contain the
        // value, because a mistyped secret is still close to the real one.
        EXPECT_THAT(AllLog(), Not(HasSubstr(value)));
    }
}

// Server and game type are given in both sources to show that the environment wins, and in mixed
// case ("Test", "EDITOR") to show that case is ignored.
TEST_F(BuildConfigurationTest, BuildKindsServersAndGroupFromConfiguration) {
    BuildConfiguration c = Resolve(BuildKind::Release,
                                   {{"BRANTHOLM_SERVER_TYPE", "release"},
                                    {"BRANTHOLM_GAME_TYPE", "game"},
                                    {"BRANTHOLM_TEST_SERVER", "http://127.0.0.1:8080/game"}},
                                   {{"BRANTHOLM_SERVER_TYPE", "Test"},
                                    {"BRANTHOLM_GAME_TYPE", "EDITOR"},
                                    {"BRANTHOLM_MODEL_GROUP", "7"},
                                    {"BRANTHOLM_RELEASE_SERVER", "https://live.example/api/"}});
    EXPECT_EQ(c.ServerType, ServerTypeEnum::Test);
    EXPECT_EQ(c.GameType, GameTypeEnum::Editor);
    EXPECT_EQ(c.ModelGroup, 7);
    // This address was given without a final slash and gains one; the release address already ends
    // in one and must not get a second.
    EXPECT_EQ(c.TestServerEntryPoint, "http://127.0.0.1:8080/game/") << "a base address always ends in a slash";
    EXPECT_EQ(c.ReleaseServerEntryPoint, "https://live.example/api/");
}

TEST_F(BuildConfigurationTest, UnknownBuildValuesAreLoggedAndIgnored) {
    BuildConfiguration c = Resolve(BuildKind::Development, {},
                                   {{"BRANTHOLM_SERVER_TYPE", "staging"},
                                    {"BRANTHOLM_GAME_TYPE", "tool"},
                                    {"BRANTHOLM_MODEL_GROUP", "many"},
                                    {"BRANTHOLM_TEST_SERVER", "ftp://files.example/"}});
    // Each refused value leaves its field at the development default: an unknown server or game
    // type, a group that is not a number, and an address with the ftp scheme.
    EXPECT_EQ(c.ServerType, ServerTypeEnum::Test);
    EXPECT_EQ(c.GameType, GameTypeEnum::Game);
    EXPECT_EQ(c.ModelGroup, 99);
    EXPECT_EQ(c.TestServerEntryPoint, BuildConfiguration::DEFAULT_TEST_SERVER);
    EXPECT_THAT(c.Problems, SizeIs(4));
    // Unlike the secrets, an ordinary setting is quoted in its message, which shows the reader
    // what was typed.
    EXPECT_THAT(AllLog(), HasSubstr("\"staging\" is neither \"release\" nor \"test\""));
}

TEST_F(BuildConfigurationTest, CompiledKindFollowsTheBuildType) {
#ifdef NDEBUG
    EXPECT_EQ(BuildConfiguration::CompiledKind(), BuildKind::Release);
#else
    EXPECT_EQ(BuildConfiguration::CompiledKind(), BuildKind::Development);
#endif
}

TEST_F(BuildConfigurationTest, CurrentCanBeReplacedAndRestored) {
    BuildConfiguration release = Resolve(BuildKind::Release, {});
    // SetCurrent returns the configuration it replaced. It is kept by value, so it can be put back
    // after the swap.
    BuildConfiguration previous = BuildConfiguration::SetCurrent(release);
    EXPECT_EQ(BuildConfiguration::Current().Kind, BuildKind::Release);
    EXPECT_EQ(core::LocalSocialSettings::LocalUid(), "");
    EXPECT_EQ(core::LocalSocialSettings::LocalAuthKey(), "");
    // A GameConsts built without arguments takes its values from the current configuration, so it
    // has to be constructed after the swap.
    EXPECT_EQ(GameConsts().Attribution.DevKey, "");
    // Without this, tests that run later in the same process would see the release configuration
    // as the current one.
    BuildConfiguration::SetCurrent(previous);
    EXPECT_EQ(BuildConfiguration::Current().Kind, previous.Kind);
}

// Adds nothing to the fixture; it only gives the settings tests a suite name of their own.
class BuildSettingsTest : public BuildConfigurationTest {};

// The static accessors read and write whichever record was enabled last. A record is the instance
// by identity, not by content, and losing the instance does not bring an earlier one back.
TEST_F(BuildSettingsTest, LastEnabledRecordIsTheInstance) {
    BuildSettings first;
    first.serverType = ServerTypeEnum::Test;
    first.Enable();
    EXPECT_TRUE(first.IsInstance());
    EXPECT_TRUE(BuildSettings::IsTest());
    EXPECT_FALSE(BuildSettings::IsRelease());
    {
        BuildSettings second;
        second.gameType = GameTypeEnum::Editor;
        second.modelGroup = 12;
        second.Enable();
        // No server type was set on this record, so the release answer is its default and shows
        // that the accessors have left the first record, which is set to test.
        EXPECT_TRUE(BuildSettings::IsRelease());
        EXPECT_TRUE(BuildSettings::IsEditor());
        EXPECT_EQ(BuildSettings::ModelGroup(), 12);

        // The static setters write through to the enabled record, so the change shows in the
        // fields of second itself.
        BuildSettings::SetServerType(ServerTypeEnum::Test);
        BuildSettings::SetIsUsingObb(true);
        BuildSettings::SetSendMailOnBuildSuccess(false);
        EXPECT_EQ(second.serverType, ServerTypeEnum::Test);
        EXPECT_TRUE(second.isUsingObb);
        EXPECT_FALSE(BuildSettings::SendMailOnBuildSuccess());

        BuildSettings copy = second;
        EXPECT_FALSE(copy.IsInstance()) << "a copy is not enabled by its source";
    }
    EXPECT_FALSE(first.IsInstance()) << "the instance is not handed back to an earlier record";
    // The second record is destroyed by now and the first is not the instance, yet Instance still
    // has to return the same object on every call.
    EXPECT_EQ(&BuildSettings::Instance(), &BuildSettings::Instance());
    first.Enable();
    EXPECT_TRUE(first.IsInstance());
}

TEST_F(BuildSettingsTest, RecordFromConfigurationCarriesItsKinds) {
    // A development build defaults to the test server, so the release answer below can only come
    // from the configured value.
    BuildConfiguration c = Resolve(
        BuildKind::Development, {},
        {{"BRANTHOLM_SERVER_TYPE", "release"}, {"BRANTHOLM_GAME_TYPE", "editor"}, {"BRANTHOLM_MODEL_GROUP", "5"}});
    BuildSettings settings(c);
    settings.Enable();
    EXPECT_TRUE(BuildSettings::IsRelease());
    EXPECT_TRUE(BuildSettings::IsEditor());
    EXPECT_EQ(BuildSettings::ModelGroup(), 5);
}

TEST_F(BuildSettingsTest, ServerEntryPointFollowsTheServerType) {
    BuildConfiguration c = Resolve(
        BuildKind::Development, {},
        {{"BRANTHOLM_RELEASE_SERVER", "https://live.example/"}, {"BRANTHOLM_TEST_SERVER", "http://127.0.0.1:9000/"}});
    EXPECT_EQ(GameConsts::ServerEntryPoint(ServerTypeEnum::Release, c), "https://live.example/");
    EXPECT_EQ(GameConsts::ServerEntryPoint(ServerTypeEnum::Test, c), "http://127.0.0.1:9000/");
    // The cast makes a value outside the two known server types; it selects no address and gives
    // an empty string.
    EXPECT_EQ(GameConsts::ServerEntryPoint(static_cast<ServerTypeEnum>(3), c), "");

    // The overload without arguments takes the address from the current configuration and the type
    // from the enabled record, so both are put in place before it is called.
    BuildConfiguration previous = BuildConfiguration::SetCurrent(c);
    BuildSettings settings;
    settings.serverType = ServerTypeEnum::Test;
    settings.Enable();
    EXPECT_EQ(GameConsts::ServerEntryPoint(), "http://127.0.0.1:9000/");
    EXPECT_EQ(GameConsts::FacebookAppId().size(), 16u);
    BuildSettings::SetServerType(ServerTypeEnum::Release);
    EXPECT_EQ(GameConsts::ServerEntryPoint(), "https://live.example/");
    // The static update address stays on the test server although the server type is now release.
    EXPECT_EQ(GameConsts::UpdateStaticEntryPoint(), "http://127.0.0.1:9000/");
    BuildSettings::SetServerType(static_cast<ServerTypeEnum>(3));
    EXPECT_EQ(GameConsts::ServerEntryPoint(), "");
    EXPECT_EQ(GameConsts::FacebookAppId(), "");
    BuildConfiguration::SetCurrent(previous);
}

TEST_F(BuildSettingsTest, ConstantsDeriveFromThePackageName) {
    const std::string package(GameConsts::DEF_PACKAGE_NAME);
    EXPECT_EQ(GameConsts::IOS_PACKAGE_NAME, package);
    EXPECT_EQ(GameConsts::HMS_PACKAGE_NAME, package + ".huawei");
    EXPECT_EQ(GameConsts::AMAZON_PACKAGE_NAME, package + ".amazon");
    EXPECT_EQ(GameConsts::IAPPrefixDefault, "aa_");
    EXPECT_EQ(GameConsts::BuildNameForModel, "main");
    EXPECT_EQ(std::to_string(GameConsts::VkAppId).size(), 7u);
    EXPECT_EQ(GameConsts::GoogleSignInClientId, GameConsts::GOOGLE_SIGN_IN_CLIENT_ID_ANDROID);
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with check; a match elsewhere gives npos.
    EXPECT_EQ(GameConsts::GOOGLE_SIGN_IN_CLIENT_ID_IOS_REVERSE.rfind("com.googleusercontent.apps.", 0), 0u);
    EXPECT_THAT(GameConsts::GOOGLE_SIGN_IN_CLIENT_ID_IOS_REVERSE,
                testing::EndsWith("-r2m8vbx5kt0qp7c1yjh4dl9ns6wefa3u"));
    EXPECT_EQ(GameConsts::NeedSocialNetwork("ru"), "vk");
    EXPECT_EQ(GameConsts::NeedSocialNetwork("en"), "fb_2");

    GameConsts consts(Resolve(BuildKind::Development, {}));
    EXPECT_EQ(consts.AppId, package);
    // The link's tail is cut at the package length plus 4, the length of "?id=", so the link has
    // to end with exactly the identifier of this package.
    EXPECT_EQ(consts.UpdateLink.substr(consts.UpdateLink.size() - package.size() - 4), "?id=" + package);
    EXPECT_EQ(consts.GCMProjectNumber, "");
    EXPECT_FALSE(consts.GDPRUrl1.has_value());
    EXPECT_EQ(consts.Attribution.AppId, package);
    EXPECT_EQ(consts.Attribution.DevKey, DEV_ATTRIBUTION_KEY);
}

TEST_F(BuildSettingsTest, FakeInitDataListsTheLocalProfileInOrder) {
    engine::json::Json data =
        core::LocalSocialSettings::GetFakeInitData(Resolve(BuildKind::Development, {}), "http://127.0.0.1:9000/");
    // The dump is compared as text, so the order of the keys and the unquoted true are part of
    // what is checked.
    EXPECT_EQ(engine::json::Dump(data),
              "{\"sn\":\"vk\",\"viewer_id\":\"" + std::string(DEV_UID) + "\",\"auth_key\":\"" +
                  std::string(DEV_AUTH_KEY) +
                  "\",\"locale\":\"ru\",\"isLocal\":true,\"server\":\"http://127.0.0.1:9000/\"}");

    engine::json::Json release = core::LocalSocialSettings::GetFakeInitData(Resolve(BuildKind::Release, {}), "");
    EXPECT_EQ(release["viewer_id"], "");
    EXPECT_EQ(release["auth_key"], "");
}

} // namespace
