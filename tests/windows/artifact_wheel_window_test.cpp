// The artifact wheel: the ring, the light and its stop, the skip, the extra spin for an advert or a price, the back
// key during a spin, a purchase answered after the window went, and an empty collection; on a seeded battle.
#include "battle_choice_fixture.h"
#include "support/source_dir.h"
#include "core/settings.h"
#include "engine/json.h"
#include "match/abilities_controller.h"
#include "network/server_ad.h"
#include "player/user_ads.h"
#include "player/user_artifact.h"
#include "ui/button_text.h"
#include "ui_views/ad_reward_button.h"
#include "ui_views/artifact_view.h"
#include "ui_views/price_buttons.h"
#include "windows/artifact_wheel_window.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace windows_test {
namespace {

using windows::ArtifactWheelWindow;

// The tag passed to Paused to ask whether the wheel is holding the battle: set while the window is
// open, released when it closes.
constexpr const char* WHEEL_TAG = "ArtifactWheelWindow";
constexpr int32_t WHEEL_MONEY_PACK = 101;
constexpr int32_t WHEEL_ADVERT_PACK = 102;
// The advert pack carries this number, and the advert test offers and expects an advert at the
// same one, so they have to agree.
constexpr int32_t WHEEL_ADVERT_POINT = 41;

// The sample's artifacts table cut to its first `count` records.
std::string FirstArtifacts(std::size_t count) {
    std::ifstream file(std::filesystem::path(brantholm::SourceDir()) / "data" / "grp_0" / "artifacts.json");
    std::stringstream text;
    text << file.rdbuf();
    const engine::json::Json all = engine::json::Json::parse(text.str());
    // Starts as an empty object and not as null, so a count of 0 dumps as {} and still reads as a
    // valid table with no records.
    engine::json::Json cut = engine::json::Json::object();
    // Takes records in the order in which the parsed object yields them and stops at the count or
    // at the end of the table, whichever comes first.
    for (auto it = all.begin(); it != all.end() && cut.size() < count; ++it) {
        cut[it.key()] = it.value();
    }
    return cut.dump();
}

// Starts a battle whose player has 500 of item 2 and whose settings name two packs for the extra
// spin, one paid in that item and one by an advert. The settings, packs and items are all in place
// before Start, so a test only has to open the wheel.
class WheelTest : public BattleChoiceTest {
protected:
    explicit WheelTest(std::size_t artifacts = 5) : BattleChoiceTest({{"artifacts", FirstArtifacts(artifacts)}}) {
        with_bot = false;
        // The tables give out their settings as const. The cast writes to the copy held by this
        // test's own data.
        auto& settings = const_cast<core::Settings&>(*data->Settings());
        settings.ArtifactWheelForMoneyId = WHEEL_MONEY_PACK;
        settings.ArtifactWheelForAdvertId = WHEEL_ADVERT_PACK;
        network::ServerBankPack money;
        money.Id = WHEEL_MONEY_PACK;
        // The price is a formula text, here the plain number 50 of item 2. From 500 one spin
        // leaves 450, while the test that sets 10 cannot pay.
        money.NeedItems = std::vector<static_data::ItemCountFormula>{static_data::ItemCountFormula(2, "50")};
        network::ServerBankPack advert;
        advert.Id = WHEEL_ADVERT_PACK;
        advert.AdvertId = WHEEL_ADVERT_POINT;
        AddPacks({money, advert});
        SetItems(R"({"2": 500})");
        Start();
    }
    ArtifactWheelWindow* OpenWheel() {
        engine::Handle<ArtifactWheelWindow> window = ArtifactWheelWindow::Of(playfield, Store());
        EXPECT_TRUE(driver.Settle());
        // Null if the window is already gone after settling. The raw pointer is not cleared when
        // the window closes later, so tests that go past that point hold a Handle.
        return window.Get();
    }
    // Spins and runs frames until the spin has ended.
    void Spin(ArtifactWheelWindow& window) {
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(driver.Click(window.ApplyButton()->GetGameObject()));
        RunSpin(window);
    }
    void RunSpin(ArtifactWheelWindow& window) {
        // The window closes itself after an extra spin, so the reference may die inside the loop.
        // The handle is checked before each use, and the limit of 600 frames turns a spin that
        // never ends into a failure, not a hang.
        engine::Handle<ArtifactWheelWindow> handle(&window);
        for (int i = 0; i < 600 && handle && handle->IsSpinning(); ++i) {
            driver.Frames(1);
        }
        ASSERT_FALSE(handle && handle->IsSpinning()) << "the spin ends";
        AnswerOthers();
    }
    // The requests the battle sent of its own (the pass's) go first in the request queue.
    void AnswerOthers() {
        // Empties the queue oldest first so that the next AnswerOldest in a test meets the
        // purchase. It stops as soon as an item_buy has been sent, leaving that request for the
        // test to answer.
        while (!http->Pending().empty() && Sent("item_buy") == 0) {
            AnswerOldest();
        }
    }
    const std::vector<const player::UserArtifact*>& Added() const { return Store().PlayerArtifacts(); }
};

TEST_F(WheelTest, FiveArtifactsFillTheRingAndTheLightPassesItsTargetThreeTimesBeforeItStops) {
    ArtifactWheelWindow* window = OpenWheel();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Paused(WHEEL_TAG));
    std::set<const player::UserArtifact*> shown(window->Ring().begin(), window->Ring().end());
    // The table holds five records and the ring has twelve cells, so artifacts repeat and at most
    // five differ.
    EXPECT_LE(shown.size(), 5u);
    EXPECT_EQ(shown.count(nullptr), 0u) << "every cell shows an artifact";
    EXPECT_EQ(shown.count(window->Awarded()), 1u);
    for (std::size_t i = 0; i < ArtifactWheelWindow::ITEMS_COUNT; ++i) {
        EXPECT_EQ(window->Cell(i)->Artifact(), window->Ring()[i]);
    }
    // Read before the spin, because once the first spin ends Awarded may already name the artifact
    // drawn for the extra one.
    const player::UserArtifact* awarded = window->Awarded();
    driver.Back();
    EXPECT_EQ(Current(), window) << "the first spin may not be left";
    Spin(*window);
    ASSERT_EQ(window->LastSelected().size(), 1u);
    const int target = window->LastSelected().front();
    EXPECT_EQ(window->Ring()[static_cast<std::size_t>(target)], awarded) << "the light stops on the award";
    const int start = window->StartCell();
    // Adding 12 keeps the remainder from going negative. A start at 10 and a target at 3 give (3 -
    // 10 + 12) % 12 = 5, so 41 steps; a start on the target gives 0 and 36 steps.
    const int to_target = (target - start + 12) % 12;
    // Three passes, the fourth arrival stops; starting on the target, the start counts as a pass.
    EXPECT_EQ(window->LightSteps().front(), to_target == 0 ? 36 : to_target + 36);
    EXPECT_THAT(Added(), ::testing::ElementsAre(awarded));
    EXPECT_TRUE(window->IsCompleted() || window->WasForMoney());
}

