/*
 * Drives the sound manager frame by frame and reads the results from the calls its audio sources
 * record and from the log. A request passes the settings check, loads its clip through the assets
 * loader and then starts on the effect, loop or music source. Loading takes frames, so a test
 * either preloads a clip or runs frames before it looks. The guard times and repeat gaps follow
 * engine time, which moves only when Frames is called.
 */
#include "core/assets_loader.h"
#include "core/sound_manager.h"
#include "core/sound_settings_source.h"
#include "engine/engine.h"
#include "engine/reactive_property.h"
#include "engine/widgets/audio_clip.h"
#include "engine/widgets/audio_source.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::AudioCall;

// The flags are public so that a test can change them in mid-run. With has set to false the
// manager stays silent even though music and sound are still true.
class FakeSoundSettings : public core::SoundSettingsSource {
public:
    bool HasSettings() const override { return has; }
    bool IsMusic() const override { return music; }
    bool IsSound() const override { return sound; }
    bool has = true;
    bool music = true;
    bool sound = true;
};

class SoundManagerTest : public ::testing::Test {
protected:
    // The timing checks count in these steps: 3 frames are 0.05 s, 7 frames about 0.117 s and 200
    // frames about 3.3 s.
    static constexpr double FRAME = 1.0 / 60.0;

    SoundManagerTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe([this](const std::string& m, const std::string&, engine::LogType) { log.push_back(m); });
    }

    // The clip is named after the part behind the last slash, so "sound/sfx/hit" becomes "hit". A
    // path without a slash keeps its whole text, since npos + 1 wraps to 0. Registering only
    // stores how to make the clip.
    void AddClip(const std::string& path, float length) {
        const std::string name = path.substr(path.rfind('/') + 1);
        engine.GetResources().Register<engine::AudioClip>(
            path, [name, length] { return std::make_shared<engine::AudioClip>(name, length); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Tick(FRAME);
        }
    }
    // Compares whole messages, while LoggedPart accepts any message that contains the text.
    bool Logged(const std::string& text) const { return std::find(log.begin(), log.end(), text) != log.end(); }
    bool LoggedPart(const std::string& part) const {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    }
    // Returns a copy of all effects started so far, in order. Tests compare its size before and
    // after a step, because the list is not emptied between steps.
    std::vector<AudioCall> OneShots() const {
        std::vector<AudioCall> shots;
        for (const AudioCall& call : sound.SoundSource()->Calls()) {
            if (call.method == "PlayOneShot") {
                shots.push_back(call);
            }
        }
        return shots;
    }
    // Loads the clip once so that later requests are answered from the cache in the same frame.
    void Preload(const std::string& key) {
        sound.LoadClip("sound/sfx/" + key).Done();
        Frames(2);
    }

    // Declared before the engine so that it is destroyed after it: the log subscriber writes into
    // this list for as long as the engine lives.
    std::vector<std::string> log;
    engine::Engine engine;
    FakeSoundSettings settings;
    engine::Component& host = engine.CreateObject("assets").AddComponent<engine::Component>();
    // The loader and the settings come before the sound manager, which is constructed with
    // references to both.
    core::AssetsLoader assets{host};
    core::SoundManager& sound = engine.CreateObject("sound").AddComponent<core::SoundManager>(assets, settings);
};

// The guard lasts 0.1 s. The request at 0.05 s is dropped and must not restart the guard: the next
// one comes about 0.117 s after the first start but only 0.067 s after the dropped request, and it
// has to play.
TEST_F(SoundManagerTest, SameEffectStartsAtMostOncePerGuardTime) {
    AddClip("sound/sfx/hit", 0.5f);
    Preload("hit");
    sound.PlaySound("hit");
    sound.PlaySound("hit");
    EXPECT_EQ(OneShots().size(), 1u);
    EXPECT_TRUE(sound.IsPlaying("hit"));
    Frames(3); // 0.05 s
    sound.PlaySound("hit");
    EXPECT_EQ(OneShots().size(), 1u);
    Frames(4); // past 0.1 s
    sound.PlaySound("hit");
    ASSERT_EQ(OneShots().size(), 2u);
    EXPECT_EQ(OneShots()[0], (AudioCall{"PlayOneShot", "hit", 1.0f}));
}

