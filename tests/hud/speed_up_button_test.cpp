// The battle HUD's speed-up button: its advert, the speed pack it buys through the shop, the fast time and its
// countdown, on a seeded battle with the request service on scripted HTTP.
#include "battle_hud_fixture.h"
#include "core/settings.h"
#include "engine/fake_http_client.h"
#include "foundation/text_formatting.h"
#include "hud/battle/hud_widgets.h"
#include "hud/battle/speed_up_button.h"
#include "network/server_ad.h"
#include "player/player_fixture.h"
#include "player/user_ads.h"
#include "player/user_bank_packs.h"
#include "support/meta_fakes.h"
#include "ui_views/ad_reward_button.h"

#include <gmock/gmock.h>

namespace {

using hud::SpeedUpButton;
using hud_test::BattleHudTest;
using State = SpeedUpButton::State;

// The same id names the speed pack in the settings and the record AddPack puts in the shop. The
// two must agree, or the button finds no pack and locks. The missing-pack test also spells the
// number out in its expected log line.
constexpr int32_t PACK = 109;
// Ties together the pack's advert, the advert offered by the partner and the options passed back
// when the advert completes.
constexpr int32_t POINT = 40;

// Keeps every advert shown for the test to complete.
class RecordingAdvertising : public player_test::FakeAdvertising {
public:
    // Returns without finishing the advert, so the button waits until the test calls the stored
    // callback. Both lists grow by one for each advert shown, so equal indexes belong together.
    // The second callback is dropped.
    void ShowAdPoint(int32_t advert_id, std::function<void(const network::AdOptions&)> on_complete,
                     std::function<void()>) override {
        shown.push_back(advert_id);
        completes.push_back(std::move(on_complete));
    }
    std::vector<int32_t> shown;
    std::vector<std::function<void(const network::AdOptions&)>> completes;
};

// Runs the button against a real query manager whose HTTP client answers only when told to. A tap
// shows the advert, its completion sends the purchase, and AnswerBuy delivers the reply. As the
// three steps are separate, a test can end the battle, start another or replace the packs between
// any two of them.
class SpeedUpButtonTest : public BattleHudTest {
protected:
    // The settings, the request service, the pack and the advert are put in place before BuildHud,
    // and the button can be fetched only after it.
    SpeedUpButtonTest() {
        auto& settings = const_cast<core::Settings&>(*data->Settings());
        settings.SpeedX2Time = 300;
        settings.SpeedX2PackId = PACK;
        auto client = std::make_unique<engine::FakeHttpClient>();
        // The raw pointer is taken before the move, since the engine owns the client from then on.
        http = client.get();
        engine.SetHttpClient(std::move(client));
        request_context =
            std::make_unique<player_test::UserRequestContext>(engine.GetClock(), engine.Device(), players);
        network::QueryManagerSettings query_settings;
        query_settings.salt = "TestSalt0123abcd";
        query_settings.server = "http://127.0.0.1:8080/";
        query_settings.rnd_seed = 7;
        queries = std::make_unique<network::QueryManager>(engine, *request_context, query_settings);
        queries->SetServerDataUpdater(&players.Updater());
        players.SetQueryManager(queries.get());
        players.SetRequestContext(request_context.get());
        players.SetAdvertising(&advertising);
        AddPack(POINT);
        player_test::OfferRewardedAdvert(partner, "a", *user->Ads(), POINT);

        BuildHud();
        button = Battle().GetSpeedUpButton();
    }
    // The players object belongs to the base fixture and outlives this class's members, so it must
    // let go of them before they are destroyed. The time scale is reset because some tests end
    // with the battle still running fast.
    ~SpeedUpButtonTest() override {
        players.SetAdvertising(nullptr);
        players.SetQueryManager(nullptr);
        players.SetRequestContext(nullptr);
        engine.SetTimeScale(1.0f);
    }

