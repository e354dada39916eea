/*
 * Checks how the player's settings are read, changed, sent to the server and passed on to the
 * sound manager. Values from answers are merged into the record through Apply and send nothing,
 * while a setter compares with the stored value and queues a "settings_set" only on a difference.
 * SavedVars collects those changes from the sent batches. The sound test runs a real manager that
 * reads the switches back through the context.
 */
#include "core/assets_loader.h"
#include "core/sound_manager.h"
#include "engine/widgets/audio_clip.h"
#include "engine/widgets/audio_source.h"
#include "player/sound_settings_adapter.h"
#include "player/user_settings.h"
#include "player_fixture.h"
#include "static_data/game_localization.h"

#include <algorithm>

namespace {

using player::SettingValue;
using player::UserSettings;
using player_test::PlayerFixture;

class UserSettingsTest : public PlayerFixture {
protected:
    UserSettingsTest() {
        UseRequestService();
        // The pointer belongs to the current record and is valid only as long as that record
        // lives.
        settings = MakeCurrent().Settings();
    }
    void Apply(const std::string& json) {
        const auto record = User(json);
        current->Update(&record);
    }
    std::vector<engine::json::Json> SavedVars() const {
        std::vector<engine::json::Json> vars;
        for (const auto& request : SentRequests()) {
            // Requests that were not sent as a batch have no "requests" key. The empty default
            // lets the loop pass over them.
            for (const auto& entry : request.value("requests", engine::json::Json::array())) {
                if (entry.value("action", "") == "settings_set") {
                    vars.push_back(entry["vars"]);
                }
            }
        }
        return vars;
    }

