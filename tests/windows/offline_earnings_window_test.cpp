/*
 * Opens the offline earnings window on a player record given as JSON, then collects either plainly
 * or through a rewarded advert. A collect goes out as a request on the fake HTTP client; Reply
 * answers it, and the drop in the answer ends up in the recording root. The window may close only
 * after a successful answer, while an error leaves it open for another try. The battles shown are
 * read from the player's records into the fixture, which keeps them alive for as long as the
 * window uses them.
 */
#include "battle_choice_fixture.h"
#include "meta_windows_fixture.h"
#include "player/user_ads.h"
#include "player/user_offline_earnings.h"
#include "support/meta_fakes.h"
#include "ui_views/ad_reward_button.h"
#include "windows/offline_earnings_window.h"
#include "windows/window_frames.h"

#include <fmt/format.h>

namespace {

using windows::OfflineEarningsWindow;

// The same id goes into the settings table and into the offered advert; the window's advert button
// becomes active only when the two agree.
constexpr int32_t ADVERT_POINT = 11;

std::map<std::string, std::string> OfflineTables() {
    auto tables = player_test::SmallTables();
    // The doubled braces are fmt's way to write a literal brace, so the result is a JSON object
    // with one number in it.
    tables["sett"] = fmt::format(R"({{"offline_reward_x2_advert_id": {}}})", ADVERT_POINT);
    return tables;
}

// The offline earnings of the current player, their window opened on the records the game reads from them, and a
// rewarded advert offered at the window's point.
class OfflineEarningsWindowTest : public windows_test::MetaWindowsTest {
public:
    OfflineEarningsWindowTest() : MetaWindowsTest(OfflineTables()) {
        context.SetAdvertising(&advertising);
    }
    // The order matters. This class's members are destroyed before the base destructor runs, so
    // the base's own clearing of windows would come too late for games and advertising. The
    // windows go first, then the battles they show, and last the player's link to the advertising.
    ~OfflineEarningsWindowTest() override {
        for (ui::AbstractWindow* window : engine.FindObjectsOfType<ui::AbstractWindow>()) {
            engine.Destroy(window->GetGameObject());
        }
        games.clear();
        context.SetAdvertising(nullptr);
    }

    // Takes the two lists as JSON text, by default no battles and a single reward of 25 of item 1.
    // The battles replace those of an earlier call, so an earlier window has to be closed before
    // this is called again.
    OfflineEarningsWindow* Open(const std::string& stats = "[]", const std::string& rewards = R"([{"id": 1, "cnt": 25}])") {
        ApplyUser(fmt::format(R"({{"offline": {{"stats": {}, "reward": {}}}}})", stats, rewards));
        const auto& records = user->OfflineEarnings()->Stats();
        // The stats may be absent from the record; an empty list then stands in for them.
        games = battle::GameStatsOfflineEarnings::ReadAll(records ? *records : std::vector<engine::json::Json>(),
                                                          context);
        OfflineEarningsWindow* window = OfflineEarningsWindow::Of(games).Get();
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(driver.Settle());
        return window;
    }
    void OfferAdvert() { player_test::OfferRewardedAdvert(partner, "a", *user->Ads(), ADVERT_POINT); }

    battle::OfflineGames games;
    windows_test::RecordingAdvertising advertising;
    // Bound to the partner that advertising creates, so it has to be declared after advertising:
    // members are initialised in the order of their declaration.
    player_test::FakeAdPartner& partner = advertising.Add("a");
};

// Goes through a refused close, a failed collect and a successful one on the same window. The
// failed one must leave everything as it was, because the second click uses the same button again.
TEST_F(OfflineEarningsWindowTest, TheWindowCannotCloseBeforeACollectAndAFailureKeepsItAndBothButtons) {
    OfferAdvert();
    OfflineEarningsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    bool closed = false;
    // The flag turns true only when the close promise resolves, so it tells a real close from a
    // window that merely stopped being current.
    window->ClosePromise().Done([&] { closed = true; }, [](const engine::Error&) {});
    EXPECT_TRUE(driver.FindText("[offline_window_title]") != nullptr);
    EXPECT_TRUE(driver.FindText("[offline_window__rewards_title]") != nullptr);
    window->Close();
    TapOutside();
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Current(), window) << "neither a close nor a tap outside ends it";

    ASSERT_TRUE(driver.Click(window->CollectButton()->GetGameObject()));
    ASSERT_EQ(SentRequests().size(), 1u);
    EXPECT_EQ(SentRequests()[0]["action"], "offline_reward");
    // Reading with a null default accepts both a missing advert_id and one sent as null.
    EXPECT_TRUE(SentRequests()[0].value("advert_id", engine::json::Json()).is_null())
        << "the plain collect names no advert";
    // An answer with an error carries no drop, so nothing is claimed and the window stays locked
    // against closing.
    Reply(R"({"error": "busy"})");
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(Logged("Error: "));
    EXPECT_EQ(Current(), window);
    EXPECT_FALSE(window->CanClose().Value());
    EXPECT_FALSE(closed);
    EXPECT_TRUE(game_root.claimed.empty());
    EXPECT_TRUE(driver.IsReachable(window->CollectButton()->GetGameObject())) << "no lock is left behind";
    EXPECT_TRUE(driver.IsReachable(window->AdButton()->GetGameObject()));
    EXPECT_EQ(ui_views::GetAdButtonState(*window->AdButton()), ui_views::AdButtonState::Active);