// Requests for a clip that is still loading merge into one start, and the first request's volume
// of 1 is the one used, not the later 0.5.
TEST_F(SoundManagerTest, RequestsMadeWhileTheClipLoadsPlayOnce) {
    AddClip("sound/sfx/hit", 0.5f);
    sound.PlaySound("hit");
    sound.PlaySound("hit", 1, 0.5f);
    Frames(2);
    ASSERT_EQ(OneShots().size(), 1u);
    EXPECT_FLOAT_EQ(OneShots()[0].volume, 1.0f);
}

// The second call in a round may land on the key just played, which the guard then drops, so one
// or two effects are both valid results. The seven frames at the end of a round outlast the 0.1 s
// guard and make all six keys available again.
TEST_F(SoundManagerTest, UnitAttackNeverRepeatsAKeyWithinTheGuard) {
    for (int i = 0; i < 6; ++i) {
        AddClip("sound/sfx/vbj_unit_attack" + std::to_string(i), 0.4f);
        Preload("vbj_unit_attack" + std::to_string(i));
    }
    for (int round = 0; round < 40; ++round) {
        const size_t before = OneShots().size();
        sound.UnitAttack();
        sound.UnitAttack();
        const auto shots = OneShots();
        const size_t played = shots.size() - before;
        ASSERT_GE(played, 1u);
        ASSERT_LE(played, 2u);
        if (played == 2) {
            EXPECT_NE(shots[before].clip, shots[before + 1].clip);
        }
        for (size_t i = before; i < shots.size(); ++i) {
            EXPECT_FLOAT_EQ(shots[i].volume, 0.3f);
        }
        Frames(7);
    }
}

// Three plays start at about 0, 0.9 and 1.8 s, and the key counts as playing until about 1.9 s.
// The time between 1.88 and 1.92 s is left unchecked, because the end may fall on either side of a
// frame there.
TEST_F(SoundManagerTest, RepeatsPlayAGapApartAndHoldTheKeyForTheirSpan) {
    AddClip("sound/sfx/coin", 1.0f);
    Preload("coin");
    const double start = engine.Time().time;
    sound.PlaySound("coin", 3, 0.5f);
    std::vector<double> played_at;
    size_t seen = 0;
    for (int frame = 0; frame < 200; ++frame) {
        // Looks before the frame is advanced, so that the first play, which starts within the
        // request itself, is noted at time 0.
        if (OneShots().size() > seen) {
            seen = OneShots().size();
            played_at.push_back(engine.Time().time - start);
        }
        const double now = engine.Time().time - start;
        if (now > 1.8 && now < 1.88) {
            EXPECT_TRUE(sound.IsPlaying("coin"));
        }
        if (now > 1.92) {
            EXPECT_FALSE(sound.IsPlaying("coin"));
        }
        Frames(1);
    }
    ASSERT_EQ(played_at.size(), 3u);
    EXPECT_NEAR(played_at[1] - played_at[0], 0.9, 2 * FRAME);
    EXPECT_NEAR(played_at[2] - played_at[1], 0.9, 2 * FRAME);
    for (const AudioCall& shot : OneShots()) {
        EXPECT_FLOAT_EQ(shot.volume, 0.5f) << "every repeat keeps the caller's volume";
    }
}

// Two repeats of the coin are still due when sound goes off. Running 200 frames passes both of
// their start times, and the count staying at 1 shows that they were cancelled and not just
// delayed. Requests made while off aren't kept for later either.
TEST_F(SoundManagerTest, SwitchingSoundOffSilencesLoopsEffectsAndPendingRepeats) {
    AddClip("sound/sfx/coin", 1.0f);
    AddClip("sound/sfx/engine", 2.0f);
    Preload("coin");
    sound.PlayLoopSound("engine");
    Frames(2);
    ASSERT_NE(sound.LoopSource("engine"), nullptr);
    sound.PlaySound("coin", 3);
    ASSERT_EQ(OneShots().size(), 1u);

    settings.sound = false;
    sound.ChangeSound(false);
    EXPECT_EQ(sound.LoopSource("engine"), nullptr);
    EXPECT_TRUE(Logged("All looped sounds stopped."));
    EXPECT_EQ(sound.SoundSource()->Calls().back().method, "Stop");
    Frames(200);
    sound.PlaySound("coin");
    sound.PlayLoopSound("engine");
    Frames(2);
    EXPECT_EQ(OneShots().size(), 1u);
    EXPECT_EQ(sound.LoopSource("engine"), nullptr);

    settings.sound = true;
    sound.ChangeSound(true);
    sound.PlaySound("coin");
    EXPECT_EQ(OneShots().size(), 2u);
}

