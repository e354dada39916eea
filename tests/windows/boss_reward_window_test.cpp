// The boss reward: the free pick, the second offer bought for money or an advert or closed, the battle's pause tag,
// the cards of the bonus list and their badges, on a seeded battle of the match rules.
#include "battle_choice_fixture.h"
#include "core/settings.h"
#include "network/server_ad.h"
#include "player/user_ads.h"
#include "ui/button_text.h"
#include "ui_views/ad_reward_button.h"
#include "ui_views/price_buttons.h"
#include "windows/boss_reward_window.h"
#include "windows/game_battle_windows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

namespace windows_test {
namespace {

using ::testing::ElementsAre;
using windows::BossRewardWindow;
using windows::UnitCardBossReward;
using Bonus = static_data::Wave::BonusType;

// Paused() compares whole strings, so this must equal the tag the window sets on the playfield.
constexpr const char* TAG = "BossRewardWindow";
// The pack ids are made known to the game through the settings, in the fixture's constructor, and
// must match the packs added there.
constexpr int32_t MONEY_PACK = 104;
constexpr int32_t ADVERT_PACK = 103;
constexpr int32_t ADVERT_POINT = 40;
constexpr int COMMON = 1;
constexpr int RARE = 2;
constexpr int LEGEND = 4;

// A battle with two packs ready for the second offer, one paid with 50 of item 2 and one with an
// advert. The player starts with 500 of that item, so the purchase succeeds unless a test lowers
// the amount.
class BossRewardTest : public BattleChoiceTest {
protected:
    BossRewardTest() {
        // Set ahead of Start(), which creates the battle.
        with_bot = false;
        Settings().BossRewardForMoneyId = MONEY_PACK;
        Settings().BossRewardForAdvertId = ADVERT_PACK;
        network::ServerBankPack money;
        money.Id = MONEY_PACK;
        money.NeedItems = std::vector<static_data::ItemCountFormula>{static_data::ItemCountFormula(2, "50")};
        network::ServerBankPack advert;
        advert.Id = ADVERT_PACK;
        advert.AdvertId = ADVERT_POINT;
        AddPacks({money, advert});
        SetItems(R"({"2": 500})");
        Start();
        services.holder = &holder;
        services.settings = data->Settings();
        services.static_data = data.get();
        // The windows draw from the fixture's own generator, so a test can copy it and learn the
        // next value in advance.
        services.random = &random;
        services.level_end.user = user.get();
        // Called once the fields are filled in. They are borrowed pointers to objects of the base
        // fixture, which outlive battle_windows.
        battle_windows.SetServices(services);
    }
    static core::Settings& Settings(const static_data::StaticData& data) {
        // The static data hands its settings out as const, and the tests change ids and chances in
        // place. The change reaches all code that reads the same object.
        return const_cast<core::Settings&>(*data.Settings());
    }
    core::Settings& Settings() const { return Settings(*data); }

    // Null when the current window is of another type, not only when there is none.
    BossRewardWindow* Window() const { return dynamic_cast<BossRewardWindow*>(Current()); }
    bool Shown(ui::BasicButton* button) { return button != nullptr && driver.IsShown(button->GetGameObject()); }
    bool ClickCard(std::size_t index) {
        BossRewardWindow* window = Window();
        if (window == nullptr || window->Cards().size() <= index) {
            ADD_FAILURE() << "no card " << index;
            return false;
        }
        return driver.Click(window->Cards()[index]->GetGameObject());
    }
    std::vector<int> CardUnits() const {
        std::vector<int> ids;
        for (UnitCardBossReward* card : Window()->Cards()) {
            // A card without a unit, such as a lucky one before its draw, is listed as 0.
            ids.push_back(card->Unit() != nullptr ? card->Unit()->Id : 0);
        }
        return ids;
    }
    // Opens the first offer and picks the card.
    void FirstOffer(const std::vector<Bonus>& bonuses, std::size_t card = 0) {
        // Afterwards the second, paid offer is on screen, which is where the tests that call this
        // begin. The free pick has been summoned by then if a cell was free.
        battle_windows.BossReward(bonuses, false);
        ASSERT_TRUE(driver.Settle());
        ASSERT_TRUE(ClickCard(card));
        ASSERT_TRUE(driver.Click(Window()->SelectButton()->GetGameObject()));
        ASSERT_TRUE(driver.Settle());
    }