    ASSERT_TRUE(driver.Click(window->CollectButton()->GetGameObject()));
    // The list holds all requests so far: the failed collect and this one.
    ASSERT_EQ(SentRequests().size(), 2u);
    // The answer empties the offline record along with granting the drop, which is why no
    // unclaimed rewards are left at the end.
    Reply(R"({"user": {"offline": {"stats": [], "reward": []}, "items": {"1": 25}},
        "drop": [{"action": "offline_reward", "drop": [{"id": 1, "cnt": 25}]}]})");
    ASSERT_TRUE(driver.Settle());
    ASSERT_EQ(game_root.claimed.size(), 1u) << "granted once";
    EXPECT_EQ(game_root.claimed[0].at(0).Count, 25);
    EXPECT_TRUE(closed);
    EXPECT_EQ(controller->GetOpenWindow<OfflineEarningsWindow>(), nullptr);
    EXPECT_FALSE(user->OfflineEarnings()->HasUnclaimedRewards());
}

// The click only shows the advert. The collect is sent from the completion callback, which the
// test calls itself, so the moments before and after the advert has paid can be checked apart.
TEST_F(OfflineEarningsWindowTest, TheAdvertCollectSendsTheAdvertIdAndShowsTheServersDrop) {
    OfferAdvert();
    OfflineEarningsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(ui_views::GetAdButtonState(*window->AdButton()), ui_views::AdButtonState::Active);
    ASSERT_TRUE(driver.Click(window->AdButton()->GetGameObject()));
    ASSERT_EQ(advertising.shown, std::vector<int32_t>{ADVERT_POINT});
    EXPECT_TRUE(http->Requests().empty()) << "nothing is sent before the advert has paid";
    network::AdOptions options;
    options.Adp_id = ADVERT_POINT;
    // The recorded callback stands for the advert's end; at() throws if no advert was shown.
    advertising.completes.at(0)(options);
    driver.Frames(1);
    ASSERT_EQ(SentRequests().size(), 1u);
    EXPECT_EQ(SentRequests()[0]["action"], "offline_reward");
    EXPECT_EQ(SentRequests()[0]["advert_id"], ADVERT_POINT);
    Reply(R"({"user": {"offline": {"stats": [], "reward": []}},
        "drop": [{"action": "offline_reward", "drop": [{"id": 1, "cnt": 50}]}]})");
    ASSERT_EQ(game_root.claimed.size(), 1u);
    EXPECT_EQ(game_root.claimed[0].at(0).Count, 50) << "the server's amount, not the listed 25";
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(controller->GetOpenWindow<OfflineEarningsWindow>(), nullptr);
}

TEST_F(OfflineEarningsWindowTest, EachOfflineBattleShowsItsWavePartnerAndShareAndEmptyListsShowOnlyTheFrame) {
    struct Case {
        float player;
        float partner;
        const char* current;
        const char* other;
    };
    // The player's share is the player's damage over the sum: 30 / (30 + 10) gives 75%, and the
    // other side gets the remaining 25%. When both dealt nothing there is no sum to divide by, and
    // the share is 0% against 100%, the same as when only the partner dealt damage.
    const Case cases[] = {{30.0f, 10.0f, "75%", "25%"}, {0.0f, 0.0f, "0%", "100%"}, {0.0f, 8.0f, "0%", "100%"}};
    std::string stats = "[";
    for (const Case& c : cases) {
        // The comma goes in front of each entry but the first: at that point the text is still the
        // lone bracket, one character long.
        stats += fmt::format(R"({}{{"wave": 7, "p1": {{"dmg": {}}}, "p2": {{"dmg": {}}},
            "coop": {{"info": {{"nick": "Mate"}}}}}})",
                             stats.size() > 1 ? ", " : "", c.player, c.partner);
    }
    OfflineEarningsWindow* window = Open(stats + "]", R"([{"id": 1, "cnt": 25}, {"id": 2, "cnt": 3}])");
    ASSERT_NE(window, nullptr);
    driver.Frames(70);
    const auto views = window->Contributions();
    ASSERT_EQ(views.size(), std::size(cases));
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(views[i]->Wave()->Text(), "[wave_number] 7");
        EXPECT_EQ(views[i]->Current()->Text(), cases[i].current);
        EXPECT_EQ(views[i]->Other()->Text(), cases[i].other);
        // The slider runs to the sum and not to 100, so the first case stands at 30 of 40 and the
        // second at 0 of 0.
        EXPECT_FLOAT_EQ(views[i]->Slider()->MaxValue(), cases[i].player + cases[i].partner);
        EXPECT_FLOAT_EQ(views[i]->Slider()->Value(), cases[i].player);
        // Views and battles share one order, so the same index reaches both.
        ASSERT_NE(games[i]->Coop(), nullptr);
        const engine::RichText* nick = windows::frames::LabelAt(views[i]->GetGameObject(), "OtherPlayer/Nick");
        ASSERT_NE(nick, nullptr);
        EXPECT_EQ(nick->Text(), "Mate") << "the partner fills the second panel";
    }
    std::vector<int64_t> counts;
    for (ui_views::ItemCountView* reward : window->Rewards()) {
        counts.push_back(reward->Count());
    }
    EXPECT_EQ(counts, (std::vector<int64_t>{25, 3}));
    // No collect was made here, so Close would be refused. Setting the value by hand ends the
    // first window before the second is opened.
    window->CanClose().SetValue(true);
    window->Close();
    ASSERT_TRUE(driver.Settle());

    // With no battles and no rewards the title and the collect button are still there.
    window = Open("[]", "[]");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Contributions().empty());
    EXPECT_TRUE(window->Rewards().empty());
    EXPECT_TRUE(driver.IsReachable(window->CollectButton()->GetGameObject()));
    EXPECT_TRUE(driver.FindText("[offline_window__rewards_title]") != nullptr);
}

} // namespace