// While the clip loads there is no source to stop, hence the log line about having none. The stop
// must still cancel the pending start, or the loop would begin once the load ends with nobody left
// to stop it.
TEST_F(SoundManagerTest, LoopStoppedWhileLoadingNeverStarts) {
    AddClip("sound/sfx/engine", 2.0f);
    sound.PlayLoopSound("engine");
    EXPECT_TRUE(sound.IsLoopLoading("engine"));
    EXPECT_TRUE(Logged("Play loop sound sound/sfx/engine"));
    sound.StopLoopSound("engine");
    EXPECT_TRUE(Logged("Has not looped sound to stop: engine"));
    Frames(3);
    EXPECT_EQ(sound.LoopSource("engine"), nullptr);

    sound.PlayLoopSound("engine");
    EXPECT_NE(sound.LoopSource("engine"), nullptr) << "cached now, so it starts at once";
    // Valid only until the loop is stopped, as the manager lets go of the source then.
    engine::AudioSource& loop = *sound.LoopSource("engine");
    EXPECT_TRUE(loop.Loop());
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_FLOAT_EQ(loop.Volume(), 1.0f);
    sound.StopLoopSound("engine");
    EXPECT_TRUE(Logged("Stop loop sound: engine"));
    EXPECT_EQ(sound.LoopSource("engine"), nullptr);
}

// A failed path is remembered, so a request repeated in quick succession costs one load and one
// warning. Registering the clip later changes nothing until UnloadAll clears that memory.
TEST_F(SoundManagerTest, AMissingClipIsWarnedAndLoadedOnceUntilTheAssetsAreUnloaded) {
    auto warnings = [this](const std::string& path) {
        return std::count_if(log.begin(), log.end(),
                             [&](const std::string& l) { return l.rfind("Audio clip at " + path + " is null", 0) == 0; });
    };
    int loads = 0;
    for (int i = 0; i < 50; ++i) {
        sound.PlaySound("late");
        // Sampled right after the request: a second load attempt in any of the 50 passes would
        // raise the count above 1.
        loads += assets.IsLoading("sound/sfx/late") ? 1 : 0;
        if (i % 10 == 0) {
            sound.PlayLoopSound("late_loop");
        }
        Frames(2);
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(warnings("sound/sfx/late"), 1);
    EXPECT_EQ(warnings("sound/sfx/late_loop"), 1);
    EXPECT_FALSE(sound.IsLoopLoading("late_loop"));

    AddClip("sound/sfx/late", 0.3f);
    AddClip("sound/sfx/late_loop", 0.3f);
    sound.PlaySound("late");
    Frames(2);
    EXPECT_TRUE(OneShots().empty()) << "not tried again per request";

    assets.UnloadAll();
    sound.PlaySound("late");
    sound.PlayLoopSound("late_loop");
    Frames(2);
    EXPECT_EQ(OneShots().size(), 1u);
    EXPECT_NE(sound.LoopSource("late_loop"), nullptr);
    EXPECT_EQ(warnings("sound/sfx/late"), 1);
}

// Adds the two music tracks, which lie directly under "sound/" and not in the effects folder. The
// property starts as false, which selects the menu track.
class SoundMusicTest : public SoundManagerTest {
protected:
    SoundMusicTest() {
        AddClip("sound/vbj_menu_music", 60.0f);
        AddClip("sound/vbj_lvl_music", 60.0f);
    }
    engine::ReactiveProperty<bool> playfield{false};
};

// The current music is set as soon as the request is made, before the clip has loaded, so it can't
// be taken as a sign that the track is audible. The number of recorded calls shows that asking for
// the same track again doesn't touch the source.
TEST_F(SoundMusicTest, MusicFollowsThePlayfield) {
    sound.Init(playfield.AsObservable());
    EXPECT_EQ(sound.CurrentMusic(), "vbj_menu_music");
    EXPECT_TRUE(Logged("Play music sound/vbj_menu_music"));
    Frames(2);
    engine::AudioSource& music = *sound.MusicSource();
    ASSERT_NE(music.Clip(), nullptr);
    EXPECT_EQ(music.Clip()->Name(), "vbj_menu_music");
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.Loop());
    EXPECT_FLOAT_EQ(music.Volume(), 0.75f);

    playfield.SetValue(true);
    Frames(2);
    EXPECT_EQ(music.Clip()->Name(), "vbj_lvl_music");
    const size_t calls = music.Calls().size();
    sound.PlayMusic("vbj_lvl_music");
    EXPECT_EQ(music.Calls().size(), calls) << "the track already set is left alone";
}