    windows::GameBattleWindowsServices services;
    windows::GameBattleWindows battle_windows;
};

TEST_F(BossRewardTest, TheFreePickThenTheBoughtOneAreSummonedWhileThePauseTagHoldsExactlyAsLongAsAnOffer) {
    EXPECT_FALSE(Paused(TAG));
    battle_windows.BossReward({{COMMON, false}, {RARE, false}, {LEGEND, true}}, false);
    ASSERT_TRUE(driver.Settle());
    BossRewardWindow* first = Window();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsAd());
    EXPECT_TRUE(Paused(TAG));
    ASSERT_EQ(first->Cards().size(), 3u);
    EXPECT_EQ(first->Cards()[2]->UnitType(), data->UnitTypes().Legend());
    // The third bonus is a lucky one: its card knows the rarity but shows no unit, since whether
    // one comes is decided later.
    EXPECT_EQ(first->Cards()[2]->Unit(), nullptr);
    // The buttons have different classes, and a braced list in a loop needs one element type,
    // hence the casts.
    for (ui::BasicButton* hidden : {static_cast<ui::BasicButton*>(first->SelectButton()),
                                    static_cast<ui::BasicButton*>(first->BtnForAd()),
                                    static_cast<ui::BasicButton*>(first->BtnForMoney()),
                                    static_cast<ui::BasicButton*>(first->BtnClose())}) {
        EXPECT_FALSE(Shown(hidden)) << "no button takes the reward before a pick";
    }
    // Remembered now, because the window and its cards go away after the choice.
    const int picked = first->Cards()[1]->Unit()->Id;
    ASSERT_TRUE(ClickCard(1));
    EXPECT_TRUE(first->Cards()[1]->Checked());
    EXPECT_FALSE(first->Cards()[0]->Checked());
    EXPECT_TRUE(Shown(first->SelectButton()));
    ASSERT_TRUE(Press("[choose_btn]"));
    // Checked before settling: the unit arrives with the click itself, not when the closing
    // animation ends.
    EXPECT_THAT(FieldUnits(), ElementsAre(picked));
    ASSERT_TRUE(driver.Settle());

    BossRewardWindow* second = Window();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->IsAd());
    EXPECT_TRUE(Paused(TAG)) << "the second offer holds the tag again";
    EXPECT_TRUE(Shown(second->BtnClose()));
    // The pay button appears only after a card is picked, while the close button is there from the
    // start.
    EXPECT_FALSE(Shown(second->BtnForMoney()));
    ASSERT_TRUE(ClickCard(0));
    const int bought = second->Cards()[0]->Unit()->Id;
    ASSERT_TRUE(Shown(second->BtnForMoney()));
    EXPECT_TRUE(Shown(second->BtnForAd()));
    EXPECT_EQ(second->BtnForAd()->Text(), "[free]");
    ASSERT_TRUE(driver.Click(second->BtnForMoney()->GetGameObject()));
    EXPECT_EQ(Sent("item_buy"), 1);
    // The request is out, but the unit waits for the server's answer and the battle stays paused
    // meanwhile.
    EXPECT_THAT(FieldUnits(), ElementsAre(picked)) << "nothing before the answer";
    EXPECT_TRUE(Paused(TAG));
    // The price of 50 taken from 500 leaves 450, as the server would report it.
    AnswerOldest(R"({"user": {"items": {"2": 450}}})");
    EXPECT_THAT(FieldUnits(), ElementsAre(picked, bought));
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Open<BossRewardWindow>(), nullptr);
    EXPECT_FALSE(Paused(TAG));
}

TEST_F(BossRewardTest, TheAdvertPaysForTheSecondPickThroughItsPack) {
    player_test::FakeAdPartner& partner = advertising.Add("a");
    // Gives the advert point something to show; the Active state checked below depends on it.
    player_test::OfferRewardedAdvert(partner, "a", *user->Ads(), ADVERT_POINT);
    FirstOffer({{COMMON, false}});
    ASSERT_TRUE(ClickCard(0));
    const int bought = Window()->Cards()[0]->Unit()->Id;
    // The advert button gets two frames to pick up the new offer.
    driver.Frames(2);
    ASSERT_EQ(ui_views::GetAdButtonState(*Window()->BtnForAd()), ui_views::AdButtonState::Active);
    ASSERT_TRUE(driver.Click(Window()->BtnForAd()->GetGameObject()));
    ASSERT_THAT(advertising.shown, ElementsAre(ADVERT_POINT));
    // Watching the advert gives nothing by itself. Its completion sends the purchase of the advert
    // pack, and the unit follows the answer to that.
    advertising.completes.back()(network::AdOptions::Of(ADVERT_POINT, 71, std::nullopt, 5));
    EXPECT_EQ(Sent("item_buy"), 1);
    AnswerOldest();
    EXPECT_EQ(FieldUnits().size(), 2u);
    EXPECT_EQ(FieldUnits().back(), bought);
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Open<BossRewardWindow>(), nullptr);
}