    // Update replaces the whole set of packs, so a second call with the same id puts a new record
    // in place of the old one.
    void AddPack(int32_t advert_id) {
        network::ServerBankPack pack;
        pack.Id = PACK;
        pack.AdvertId = advert_id;
        user->BankPacks()->Update(std::map<int32_t, network::ServerBankPack>{{PACK, pack}}, std::nullopt);
    }
    // Watches the advert to its end; the purchase goes to the server.
    void WatchAdvert() {
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(driver.Click(button->GetGameObject()));
        ASSERT_FALSE(advertising.completes.empty());
        // The last callback belongs to the advert just shown, which matters in tests that watch
        // more than one.
        advertising.completes.back()(network::AdOptions::Of(POINT, 71, std::nullopt, 5));
    }
    // Counts over the whole recorded history, not since the last call. It matches the exact JSON
    // text, such as "action":"item_buy" with no space after the colon.
    int Sent(const std::string& action) const {
        int count = 0;
        for (const auto& entry : http->Requests()) {
            count += entry.request.body.find("\"action\":\"" + action + "\"") != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // Completes the oldest waiting request whatever its action, so it answers the purchase only if
    // nothing older is still open.
    void AnswerBuy() {
        ASSERT_TRUE(http->CompleteOldest(engine::FakeHttpClient::Ok(R"({"user": {}})")));
        driver.Frames(1);
    }
    std::string Line2() const { return button->Button()->Text2(); }

    RecordingAdvertising advertising;
    // Refers to a partner held by the advertising member, which must therefore be declared first.
    player_test::FakeAdPartner& partner = advertising.Add("a");
    engine::FakeHttpClient* http = nullptr;
    std::unique_ptr<player_test::UserRequestContext> request_context;
    // Built on the request context, so it is declared after it and destroyed before it.
    std::unique_ptr<network::QueryManager> queries;
    SpeedUpButton* button = nullptr;
};

TEST_F(SpeedUpButtonTest, ABattleOffersTheAdvertWhoseBoughtPackSpeedsTheBattleUp) {
    EXPECT_EQ(button->CurrentState(), State::EMPTY);
    Start();
    EXPECT_EQ(button->CurrentState(), State::AD);
    EXPECT_TRUE(button->AdStateContainer()->ActiveSelf());
    EXPECT_EQ(button->Button()->Text(), "speedup_text");
    EXPECT_EQ(Line2(), foundation::TextFormatting::GetCharNumericTime(int64_t{300}, true, -1, false, false));
    EXPECT_FALSE(button->IsTimerRunning());
    WatchAdvert();
    EXPECT_EQ(advertising.shown, std::vector<int32_t>{POINT});
    EXPECT_EQ(Sent("item_buy"), 1);
    EXPECT_EQ(button->CurrentState(), State::AD) << "the speed comes with the server's answer";
    AnswerBuy();
    EXPECT_EQ(button->CurrentState(), State::SPEED);
    EXPECT_FLOAT_EQ(engine.Time().time_scale, button->_speedUpValue);
    EXPECT_TRUE(button->SpeedStateIcon()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(button->AdStateContainer()->ActiveSelf());
    EXPECT_TRUE(button->IsBlinking());
    EXPECT_FLOAT_EQ(button->SpeedUpTimeRemain(), 300.0f);
}

TEST_F(SpeedUpButtonTest, APressPausesTheSpeedAndTheCountdownWhichRunsOnTheClockToTheAdvert) {
    Start();
    WatchAdvert();
    AnswerBuy();
    ASSERT_EQ(button->CurrentState(), State::SPEED);
    driver.Advance(10.0);
    // Ten advanced seconds cost ten seconds of bought time, 300 - 10 = 290, even though the battle
    // runs faster than normal.
    EXPECT_FLOAT_EQ(button->SpeedUpTimeRemain(), 290.0f);
    ASSERT_TRUE(driver.Click(button->GetGameObject()));
    EXPECT_EQ(button->CurrentState(), State::PAUSE);
    EXPECT_FLOAT_EQ(engine.Time().time_scale, 1.0f) << "the earlier speed is back";
    EXPECT_TRUE(button->PauseStateIcon()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(button->IsBlinking());
    driver.Advance(5.0);
    EXPECT_FLOAT_EQ(button->SpeedUpTimeRemain(), 290.0f) << "the bought time halts while paused";
    ASSERT_TRUE(driver.Click(button->GetGameObject()));
    EXPECT_EQ(button->CurrentState(), State::SPEED);
    playfield->Pause("test");
    driver.Advance(5.0);
    EXPECT_FLOAT_EQ(button->SpeedUpTimeRemain(), 290.0f) << "and while the battle is paused";
    playfield->Unpause("test");
    // With 290 seconds left, 291 runs just past the end, and the button goes back to the advert.
    driver.Advance(291.0);
    EXPECT_EQ(button->CurrentState(), State::AD);
    EXPECT_FLOAT_EQ(engine.Time().time_scale, 1.0f);
    EXPECT_FALSE(button->IsTimerRunning());
}

TEST_F(SpeedUpButtonTest, ABattleEndingInSpeedRestoresTheScaleAndLeavesNoCountdown) {
    Start();
    WatchAdvert();
    AnswerBuy();
    ASSERT_EQ(button->CurrentState(), State::SPEED);
    EndMatch();
    EXPECT_EQ(button->CurrentState(), State::EMPTY);
    EXPECT_FLOAT_EQ(engine.Time().time_scale, 1.0f);
    EXPECT_FALSE(button->IsTimerRunning());
}

TEST_F(SpeedUpButtonTest, ABattleEndingInTheAdvertStartsNoCountdownInTheLobby) {
    Start();
    EndMatch();
    EXPECT_EQ(button->CurrentState(), State::EMPTY);
    EXPECT_FALSE(button->IsTimerRunning());
    // Longer than the 300 bought seconds, so a countdown left running by mistake would have ended
    // and shown itself by now.
    driver.Advance(400.0);
    EXPECT_EQ(button->CurrentState(), State::EMPTY) << "no advert offered without a battle";
}

TEST_F(SpeedUpButtonTest, APurchaseAnsweredAfterTheBattleEndedSpeedsNothingUp) {
    Start();
    WatchAdvert();
    EndMatch();
    // The first purchase is answered here, which leaves the second battle's purchase as the oldest
    // one for the later AnswerBuy.
    AnswerBuy();
    EXPECT_EQ(button->CurrentState(), State::EMPTY);
    EXPECT_FLOAT_EQ(engine.Time().time_scale, 1.0f);

    // Nor a later battle.
    Start();
    WatchAdvert();
    EndMatch();
    // The new battle is already offering its own advert when the old battle's answer comes in, and
    // must stay in that state.
    Start();
    AnswerBuy();
    EXPECT_EQ(button->CurrentState(), State::AD);
    EXPECT_FLOAT_EQ(engine.Time().time_scale, 1.0f);
}

TEST_F(SpeedUpButtonTest, AMissingPackLocksTheButtonWithOneLineAndAReplacedPackIsFoundAgain) {
    // An empty map takes away the pack the constructor added.
    user->BankPacks()->Update(std::map<int32_t, network::ServerBankPack>{}, std::nullopt);
    Start();
    EXPECT_EQ(button->CurrentState(), State::AD);
    EXPECT_TRUE(button->Button()->Locked());
    EXPECT_FALSE(driver.IsReachable(button->GetGameObject()));
    EXPECT_EQ(CountLogs("[SpeedUpButton] no speed pack 109"), 1);
    EndMatch();

    AddPack(POINT);
    Start();
    driver.Frames(1);
    EXPECT_FALSE(button->Button()->Locked());
    // WatchAdvert is not used, because the packs have to change between its tap and its
    // completion.
    ASSERT_TRUE(driver.Click(button->GetGameObject()));
    // The shop's packs are replaced while the advert plays: the purchase uses the new record.
    AddPack(POINT);
    advertising.completes.back()(network::AdOptions::Of(POINT, 71, std::nullopt, 5));
    EXPECT_EQ(Sent("item_buy"), 1);
    AnswerBuy();
    EXPECT_EQ(button->CurrentState(), State::SPEED);
}

// A HUD freed while the battle runs fast (a reload) leaves the game at its earlier speed.
TEST_F(SpeedUpButtonTest, AButtonDestroyedWhileFastRestoresTheEarlierSpeed) {
    Start();
    WatchAdvert();
    AnswerBuy();
    ASSERT_EQ(button->CurrentState(), State::SPEED);
    // Without a raised scale beforehand, the final check would pass even if nothing were restored.
    ASSERT_GT(engine.Time().time_scale, 1.0f);
    engine.Destroy(button->GetGameObject());
    driver.Frames(1);
    EXPECT_FLOAT_EQ(engine.Time().time_scale, 1.0f);
}

} // namespace
