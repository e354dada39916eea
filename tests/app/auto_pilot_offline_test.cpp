/*
 * Flies the pilot over an open offline earnings window and checks which button it chose and which
 * request followed. Both tests start with the same unclaimed reward, 25 of item 1, and differ in
 * whether the partner has an advert on offer before the window opens. Server answers and the end
 * of the advert are fed in by hand, so the state between an answer and its result can be checked.
 */
#include "app/auto_pilot.h"
#include "battle_choice_fixture.h"
#include "meta_windows_fixture.h"
#include "player/user_ads.h"
#include "support/meta_fakes.h"
#include "windows/offline_earnings_window.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

constexpr int32_t ADVERT_POINT = 11;

// The offline earnings at the end of start-up, answered by the pilot: the advert road when its advert is offered,
// else the plain collect.
class AutoPilotOfflineTest : public windows_test::MetaWindowsTest {
public:
    AutoPilotOfflineTest() : MetaWindowsTest(Tables()) {
        context.SetAdvertising(&advertising);
        ApplyUser(R"({"offline": {"stats": [], "reward": [{"id": 1, "cnt": 25}]}})");
    }
    // Members of this class are destroyed before those of the base fixture, so the windows go
    // first, while the games and the advertising they were opened with still exist, and the
    // context drops its pointer last.
    ~AutoPilotOfflineTest() override {
        for (ui::AbstractWindow* window : engine.FindObjectsOfType<ui::AbstractWindow>()) {
            engine.Destroy(window->GetGameObject());
        }
        context.SetAdvertising(nullptr);
    }
    static std::map<std::string, std::string> Tables() {
        auto tables = player_test::SmallTables();
        // Doubled braces are how fmt writes a literal brace; the table becomes
        // {"offline_reward_x2_advert_id": 11}.
        tables["sett"] = fmt::format(R"({{"offline_reward_x2_advert_id": {}}})", ADVERT_POINT);
        return tables;
    }
    void Fly(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !pilot.Stop(); ++i) {
            driver.Frames(1);
            pilot.AfterFrame();
        }
    }

    battle::OfflineGames games;
    windows_test::RecordingAdvertising advertising;
    player_test::FakeAdPartner& partner = advertising.Add("a");
    app::AutoPilot pilot{engine, controller};
};

TEST_F(AutoPilotOfflineTest, WithoutAnAdvertThePilotCollectsAndTheWindowClosesOnTheAnswer) {
    engine::Handle<windows::OfflineEarningsWindow> window = windows::OfflineEarningsWindow::Of(games);
    Fly(1.0);
    // One request, although the window stays open under the pilot for the rest of the second: an
    // answered window is not pressed again.
    ASSERT_EQ(Sent("offline_reward"), 1);
    EXPECT_THAT(pilot.Answered(), ElementsAre("OfflineEarningsWindow: collect"));
    EXPECT_TRUE(window) << "open until the server answers";
    Reply(R"({"user": {"offline": {"stats": [], "reward": []}},
        "drop": [{"action": "offline_reward", "drop": [{"id": 1, "cnt": 25}]}]})");
    Fly(1.0);
    EXPECT_FALSE(window);
    EXPECT_FALSE(pilot.Stop());
}

TEST_F(AutoPilotOfflineTest, AnOfferedAdvertIsWatchedAndItsCollectNamesTheAdvert) {
    player_test::OfferRewardedAdvert(partner, "a", *user->Ads(), ADVERT_POINT);
    ASSERT_TRUE(windows::OfflineEarningsWindow::Of(games));
    Fly(1.0);
    EXPECT_THAT(pilot.Answered(), ElementsAre("OfflineEarningsWindow: advert collect"));
    ASSERT_EQ(advertising.shown, std::vector<int32_t>{ADVERT_POINT});
    network::AdOptions options;
    options.Adp_id = ADVERT_POINT;
    // Showing the advert sends nothing by itself; the collect request is expected after this
    // completion.
    advertising.completes.at(0)(options);
    driver.Frames(1);
    ASSERT_EQ(SentRequests().size(), 1u);
    EXPECT_EQ(SentRequests()[0]["advert_id"], ADVERT_POINT);
}

} // namespace
