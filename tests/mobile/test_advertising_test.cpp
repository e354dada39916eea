/*
 * Checks the test advertising partner, which stands in for an advert network: loading is a timed
 * wait, and a show opens a plain window whose closing counts as the finished advert. The fixture
 * ticks a real engine frame by frame, and its callbacks count completed and failed shows.
 * Full-screen adverts take three seconds to load, so the tests tick past that before showing one,
 * and again after closing a window so that the result reaches the partner.
 */
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "foundation/utils_timing.h"
#include "mobile/advertising/test_advertising.h"
#include "mobile/advertising/test_reward_window.h"
#include "ui/windows_controller.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

using mobile::TestAdvertising;
using State = mobile::AbstractMobileAdvertising::State;

class TestAdvertisingHost : public engine::Component {};

class TestAdvertisingTest : public ::testing::Test {
protected:
    TestAdvertisingTest() {
        engine.Log().SetEcho(false);
        // Seconds does not move this clock; it just ticks frames, so the waits in these tests are
        // measured in frame time.
        engine.SetClock(std::make_unique<engine::ManualClock>(1700000000000LL, 0));
        root = &engine.CreateObject("Game");
        foundation::Utils::SetMainContainer(&root->AddComponent<TestAdvertisingHost>());
        // Registered before any show, since the window is created from this template.
        mobile::TestRewardWindow::RegisterTemplate(engine);
        windows = &engine.CreateObject("Windows").AddComponent<ui::WindowsController>();
        partner = &root->AddComponent<TestAdvertising>(mobile::AdvertisingEnvironment{},
                                                       [this] { return windows; });
    }
    ~TestAdvertisingTest() override { foundation::Utils::SetMainContainer(nullptr); }

    void Seconds(float seconds) {
        // The added half rounds to the nearest frame, so a product slightly below a whole number
        // loses none: 2.9 s is 174 frames, 0.2 s is 12.
        for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames) {
            engine.Tick(1.0f / 60);
        }
    }
    // Null when no test window is open, so callers check it before use.
    mobile::TestRewardWindow* Window() const { return windows->GetOpenWindow<mobile::TestRewardWindow>(); }

    engine::Engine engine;
    engine::GameObject* root = nullptr;
    ui::WindowsController* windows = nullptr;
    TestAdvertising* partner = nullptr;
    int completes = 0;
    int fails = 0;
};

TEST_F(TestAdvertisingTest, SettingsKeysPickWhatLoadsAndFullScreenAdvertsLoadAfterThreeSeconds) {
    struct Case {
        // The presence of a key decides, not its text: an empty is_rwrd still switches rewarded
        // adverts on.
        std::map<std::string, std::string> settings;
        bool reward;
        bool interstitial;
        bool banner;
    };
    const Case cases[] = {
        {{}, false, false, false},
        {{{"is_rwrd", ""}}, true, false, false},
        {{{"is_int", "x"}}, false, true, false},
        {{{"is_bn", "unit-7"}}, false, false, true},
        {{{"is_rwrd", "1"}, {"is_int", "2"}, {"is_bn", "3"}}, true, true, true},
    };
    for (const Case& c : cases) {
        // Each case gets its own partner on its own object, so no load state carries over from the
        // case before.
        auto& fresh = engine.CreateObject("Partner").AddComponent<TestAdvertising>(mobile::AdvertisingEnvironment{},
                                                                                  [this] { return windows; });
        fresh.UpdateData(c.settings);
        EXPECT_TRUE(fresh.Inited());
        EXPECT_EQ(fresh.IsBannerLoaded(), c.banner) << "a banner is loaded at once";
        EXPECT_EQ(fresh.CurrentRewardState(), c.reward ? State::LOADING : State::NONE);
        // 2.9 s and then 0.2 s more put the three-second mark between the two groups of checks.
        Seconds(2.9f);
        EXPECT_FALSE(fresh.IsRewardLoadedReactive().Value());
        EXPECT_FALSE(fresh.IsInterstitialLoadedReactive().Value());
        Seconds(0.2f);
        EXPECT_EQ(fresh.IsRewardLoadedReactive().Value(), c.reward);
        EXPECT_EQ(fresh.CurrentRewardState(), c.reward ? State::LOADED : State::NONE);
        EXPECT_EQ(fresh.IsInterstitialLoadedReactive().Value(), c.interstitial);
        if (c.banner) {
            EXPECT_EQ(fresh.BannerUnitId(), c.settings.at("is_bn"));
        }
        // Removes the object with its partner, so that it does not go on ticking beside the next
        // one.
        engine.Destroy(fresh.GetGameObject());
    }
}