// The light's rule on every start: over many seeded spins each run takes (target - start) mod 12 steps plus twelve
// for each pass, and the start on the target counts as one pass.
TEST_F(WheelTest, TheLightNeedsOnePassFewerWhenItStartsOnItsTarget) {
    int on_target = 0;
    for (int spin = 0; spin < 40; ++spin) {
        ArtifactWheelWindow* window = OpenWheel();
        ASSERT_NE(window, nullptr);
        Spin(*window);
        ASSERT_EQ(window->LastSelected().size(), 1u);
        const int target = window->LastSelected().front();
        const int start = window->StartCell();
        const int to_target = (target - start + 12) % 12;
        on_target += to_target == 0 ? 1 : 0;
        EXPECT_EQ(window->LightSteps().front(), to_target == 0 ? 36 : to_target + 36) << "spin " << spin;
        // Leaves after the first spin without buying another, so each round opens a fresh window
        // with its own start and target.
        ASSERT_TRUE(driver.Click(window->BtnClose()->GetGameObject()));
        ASSERT_TRUE(driver.Settle());
    }
    // Without at least one such start the 36-step case would pass untested.
    EXPECT_GT(on_target, 0) << "the seed gives a start on the target";
}

TEST_F(WheelTest, SkipCompletesTheSpinOnceAndTheExtraSpinAwardsTheArtifactDrawnForIt) {
    ArtifactWheelWindow* window = OpenWheel();
    ASSERT_NE(window, nullptr);
    const player::UserArtifact* first = window->Awarded();
    ASSERT_TRUE(driver.Click(window->ApplyButton()->GetGameObject()));
    // A few frames in, the light is still running, so Skip meets a spin in progress.
    driver.Frames(3);
    ASSERT_TRUE(window->IsSpinning());
    window->Skip();
    // The repeated call must change nothing: a second completion would show up as a second entry
    // in Added.
    window->Skip();
    driver.Advance(2.0);
    AnswerOthers();
    EXPECT_THAT(Added(), ::testing::ElementsAre(first)) << "added once";
    ASSERT_TRUE(window->WasForMoney());
    // After the first spin this is the next award. It is kept now because the window will be gone
    // when the list is compared.
    const player::UserArtifact* second = window->Awarded();
    EXPECT_TRUE(driver.IsShown(window->BtnForMoney()->GetGameObject()));
    EXPECT_TRUE(driver.IsShown(window->BtnClose()->GetGameObject()));
    EXPECT_FALSE(driver.IsShown(window->ApplyButton()->GetGameObject()));
    EXPECT_TRUE(window->CanClose().Value());

    ASSERT_TRUE(driver.Click(window->BtnForMoney()->GetGameObject()));
    ASSERT_EQ(Sent("item_buy"), 1);
    AnswerOldest(R"({"user": {"items": {"2": 450}}})");
    // The paid spin starts when the purchase is answered, not at the click.
    ASSERT_TRUE(window->IsSpinning());
    EXPECT_FALSE(window->CanClose().Value()) << "the bought spin may not be left";
    EXPECT_FALSE(driver.IsShown(window->BtnClose()->GetGameObject()));
    // The window is expected to be gone after RunSpin, so its end is checked through the handle
    // and the raw pointer is not dereferenced again.
    engine::Handle<ArtifactWheelWindow> handle(window);
    driver.Back();
    EXPECT_TRUE(handle) << "the back key does nothing during the bought spin";
    EXPECT_EQ(Current(), window);
    RunSpin(*window);
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Added(), ::testing::ElementsAre(first, second)) << "the extra artifact, once";
    EXPECT_FALSE(handle) << "the window closes after the extra spin";
    EXPECT_FALSE(Paused(WHEEL_TAG));
}