    UserSettings* settings = nullptr;
};

TEST_F(UserSettingsTest, DefaultsBeforeAnyAnswer) {
    EXPECT_TRUE(settings->IsSound());
    EXPECT_TRUE(settings->IsMusic());
    EXPECT_TRUE(settings->IsNotificationsOn());
    EXPECT_TRUE(settings->IsVibration());
    EXPECT_FALSE(settings->IsQuestsAvailable());
    EXPECT_FALSE(settings->IsRatedUs());
    EXPECT_EQ(settings->LangPref(), static_data::GameLocalization::Locale());
    EXPECT_TRUE(settings->IsFirebaseAnalyticsAvailable());
    // The two analytics switches are separate, so turning this one off leaves the other on.
    settings->SetFirebaseAnalyticsAvailable(false);
    EXPECT_FALSE(settings->IsFirebaseAnalyticsAvailable());
    EXPECT_TRUE(settings->IsAppsFlyerAnalyticsAvailable());
    const auto& sound = context.SoundSettings();
    EXPECT_TRUE(sound.HasSettings());
    EXPECT_TRUE(sound.IsMusic());
}

TEST_F(UserSettingsTest, SettingACurrentValueSendsNothing) {
    // All three values equal the defaults, so nothing differs and nothing is sent, even though no
    // answer has ever set them.
    settings->SetMusic(true);
    settings->SetSound(true);
    settings->SetQuestsAvailable(false);
    EXPECT_EQ(http->Requests().size(), 0u);
}

TEST_F(UserSettingsTest, EveryChangeIsItsOwnSettingsSetInTheBatch) {
    // Something already in flight holds the batch back.
    player::UserData::SaveLocale(context);
    ASSERT_EQ(http->Requests().size(), 1u);
    settings->SetSound(false);
    settings->SetMusic(false);
    // The new values can be read at once, before the server has seen them.
    EXPECT_FALSE(settings->IsSound());
    EXPECT_FALSE(context.SoundSettings().IsMusic());
    // Answering the locale save releases the batch. The two changes travel together but stay two
    // entries, in the order they were made.
    Reply("{}");
    EXPECT_EQ(SentActions(), (std::vector<std::string>{"requests[uname]", "requests[settings_set,settings_set]"}));
    const auto vars = SavedVars();
    ASSERT_EQ(vars.size(), 2u);
    EXPECT_EQ(vars[0], engine::json::Parse(R"({"sound": 0})"));
    EXPECT_EQ(vars[1], engine::json::Parse(R"({"music": 0})"));
}

TEST_F(UserSettingsTest, ValuesFromAnAnswerDifferInKindFromValuesTheGameSets) {
    Apply(R"({"settings": {"rate_us": 1, "quests": 1, "preferred_language": "de"}})");
    EXPECT_EQ(http->Requests().size(), 0u);
    EXPECT_TRUE(settings->IsQuestsAvailable());
    EXPECT_EQ(settings->LangPref(), "de");
    // The answer stored its 1 as a 64-bit number and the setter stores another kind, so the two
    // are not equal and the change is sent once. The second call finds its own kind and sends
    // nothing.
    settings->SetRateUs(1);
    // With nothing left in flight, a second save would go out at once and be counted.
    Reply("{}");
    settings->SetRateUs(1);
    EXPECT_EQ(CountSent("requests[settings_set]"), 1);
    EXPECT_TRUE(settings->IsRatedUs());
}

TEST_F(UserSettingsTest, TypedReadsConvertOrGiveTheDefault) {
    Apply(R"({"settings": {"a": "5", "b": 2.5, "c": 3.5, "d": "x", "e": true, "f": {"k": 1}, "g": 9000000000}})");
    struct Case {
        const char* key;
        int32_t as_int;
        int64_t as_int64;
        bool as_bool;
        std::optional<std::string> text;
    };
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A numeric string reads
    // as a number but not as true. 9000000000 does not fit 32 bits and gives the default 0 there,
    // not a cut-off value. An object has no number, but its text is its compact JSON.
    const Case cases[] = {
        {"a", 5, 5, false, "5"},
        {"b", 2, 2, true, "2.5"},
        {"c", 4, 4, true, "3.5"},
        {"d", 0, 0, false, "x"},
        {"e", 1, 1, true, "True"},
        {"f", 0, 0, false, R"({"k":1})"},
        {"g", 0, 9000000000, true, "9000000000"},
        {"absent", 0, 0, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(settings->GetInt(c.key), c.as_int);
        EXPECT_EQ(settings->GetInt64(c.key), c.as_int64);
        EXPECT_EQ(settings->GetBool(c.key), c.as_bool);
        EXPECT_EQ(settings->GetString(c.key), c.text);
    }
}

TEST_F(UserSettingsTest, AnswersNeverRemoveKeysAndClearRestoresTheDefaults) {
    Apply(R"({"settings": {"sound": 0, "shop": 1}})");
    // Neither an empty "settings" object nor an answer without one removes what is stored.
    Apply(R"({"settings": {}})");
    Apply(R"({"info": {"level": 1}})");
    EXPECT_FALSE(settings->IsSound());
    EXPECT_TRUE(settings->IsShopAvailable());
    // An array cannot be merged by key, so it is reported in the log.
    Apply(R"({"settings": [1, 2]})");
    EXPECT_TRUE(AnyLogContains("\"settings\" is array"));
    settings->Clear();
    EXPECT_TRUE(settings->IsSound());
    EXPECT_FALSE(settings->Contains("shop"));
    // A time in milliseconds needs more than 32 bits, so this also checks that it is kept at full
    // width.
    settings->SetLastRewardTime(1700000000123);
    EXPECT_EQ(settings->LastRewardTime(), 1700000000123);
}

// The music and sound switches reach a real sound manager, which reads them back through the player's adapter.
TEST_F(UserSettingsTest, SoundSwitchesDriveTheSoundManagerOnlyOnChange) {
    // The manager loads its default music by this path, so the clip has to be registered before
    // PlayMusic. The frames run afterwards let the load finish.
    engine.GetResources().Register<engine::AudioClip>(
        "sound/vbj_menu_music", [] { return std::make_shared<engine::AudioClip>("vbj_menu_music", 30.0f); });
    engine::GameObject& object = engine.CreateObject("sound");
    engine::Component& host = object.AddComponent<engine::Component>();
    core::AssetsLoader assets{host};
    auto& sound = object.AddComponent<core::SoundManager>(assets, context.SoundSettings());
    context.SetSoundManager(&sound);
    sound.PlayMusic();
    engine.RunFrames(2);
    ASSERT_EQ(sound.CurrentMusic(), core::SoundManager::DefaultMusic);
    // Counts the stops recorded on the music source, so that a test step can be judged by the
    // difference.
    const auto stops = [&] {
        const auto& calls = sound.MusicSource()->Calls();
        return std::count_if(calls.begin(), calls.end(), [](const engine::AudioCall& c) { return c.method == "Stop"; });
    };

    // Silenced by something else (an advert): switching music on while it is on must not restart it.
    sound.StopMusic(true);
    const auto stops_before = stops();
    settings->SetMusic(true);
    settings->SetSound(true);
    // Music would be playing again if either setter had reached the manager without a change.
    EXPECT_TRUE(sound.CurrentMusic().empty());

    // A real change reaches the manager exactly once, seen as one more stop.
    settings->SetMusic(false);
    EXPECT_TRUE(sound.IsMusicOff());
    EXPECT_EQ(stops(), stops_before + 1);

    settings->SetMusic(true);
    EXPECT_FALSE(sound.IsMusicOff());
    EXPECT_EQ(sound.CurrentMusic(), core::SoundManager::DefaultMusic);

    // The sound switch must leave the music switch alone.
    settings->SetSound(false);
    EXPECT_TRUE(sound.IsSoundOff());
    EXPECT_FALSE(sound.IsMusicOff());

    // Without a current player the manager counts both as off.
    context.SetCurrentUser(nullptr);
    EXPECT_FALSE(context.SoundSettings().HasSettings());
    EXPECT_TRUE(sound.IsMusicOff());
    context.SetCurrentUser(current.get());

    // The context must drop the manager before the object that owns it is destroyed, or it would
    // keep a dangling pointer.
    context.SetSoundManager(nullptr);
    engine.Destroy(object);
    engine.RunFrames(1);
}

TEST(SettingValueTest, EqualityNeedsKindAndValue) {
    EXPECT_EQ(SettingValue(int32_t{1}), SettingValue(int32_t{1}));
    // The same number in 32 and 64 bits is not equal. Whole numbers from JSON become the 64-bit
    // kind, and the text "1" stays text.
    EXPECT_FALSE(SettingValue(int32_t{1}) == SettingValue(int64_t{1}));
    EXPECT_EQ(SettingValue::FromJson(engine::json::Json(1)), SettingValue(int64_t{1}));
    EXPECT_FALSE(SettingValue::FromJson(engine::json::Json("1")) == SettingValue(int64_t{1}));
}

} // namespace
