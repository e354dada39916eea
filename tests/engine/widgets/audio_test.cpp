/*
 * Checks how an audio source plays, pauses, loops and records its calls, measured in simulated
 * frames. The fixture builds one source and two clips, 1 s and 0.5 s long; the tests step
 * quarter-second frames and count how many pass before the source falls silent. The listener's
 * pause and volume are static and would carry over into the next test, so the fixture resets them
 * in TearDown.
 */
#include "engine/widgets/audio_clip.h"
#include "engine/widgets/audio_listener.h"
#include "engine/widgets/audio_source.h"
#include "engine/widgets/widget_test.h"

#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using engine::AudioCall;
using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;

class AudioTest : public widget_test::WidgetTest {
protected:
    std::shared_ptr<AudioClip> music = std::make_shared<AudioClip>("theme", 1.0f);
    std::shared_ptr<AudioClip> hit = std::make_shared<AudioClip>("hit", 0.5f);
    // The base fixture is complete before these members are initialised, so Make can already be
    // called here.
    AudioSource& source = Make("speaker").AddComponent<AudioSource>();

    void TearDown() override {
        AudioListener::SetPaused(false);
        AudioListener::SetVolume(1.0f);
    }
    // Frames (of a quarter second) until the source stops, up to a limit.
    int FramesUntilSilent(int limit = 40) {
        // Counting starts at 1, so the result is the number of frames stepped. A source still
        // playing after the limit, such as a looping one, gives -1.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (!source.IsPlaying()) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(AudioTest, PlayLastsTheClipLengthOverThePitch) {
    struct Case {
        const char* what;
        float pitch;
        bool loop;
        int frames;
    };
    // The theme lasts 1 s, so half pitch takes 1 / 0.5 = 2 s, or 8 frames. A negative pitch counts
    // by its size: 1 / 2 = 0.5 s, or 2 frames.
    const Case cases[] = {
        {"normal pitch", 1.0f, false, 4}, {"double pitch", 2.0f, false, 2}, {"reversed", -2.0f, false, 2},
        {"half pitch", 0.5f, false, 8},   {"looping", 1.0f, true, -1},
    };
    source.SetClip(music);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source.SetPitch(c.pitch);
        source.SetLoop(c.loop);
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_EQ(FramesUntilSilent(), c.frames);
        source.Stop();
    }
}

TEST_F(AudioTest, LoopWrapsTimeAndPausedGameTimeHoldsIt) {
    source.SetClip(music);
    source.SetLoop(true);
    source.Play();
    Frames(5);
    // Five frames make 1.25 s, which wraps past the 1 s end to 0.25.
    EXPECT_FLOAT_EQ(source.Time(), 0.25f);
    engine.SetTimeScale(0.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(source.Time(), 0.25f);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, StopPauseAndUnPause) {
    source.SetClip(music);
    source.Play();
    Frames(2);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    Frames(8);
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    // Half the clip was left at the pause, and the 8 paused frames used up none of it.
    EXPECT_EQ(FramesUntilSilent(), 2);
    source.Play();
    Frames(1);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    source.UnPause(); // nothing was paused
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, OneShotsPlayBesideTheClipAndAreRecorded) {
    source.SetVolume(0.8f);
    source.PlayOneShot(hit, 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(FramesUntilSilent(), 2);

    source.SetClip(music);
    source.Play();
    source.PlayOneShot(hit);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying()) << "stop ends the one-shots too";
    // The recorded volume is the source's volume times the scale of the call: 0.8 * 0.5 = 0.4, or
    // plain 0.8 when no scale is given.
    EXPECT_EQ(source.Calls(), (std::vector<AudioCall>{{"PlayOneShot", "hit", 0.4f},
                                                      {"Play", "theme", 0.8f},
                                                      {"PlayOneShot", "hit", 0.8f},
                                                      {"Stop", "theme", 0.8f}}));
}

TEST_F(AudioTest, MissingClipsWarnButAreRecorded) {
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(warnings.size(), 2u);
    ASSERT_EQ(source.Calls().size(), 2u);
    EXPECT_EQ(source.Calls()[0], (AudioCall{"Play", "", 1.0f}));
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenTheObjectComesAlive) {
    engine.RegisterTemplate("fx/coin", [this](engine::GameObject& o) {
        auto& s = o.AddComponent<AudioSource>();
        s.SetClip(hit);
    });
    engine::GameObject* coin = engine.Instantiate("fx/coin");
    ASSERT_NE(coin, nullptr);
    auto* s = coin->GetComponent<AudioSource>();
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_EQ(s->Calls().size(), 1u);
    EXPECT_EQ(s->Calls()[0].method, "Play");
    coin->SetActive(false);
    s->SetPlayOnAwake(false);
    coin->SetActive(true);
    // Neither switching the object off nor waking it with play-on-awake off adds a call, so the
    // one from Instantiate stays alone.
    EXPECT_EQ(s->Calls().size(), 1u);
}

TEST_F(AudioTest, ListenerPauseHoldsEverySource) {
    source.SetClip(music);
    source.Play();
    AudioListener::SetPaused(true);
    Frames(8);
    // Eight frames would cover the clip twice, yet a held source still counts as playing, unlike
    // one stopped by its own Pause.
    EXPECT_TRUE(source.IsPlaying());
    source.SetIgnoreListenerPause(true);
    // The full 4 frames are still to come, so the listener's pause consumed no clip time.
    EXPECT_EQ(FramesUntilSilent(), 4);
    AudioListener::SetVolume(2.0f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
}

TEST_F(AudioTest, ValuesAreKeptInRange) {
    source.SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
    source.SetPitch(10.0f);
    EXPECT_FLOAT_EQ(source.Pitch(), 3.0f);
    source.SetPitch(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source.Pitch(), 3.0f);
    // The single warning comes from NaN, which leaves the old pitch in place; numbers out of range
    // are clamped without one.
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_THROW(AudioClip("broken", -1.0f), std::invalid_argument);
}

} // namespace