TEST_F(WheelTest, TheAdvertPaysForTheExtraSpinThroughItsPackAndTheSpinAddsItsArtifactOnce) {
    player_test::FakeAdPartner& partner = advertising.Add("a");
    player_test::OfferRewardedAdvert(partner, "a", *user->Ads(), WHEEL_ADVERT_POINT);
    ArtifactWheelWindow* window = OpenWheel();
    ASSERT_NE(window, nullptr);
    const player::UserArtifact* first = window->Awarded();
    Spin(*window);
    ASSERT_TRUE(window->WasForMoney());
    const player::UserArtifact* second = window->Awarded();
    // Gives the advert button frames in which to update before its state is read.
    driver.Frames(2);
    ASSERT_EQ(ui_views::GetAdButtonState(*window->BtnForAd()), ui_views::AdButtonState::Active);
    ASSERT_TRUE(driver.Click(window->BtnForAd()->GetGameObject()));
    ASSERT_THAT(advertising.shown, ::testing::ElementsAre(WHEEL_ADVERT_POINT));
    // Calls the completion kept by the recording advertising, as if the advert had been watched to
    // its end. Only then is the pack's purchase expected in the queue.
    advertising.completes.back()(network::AdOptions::Of(WHEEL_ADVERT_POINT, 71, std::nullopt, 5));
    ASSERT_EQ(Sent("item_buy"), 1);
    AnswerOldest();
    engine::Handle<ArtifactWheelWindow> handle(window);
    ASSERT_TRUE(handle && handle->IsSpinning());
    EXPECT_FALSE(handle->CanClose().Value()) << "the bought spin may not be left";
    RunSpin(*window);
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Added(), ::testing::ElementsAre(first, second)) << "the advert's artifact, once";
    EXPECT_FALSE(handle) << "the window closes after the extra spin";
    EXPECT_FALSE(Paused(WHEEL_TAG));
}

TEST_F(WheelTest, ABoughtSpinAnsweredAfterTheWindowWentStillAddsItsArtifact) {
    ArtifactWheelWindow* window = OpenWheel();
    Spin(*window);
    const player::UserArtifact* second = window->Awarded();
    ASSERT_TRUE(driver.Click(window->BtnForMoney()->GetGameObject()));
    ASSERT_EQ(Sent("item_buy"), 1);
    // The purchase is still unanswered, so the bought spin has not begun and the window can be
    // left.
    ASSERT_TRUE(driver.Click(window->BtnClose()->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Open<ArtifactWheelWindow>(), nullptr);
    EXPECT_FALSE(Paused(WHEEL_TAG));
    AnswerOldest();
    // One artifact from the first spin and one from the late answer, which reached the store with
    // no window open.
    ASSERT_EQ(Added().size(), 2u);
    EXPECT_EQ(Added().back(), second);
}

TEST_F(WheelTest, ASpinThePlayerCannotPayRaisesAHintAndSendsNothing) {
    // Replaces the 500 from the constructor with less than the price of 50. The first spin still
    // runs, as it costs nothing.
    SetItems(R"({"2": 10})");
    ArtifactWheelWindow* window = OpenWheel();
    Spin(*window);
    ASSERT_TRUE(driver.Click(window->BtnForMoney()->GetGameObject()));
    EXPECT_EQ(Sent("item_buy"), 0);
    EXPECT_NE(driver.FindText("[not_enough_items]"), nullptr) << driver.ScreenDump();
    EXPECT_FALSE(window->IsSpinning());
    EXPECT_EQ(Added().size(), 1u);
}

class EmptyWheelTest : public WheelTest {
protected:
    EmptyWheelTest() : WheelTest(0) {}
};

TEST_F(EmptyWheelTest, AnEmptyCollectionClosesTheWheelWithAWarningAndAddsNothing) {
    // Holds the handle itself, not the pointer from OpenWheel, to show that the window did open
    // and then closed on its own while settling.
    engine::Handle<ArtifactWheelWindow> window = ArtifactWheelWindow::Of(playfield, Store());
    ASSERT_TRUE(window);
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(window);
    EXPECT_TRUE(Added().empty());
    EXPECT_FALSE(playfield->IsPaused());
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& line) {
        return line.find("[ArtifactWheelWindow] The player has no artifacts") != std::string::npos;
    }));
}

} // namespace
} // namespace windows_test