TEST_F(TestAdvertisingTest, BannerSlotRequestNeverReportsLoaded) {
    // Unlike a banner from the settings, which is loaded at once, a request for a slot stays in
    // LOADING, even after five seconds.
    partner->LoadBannerAd(0, 1);
    Seconds(5);
    EXPECT_EQ(partner->CurrentBannerState(), State::LOADING);
    EXPECT_FALSE(partner->IsBannerLoaded());
}

TEST_F(TestAdvertisingTest, RewardedShowIsTheTestWindowAndItsClosePaysOnceWithoutClosing) {
    partner->UpdateData({{"is_rwrd", ""}});
    Seconds(3.1f);
    // The show must be accepted here, otherwise the window check below would say nothing about the
    // reward.
    ASSERT_TRUE(partner->ShowRewardAd(9, [this](const player::AdvertParams&) { ++completes; }, [this] { ++fails; }));
    mobile::TestRewardWindow* window = Window();
    ASSERT_NE(window, nullptr);
    Seconds(1);
    EXPECT_EQ(completes, 0) << "the reward waits for the window";
    EXPECT_TRUE(partner->IsAdShowing());
    window->Close();
    // Gives the closing window time to finish and report back; the reward is not expected in the
    // same call as Close.
    Seconds(0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_FALSE(partner->IsAdShowing());
    EXPECT_EQ(partner->CurrentRewardState(), State::LOADING) << "reloading after the show";
}

TEST_F(TestAdvertisingTest, InterstitialShowCompletesWhenTheWindowCloses) {
    partner->UpdateData({{"is_int", ""}});
    Seconds(3.1f);
    partner->ShowInterstitial(4, [this](const player::AdvertParams&) { ++completes; }, [this] { ++fails; });
    ASSERT_NE(Window(), nullptr);
    Window()->Close();
    Seconds(0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_FALSE(partner->IsAdShowing());
    // The shown advert is used up, and half a second is too short for another one to load.
    EXPECT_FALSE(partner->IsInterstitialLoadedReactive().Value());
}

TEST_F(TestAdvertisingTest, RewardedInterstitialShowOpensNothing) {
    // Reports the load directly, since no settings key of these tests starts one for this kind of
    // advert.
    partner->OnRewardedInterstitialLoaded();
    // The show is accepted, yet neither callback runs and no window opens: the sum of both
    // counters stays 0.
    EXPECT_TRUE(partner->ShowRewardedInterstitialAd(3, [this](const player::AdvertParams&) { ++completes; },
                                                    [this] { ++fails; }));
    Seconds(1);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(completes + fails, 0);
}

TEST_F(TestAdvertisingTest, ShowWhoseWindowIsRefusedFailsAndLeavesThePartnerFreeToShowAgain) {
    partner->UpdateData({{"is_rwrd", ""}});
    Seconds(3.1f);
    // With this lock held the controller refuses new windows, so the show starts but has nothing
    // to display.
    windows->AddNewWindowsCreationAvailableLock("busy");
    partner->ShowRewardAd(9, [this](const player::AdvertParams&) { ++completes; }, [this] { ++fails; });
    Seconds(0.5f);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(completes, 0);
    // The flag must be cleared on failure too, or the partner would count as busy for the second
    // show.
    EXPECT_FALSE(partner->IsAdShowing());
    windows->RemoveNewWindowsCreationAvailableLock("busy");
    // Asks for a new load and waits it out again before the retry.
    partner->LoadRewardAd();
    Seconds(3.1f);
    EXPECT_TRUE(partner->ShowRewardAd(9, [this](const player::AdvertParams&) { ++completes; }, [this] { ++fails; }));
    EXPECT_NE(Window(), nullptr);
}

TEST_F(TestAdvertisingTest, NothingReachesAPartnerDestroyedWhileItLoadsOrShows) {
    partner->UpdateData({{"is_rwrd", ""}, {"is_int", ""}});
    Seconds(3.1f);
    ASSERT_TRUE(partner->ShowRewardAd(9, [this](const player::AdvertParams&) { ++completes; }, [this] { ++fails; }));
    mobile::TestRewardWindow* window = Window();
    ASSERT_NE(window, nullptr);
    // Destroys the partner component alone. The window stays open and is closed afterwards, when
    // nobody may be told of it.
    engine.Destroy(*partner);
    Seconds(0.1f);
    window->Close();
    // Longer than a load, so a reload started by the close would also have come due.
    Seconds(4);
    EXPECT_EQ(completes + fails, 0);

    // The second half destroys a partner in the middle of loading. It has no check of its own: it
    // passes if the ticks beyond the three seconds run through.
    auto& loading = root->AddComponent<TestAdvertising>(mobile::AdvertisingEnvironment{}, [this] { return windows; });
    loading.UpdateData({{"is_rwrd", ""}});
    engine.Destroy(loading);
    Seconds(4);
}

} // namespace