TEST_F(BossRewardTest, HoldingTapToHideShowsTheBattlefieldThroughTheWindow) {
    battle_windows.BossReward({{COMMON, false}}, false);
    ASSERT_TRUE(driver.Settle());
    engine::GameObject* hide = driver.FindText("[tap_to_hide]");
    ASSERT_NE(hide, nullptr);
    const std::optional<engine::Vector2> at = driver.ScreenCenter(*hide->Parent());
    ASSERT_TRUE(at);
    // The pointer is pressed directly because a driver click would also release it, and the window
    // is hidden only while it is held.
    engine.GetInput().PressPointer(*at);
    driver.Frames(1);
    EXPECT_EQ(Window()->GetCanvasGroup()->Alpha(), 0.0f);
    engine.GetInput().ReleasePointer();
    driver.Frames(1);
    EXPECT_EQ(Window()->GetCanvasGroup()->Alpha(), 1.0f);
    EXPECT_EQ(Window()->SelectedCard(), nullptr) << "nothing else happens";
}

TEST_F(BossRewardTest, ClosingTheSecondOfferGivesNothingAndTheBattleGoesOn) {
    FirstOffer({{COMMON, false}});
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(driver.Click(Window()->BtnClose()->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Open<BossRewardWindow>(), nullptr);
    EXPECT_EQ(FieldUnits().size(), 1u) << "only the free pick";
    // This covers pause tags of any name, so closing must not leave another one behind.
    EXPECT_FALSE(playfield->IsPaused());
    EXPECT_EQ(Sent("item_buy"), 0);
}

TEST_F(BossRewardTest, APurchaseAnsweredAfterTheWindowWentStillSummonsThePick) {
    FirstOffer({{RARE, false}});
    ASSERT_TRUE(ClickCard(0));
    const int bought = Window()->Cards()[0]->Unit()->Id;
    ASSERT_TRUE(driver.Click(Window()->BtnForMoney()->GetGameObject()));
    ASSERT_EQ(Sent("item_buy"), 1);
    // Destroying the object skips the window's normal closing while the purchase is still pending.
    engine.Destroy(Window()->GetGameObject());
    driver.Frames(1);
    EXPECT_EQ(Open<BossRewardWindow>(), nullptr);
    EXPECT_FALSE(Paused(TAG)) << "a window gone without closing gives its tag back";
    AnswerOldest();
    // The answer finds no window, so the pick must be kept by the pending purchase and not read
    // back from a card.
    ASSERT_EQ(FieldUnits().size(), 2u);
    EXPECT_EQ(FieldUnits().back(), bought);
}

TEST_F(BossRewardTest, APurchaseThePlayerCannotPayChangesNothing) {
    // Ten is below the price of 50. The free pick still works, as it costs nothing.
    SetItems(R"({"2": 10})");
    FirstOffer({{RARE, false}});
    ASSERT_TRUE(ClickCard(0));
    ASSERT_TRUE(driver.Click(Window()->BtnForMoney()->GetGameObject()));
    driver.Frames(2);
    // The amount is checked before sending, so no request goes out and the 10 stay untouched.
    EXPECT_EQ(Sent("item_buy"), 0);
    EXPECT_EQ(FieldUnits().size(), 1u);
    EXPECT_EQ(user->Items()->Get(2), 10);
    ASSERT_NE(Open<BossRewardWindow>(), nullptr) << "the offer stays";
    EXPECT_TRUE(Paused(TAG));
}

TEST_F(BossRewardTest, CardsOfOneRarityShowDifferentUnitsUntilTheRarityRunsOutAndThenGiveNothing) {
    // The sample has four Common units.
    battle_windows.BossReward({{COMMON, false}, {COMMON, false}, {COMMON, false}, {COMMON, false}, {COMMON, false}},
                              false);
    ASSERT_TRUE(driver.Settle());
    const std::vector<int> units = CardUnits();
    ASSERT_EQ(units.size(), 5u);
    // The order of the cards is random, so they are compared as a set. Duplicates would shrink the
    // set, so equality also proves that the four differ.
    EXPECT_EQ(std::set<int>(units.begin(), units.begin() + 4), (std::set<int>{11, 12, 13, 15}));
    EXPECT_EQ(units[4], 0) << "the fifth card has no unit left";
    ASSERT_TRUE(ClickCard(4));
    ASSERT_TRUE(Press("[choose_btn]"));
    // An empty card can still be chosen. It adds no unit, and the second offer follows as usual.
    EXPECT_TRUE(FieldUnits().empty()) << "it summons nothing";
    ASSERT_TRUE(driver.Settle());
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->IsAd());
}