// Switching off clears the current name and sets the volume to 0, yet the track to return to must
// be remembered elsewhere. No frames run after switching on, so the clip has to come from the
// cache.
TEST_F(SoundMusicTest, MusicSwitchedOffAndOnStartsTheSameTrackAgain) {
    sound.Init(playfield.AsObservable());
    Frames(2);
    engine::AudioSource& music = *sound.MusicSource();
    sound.ChangeMusic(false);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(sound.CurrentMusic(), "");
    EXPECT_FLOAT_EQ(music.Volume(), 0.0f);
    sound.ChangeMusic(true);
    EXPECT_TRUE(music.IsPlaying()) << "the cached track starts again at once";
    EXPECT_FLOAT_EQ(music.Volume(), 0.75f);
}

TEST_F(SoundMusicTest, MusicOffOnlyLogs) {
    settings.music = false;
    sound.PlayMusic("vbj_lvl_music");
    Frames(2);
    EXPECT_TRUE(Logged("Play music. Enabled = False"));
    EXPECT_EQ(sound.CurrentMusic(), "");
    EXPECT_EQ(sound.MusicSource()->Clip(), nullptr);
}

// The first request is refused for lack of settings, not because music is off. Once settings
// exist, OnActivate alone has to start the track, without another Init or a change of the
// playfield.
TEST_F(SoundMusicTest, NoPlayerDataMeansSilenceUntilActivated) {
    settings.has = false;
    sound.Init(playfield.AsObservable());
    sound.PlaySound("vbj_btn_click");
    Frames(2);
    EXPECT_TRUE(Logged("Play music. Enabled = False"));
    EXPECT_EQ(sound.MusicSource()->Clip(), nullptr);

    settings.has = true;
    sound.OnActivate();
    Frames(2);
    EXPECT_TRUE(sound.MusicSource()->IsPlaying());
    sound.OnDeactivate();
    EXPECT_FALSE(sound.MusicSource()->IsPlaying());
}

// The slow track needs 5 frames and finishes after the newer one. Eight frames let both loads end,
// so the late result has to be ignored instead of replacing the track that was asked for last.
TEST_F(SoundMusicTest, AnEarlierSlowerSwitchEndsUnheard) {
    AddClip("sound/slow", 60.0f);
    engine.GetResources().SetLoadFrames("sound/slow", 5);
    sound.PlayMusic("slow");
    sound.PlayMusic("vbj_lvl_music");
    Frames(8);
    ASSERT_NE(sound.MusicSource()->Clip(), nullptr);
    EXPECT_EQ(sound.MusicSource()->Clip()->Name(), "vbj_lvl_music");
}

// A failed load must clear the current name; if it stayed, the next request for the same track
// would be taken as already set and skipped. The failure itself is forgotten only when the assets
// are unloaded.
TEST_F(SoundMusicTest, FailedTrackIsTriedAgainAfterTheAssetsAreUnloaded) {
    sound.PlayMusic("absent");
    Frames(2);
    EXPECT_TRUE(LoggedPart("sound/absent"));
    EXPECT_EQ(sound.CurrentMusic(), "");
    AddClip("sound/absent", 30.0f);
    assets.UnloadAll();
    sound.PlayMusic("absent");
    Frames(2);
    ASSERT_NE(sound.MusicSource()->Clip(), nullptr);
    EXPECT_TRUE(sound.MusicSource()->IsPlaying());
}

} // namespace