TEST_F(BossRewardTest, AFullFieldGetsNothingFromTheFreePickButStillTheSecondOffer) {
    FillCells(11);
    // Counted after filling, so the free pick must leave the number unchanged.
    const std::size_t held = FieldUnits().size();
    FirstOffer({{RARE, false}});
    EXPECT_EQ(FieldUnits().size(), held);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->IsAd());
}

// A lucky card places a unit exactly when its chance is not below the draw.
TEST_F(BossRewardTest, ALuckyLegendPlacesAUnitWhenItsChanceIsNotBelowTheDraw) {
    struct Case {
        const char* name;
        float offset;
        bool placed;
    };
    for (const Case& c : {Case{"chance just below the draw", -0.01f, false}, Case{"chance equal to the draw", 0.0f, true},
                          Case{"chance above the draw", 0.01f, true}}) {
        SCOPED_TRACE(c.name);
        battle_windows.BossReward({{LEGEND, true}}, false);
        ASSERT_TRUE(driver.Settle());
        // The battle waits while the window is open, so the next draw is the lucky summon's.
        engine::Random peek = random;
        const float draw = peek.Value();
        // Example: for a draw of 0.40, a chance of 0.39 places nothing, while 0.40 and 0.41 both
        // place a unit. Adding 0 leaves the draw exact, so the equal case really is equal.
        Settings().BossRewardChanceLegend = draw + c.offset;
        // Units stay on the field from one case to the next, so each compares with its own
        // starting count.
        const std::size_t before = FieldUnits().size();
        ASSERT_TRUE(ClickCard(0));
        ASSERT_TRUE(Press("[choose_btn]"));
        EXPECT_EQ(FieldUnits().size(), before + (c.placed ? 1u : 0u));
        if (c.placed) {
            EXPECT_EQ(data->Units().Get(FieldUnits().back())->GetUnitType(), data->UnitTypes().Legend());
        }
        ASSERT_TRUE(driver.Settle());
        ASSERT_NE(Window(), nullptr);
        // The second offer is closed unused, so the next case opens its first offer with no window
        // in the way.
        ASSERT_TRUE(driver.Click(Window()->BtnClose()->GetGameObject()));
        ASSERT_TRUE(driver.Settle());
    }
}

TEST_F(BossRewardTest, TheMergeBadgeShowsForAThirdUnitAndTheMythicBadgeHidesIt) {
    // Unit 51 (mythical) needs 11, 25 and 36.
    const network::ServerUser owned = engine::json::ReadText<network::ServerUser>(R"({"units": {"51": 1}})");
    // The player must own unit 51 for the recipe cases to have something to complete.
    user->Update(&owned);
    struct Case {
        const char* name;
        std::vector<int> held;
        int offered;
        bool merge;
        bool mythic;
    };
    // Two held 11s and an offered 11 make three, so the merge badge shows. Holding 11 and 25, an
    // offered 36 completes the recipe for 51. In the last case the 36 is both a third copy and the
    // missing part, and only the mythic badge shows.
    const std::vector<Case> cases = {
        {"one held", {11}, 11, false, false},
        {"two held", {11, 11}, 11, true, false},
        {"completes the recipe", {11, 11, 25}, 36, false, true},
        {"two held that complete the recipe", {36, 36, 11, 25}, 36, false, true},
    };
    int cell = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one battle, so the cells are emptied before the next set is placed.
        for (battle::UnitPositionView* each : Side().Positions()->All()) {
            Clear(Side(), each->Id());
        }
        cell = 0;
        for (int id : c.held) {
            Place(Side(), Side().Positions()->All()[static_cast<std::size_t>(cell++)]->Id(), id);
        }
        engine::GameObject* object = engine.Instantiate(BossRewardWindow::CARD_TEMPLATE);
        auto* card = object->GetComponent<UnitCardBossReward>();
        // The badges depend on the units held by this side, so it is set before Init().
        card->SetSide(&Side());
        card->Init(&UnitData(c.offered), UnitCardBossReward::OnSelect{});
        EXPECT_EQ(card->MergeAvailableShown(), c.merge);
        EXPECT_EQ(card->MythicAvailableShown(), c.mythic);
        engine.Destroy(*object);
    }
}

} // namespace
} // namespace windows_test
