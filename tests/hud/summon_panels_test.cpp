// The lucky-summon and upgrades panels of the battle HUD on a seeded battle of the match rules.
#include "battle/unit_group_view.h"
#include "battle/unit_view.h"
#include "battle_hud_fixture.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/skeleton_graphic.h"
#include "engine/widgets/track_entry.h"
#include "hud/battle/hud_widgets.h"
#include "hud/battle/summon_panel_view.h"
#include "hud/battle/units_upgrades_view.h"
#include "match/abilities_controller.h"

#include <functional>
#include <gmock/gmock.h>

namespace {

using hud::SummonItemView;
using hud::UnitsUpgradeItemView;
using hud_test::BattleHudTest;
using Type = core::UnitUpgradeGroup;

// Opens the two panels as a player does, by taps on the HUD's buttons, then sets chances and coins
// in the match rules and checks what the panels show. A gamble takes its coin and adds its unit at
// once, while the result text and the unit's appearance wait for the animation. Many checks
// therefore come in pairs, before and after RESULT_ANIMATION_TIME, and several tests change
// something in between.
class SummonPanelsTest : public BattleHudTest {
protected:
    // A battle with the lucky-summon panel opened by its button.
    battle::PlayfieldView& Start() {
        // The base battle starts first and the panels are fetched from the HUD afterwards, so each
        // new battle in a test refreshes both pointers.
        battle::PlayfieldView& view = BattleHudTest::Start();
        summon_panel = Battle().SummonPanel();
        upgrades_view = Battle().UpgradesView();
        EXPECT_FALSE(summon_panel->GetGameObject().ActiveSelf()) << "a battle starts with the panels closed";
        EXPECT_TRUE(driver.Click(Battle().SummonByTypeButton()->GetGameObject()));
        EXPECT_TRUE(summon_panel->GetGameObject().ActiveSelf());
        return view;
    }
    // Closes the lucky summons and opens the upgrades.
    void OpenUpgrades() {
        ASSERT_TRUE(driver.Click(summon_panel->CloseButton()->GetGameObject()));
        ASSERT_TRUE(driver.Click(Battle().UpgradesButton()->GetGameObject()));
        ASSERT_TRUE(upgrades_view->GetGameObject().ActiveSelf());
    }

    // Gives the name on track 0, or an empty string when nothing plays there, so an unexpected
    // stop shows up as a failed comparison.
    std::string Animation(SummonItemView& item) const {
        auto* skeleton = item.GetGameObject().Find("Icon")->GetComponent<engine::SkeletonGraphic>();
        engine::TrackEntry* entry = skeleton->AnimationState().GetCurrent(0);
        return entry != nullptr ? entry->AnimationName() : "";
    }
    // A missing text reads as empty and fails the comparison instead of crashing the test.
    std::string Text(engine::RichText* text) const { return text != nullptr ? text->Text() : ""; }
    size_t Units() const { return Side().GetAllUnits().size(); }
    // The chance is in percent: 100 makes the gamble succeed and 0 makes it fail, which takes the
    // luck out of the tests. The store's own chances, such as the refund, are set to 1 for
    // certain.
    void Gamble(const static_data::UnitType* type, float chance) {
        for (const auto& value : Summons().SummonByTypeProbabilities()) {
            if (value.type == type) {
                value.value->SetValue(chance);
            }
        }
    }

    hud::SummonPanelView* summon_panel = nullptr;
    hud::UnitsUpgradesView* upgrades_view = nullptr;
};

TEST_F(SummonPanelsTest, EachGambleStatusPlaysItsOwnResult) {
    // The animation "idle" means that no result plays, and a null text that nothing floats up. The
    // spent amount is net, so a refunded gamble counts as 0.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* animation;
        const char* text;
        int new_units;
        int64_t spent;
    };
    const std::vector<Case> cases = {
        {"success", [this] { Gamble(data->UnitTypes().Rare(), 100.0f); }, "win", "yeah", 1, 1},
        {"lower unit",
         [this] {
             // The rare gamble itself must fail before the chance of a lower unit counts, hence 0
             // here and 1 on the next line.
             Gamble(data->UnitTypes().Rare(), 0.0f);
             Store().SummonLowerUnitOnGambleChance.SetValue(1.0f);
         },
         "win", "yeah", 1, 1},
        {"no unit", [this] { Gamble(data->UnitTypes().Rare(), 0.0f); }, "lose", "fail", 0, 1},
        {"refunded",
         [this] {
             Gamble(data->UnitTypes().Rare(), 0.0f);
             // The coin is given back, so the balance ends where it began and the item stays idle,
             // unlike the plain loss above.
             Store().RefundSummonCostIfFailChance.SetValue(1.0f);
         },
         "idle", nullptr, 0, 0},
        {"not enough", [this] { SetAmount(SpecialCoin(), 0); }, "idle", nullptr, 0, 0},
        {"side full", [this] { playfield->SetUnitsMaxCount(0); }, "idle", SummonItemView::MAX_COUNT_HINT, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // Set before the case is arranged, so that the "not enough" case can bring it down to 0.
        SetAmount(SpecialCoin(), 10);
        c.arrange();
        SummonItemView& rare = *summon_panel->RareItem();
        driver.Frames(1);
        // Read after the case is arranged: with "not enough" it is 0, and 0 - 0 matches the
        // expected spending.
        const int64_t before = Amount(SpecialCoin());
        const size_t units = Units();
        // A locked price still takes the tap (the side-full and poor cases come from a tap).
        rare.BuyButton()->SetTouchable(true);
        ASSERT_TRUE(driver.Click(rare.BuyButton()->GetGameObject()));
        EXPECT_EQ(before - Amount(SpecialCoin()), c.spent);
        EXPECT_EQ(Units(), units + static_cast<size_t>(c.new_units));
        const bool plays = std::string(c.animation) != "idle";
        EXPECT_EQ(rare.IsAnimating(), plays);
        EXPECT_EQ(Animation(rare), c.animation);
        if (plays) {
            EXPECT_FALSE(driver.IsReachable(rare.BuyButton()->GetGameObject())) << "a second gamble waits";
            EXPECT_TRUE(rare.BuyButton()->Locked());
            if (c.new_units > 0) {
                // The won unit is already in the side's list, as its last entry, but its object
                // stays inactive while the result plays.
                EXPECT_FALSE(Side().GetAllUnits().back()->GetGameObject().ActiveSelf()) << "hidden until the end";
            }
            // The text must not give the result away before the animation ends.
            EXPECT_FALSE(Floats(c.text));
            driver.Advance(SummonItemView::RESULT_ANIMATION_TIME);
            EXPECT_FALSE(rare.IsAnimating());
            EXPECT_EQ(Animation(rare), "idle");
            EXPECT_TRUE(Floats(c.text));
            // One of ten coins was spent, and the nine left still cover the price.
            EXPECT_FALSE(rare.BuyButton()->Locked()) << "the side still holds the price";
            // The unit gets another half second to appear; only the text is expected right at the
            // end of the animation.
            driver.Advance(0.5);
            if (c.new_units > 0) {
                EXPECT_TRUE(Side().GetAllUnits().back()->GetGameObject().ActiveSelf()) << "shown when it ends";
            }
        } else if (c.text != nullptr) {
            // A gamble turned down without an animation shows its hint right after the tap.
            EXPECT_TRUE(Floats(c.text));
        } else {
            EXPECT_TRUE(Floating().empty());
        }
        EndMatch();
        // Gives the floating texts time to disappear, since the next case checks that its own text
        // is not there yet.
        driver.Advance(3.0);
    }
}

// Walks the one-coin price through four balances: 1 unlocks the button, 5 during the animation
// does not, 0 at its end locks it but leaves it touchable, and 1 unlocks it again.
TEST_F(SummonPanelsTest, AfterAResultTheButtonRelocksByThePrice) {
    Start();
    SetAmount(SpecialCoin(), 1);
    Gamble(data->UnitTypes().Rare(), 100.0f);
    SummonItemView& rare = *summon_panel->RareItem();
    driver.Frames(1);
    ASSERT_FALSE(rare.BuyButton()->Locked());
    ASSERT_TRUE(driver.Click(rare.BuyButton()->GetGameObject()));
    SetAmount(SpecialCoin(), 5);
    driver.Frames(1);
    EXPECT_TRUE(rare.BuyButton()->Locked()) << "coins arriving mid-animation do not unlock it";
    EXPECT_FALSE(rare.BuyButton()->Touchable());
    // Emptied before the animation ends, so the new lock must come from the current balance, not
    // from the five coins held a moment ago.
    SetAmount(SpecialCoin(), 0);
    driver.Advance(SummonItemView::RESULT_ANIMATION_TIME);
    EXPECT_TRUE(rare.BuyButton()->Locked()) << "the price is not held";
    EXPECT_TRUE(rare.BuyButton()->Touchable()) << "a poor button still takes taps";
    SetAmount(SpecialCoin(), 1);
    EXPECT_FALSE(rare.BuyButton()->Locked());
}

TEST_F(SummonPanelsTest, AUnitGoneOrABattleEndedMidAnimationGetsNothing) {
    Start();
    SetAmount(SpecialCoin(), 10);
    Gamble(data->UnitTypes().Rare(), 100.0f);
    SummonItemView& rare = *summon_panel->RareItem();
    driver.Frames(1);
    ASSERT_TRUE(driver.Click(rare.BuyButton()->GetGameObject()));
    auto* sold = dynamic_cast<battle::UnitView*>(Side().GetAllUnits().back());
    ASSERT_NE(sold, nullptr);
    // The handle turns false once the unit is destroyed, which a raw pointer could not tell. It
    // has to be taken before the sale.
    engine::Handle<battle::UnitViewBase> won(sold);
    sold->GroupView()->SellUnit(*sold);
    driver.Frames(1);
    // Runs past the moment when the won unit would have been shown, now that it no longer exists.
    driver.Advance(SummonItemView::RESULT_ANIMATION_TIME + 0.5);
    EXPECT_FALSE(won);
    EXPECT_FALSE(rare.IsAnimating());
    driver.Advance(3.0);
    // The second half checks for the same text, so none may be left over from the first gamble.
    ASSERT_FALSE(Floats("yeah"));

    ASSERT_TRUE(driver.Click(rare.BuyButton()->GetGameObject()));
    EndMatch();
    EXPECT_FALSE(rare.IsAnimating()) << "the ended battle settles it";
    // The time at which the text would have floated up passes with the battle already over.
    driver.Advance(SummonItemView::RESULT_ANIMATION_TIME);
    EXPECT_FALSE(Floats("yeah"));
}

// Closing the panel settles the gamble early: the animation stops at once, and the unit already
// won must not stay hidden.
TEST_F(SummonPanelsTest, ClosingThePanelMidAnimationShowsTheWonUnit) {
    Start();
    SetAmount(SpecialCoin(), 10);
    Gamble(data->UnitTypes().Rare(), 100.0f);
    SummonItemView& rare = *summon_panel->RareItem();
    driver.Frames(1);
    ASSERT_TRUE(driver.Click(rare.BuyButton()->GetGameObject()));
    battle::UnitViewBase* won = Side().GetAllUnits().back();
    ASSERT_TRUE(driver.Click(summon_panel->CloseButton()->GetGameObject()));
    EXPECT_FALSE(summon_panel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(rare.IsAnimating());
    driver.Advance(0.5);
    EXPECT_TRUE(won->GetGameObject().ActiveSelf());
}

TEST_F(SummonPanelsTest, TheChanceShowsOneDecimalAndTheEpicBonusOnlyAboveZero) {
    Start();
    SummonItemView& epic = *summon_panel->EpicItem();
    EXPECT_EQ(Text(epic.PrcText()), "30.0%");
    EXPECT_EQ(Text(summon_panel->RareItem()->PrcText()), "60.0%");
    Store().SummonEpicChanceAdd.SetValue(2.5f);
    // The bonus stands in colour between the base chance and the percent sign and is not added to
    // the number, so 30 and 2.5 do not become 32.5.
    EXPECT_EQ(Text(epic.PrcText()), "30.0<color=#00FF00>+2.5</color>%");
    Store().SummonEpicChanceAdd.SetValue(0.0f);
    EXPECT_EQ(Text(epic.PrcText()), "30.0%");
    Gamble(data->UnitTypes().Epic(), 12.25f);
    // 12.25 lies exactly between 12.2 and 12.3, and the lower one is expected.
    EXPECT_EQ(Text(epic.PrcText()), "12.2%");
    Store().SummonLegendaryChanceAdd.SetValue(5.0f);
    // A whole bonus drops its decimal, "+5", while the base chance keeps its own, "10.0".
    EXPECT_EQ(Text(summon_panel->LegendItem()->PrcText()), "10.0<color=#00FF00>+5</color>%");
    EXPECT_EQ(Text(epic.PrcText()), "12.2%") << "the Legend bonus is not the Epic one";
}

TEST_F(SummonPanelsTest, AnUpgradeAtItsLimitShowsMaxAndHidesBuy) {
    Start();
    OpenUpgrades();
    UnitsUpgradeItemView& summon = *upgrades_view->Item(Type::SUMMON);
    EXPECT_EQ(Text(summon.Title()), "unit_upgrade_title_4");
    EXPECT_EQ(Text(summon.Level()), "lvl 1");
    // Enough coins for every level up to the limit, so no tap in the loop is turned down over the
    // price.
    SetAmount(WaveCoin(), 10000);
    driver.Frames(1);
    const int max = data->Settings()->GetMaxIngameUpgrade(Type::SUMMON);
    // The level starts at 1, so max - 1 purchases reach the limit. One more tap would find the
    // button hidden.
    for (int level = 1; level < max; ++level) {
        ASSERT_TRUE(driver.Click(summon.BuyButton()->GetGameObject())) << level;
        driver.Frames(1);
    }
    EXPECT_EQ(Upgrades().Level(Type::SUMMON).Value(), max);
    EXPECT_EQ(Text(summon.Level()), "<color=#00FF00>MAX</color>");
    EXPECT_FALSE(summon.BuyButton()->GetGameObject().ActiveSelf());
    // Levels are kept for each group, so buying one upgrade leaves the others where they were.
    EXPECT_EQ(Text(upgrades_view->Item(Type::EPIC)->Level()), "lvl 1");
}

TEST_F(SummonPanelsTest, ABoughtUpgradePlaysItsEffectWhichThenGoes) {
    Start();
    OpenUpgrades();
    UnitsUpgradeItemView& epic = *upgrades_view->Item(Type::EPIC);
    // Without coins the button is locked but still takes the tap, so the purchase itself must
    // refuse and play no effect.
    SetAmount(WaveCoin(), 0);
    driver.Frames(1);
    EXPECT_TRUE(epic.BuyButton()->Locked());
    ASSERT_TRUE(driver.Click(epic.BuyButton()->GetGameObject()));
    EXPECT_EQ(epic.GetGameObject().Find("UpgradeParticles"), nullptr) << "nothing bought, no effect";
    SetAmount(WaveCoin(), 1000);
    // Kept from before the purchase, as the price rises with the level.
    const int64_t cost = Upgrades().Cost(Type::EPIC).Value();
    ASSERT_TRUE(driver.Click(epic.BuyButton()->GetGameObject()));
    EXPECT_EQ(Text(epic.Level()), "lvl 2");
    EXPECT_GT(Upgrades().Cost(Type::EPIC).Value(), cost);
    engine::GameObject* effect = epic.GetGameObject().Find("UpgradeParticles");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->GetComponent<engine::ParticleSystem>()->IsPlaying());
    // Looks for the number inside the text, which may hold more than the price.
    EXPECT_NE(epic.BuyButton()->Text().find(std::to_string(Upgrades().Cost(Type::EPIC).Value())), std::string::npos)
        << "the button shows the raised price";
    driver.Advance(1.0);
    // The effect's object is removed, not just stopped, so a later purchase does not find an old
    // one.
    EXPECT_EQ(epic.GetGameObject().Find("UpgradeParticles"), nullptr);
}

TEST_F(SummonPanelsTest, TheOddsHintDividesByTheirSumAndShowsNoChanceForASumOfZero) {
    Start();
    OpenUpgrades();
    UnitsUpgradeItemView& summon = *upgrades_view->Item(Type::SUMMON);
    ASSERT_NE(summon.InfoButton(), nullptr);
    EXPECT_EQ(upgrades_view->Item(Type::EPIC)->InfoButton(), nullptr);
    std::vector<float> weights;
    for (const auto& value : Summons().SummonProbabilities()) {
        weights.push_back(value.value->Value());
    }
    ASSERT_FALSE(weights.empty());
    const std::vector<std::string> chances = UnitsUpgradeItemView::SummonChances(Summons());
    ASSERT_EQ(chances.size(), 4u);
    float shown = 0.0f;
    for (const std::string& chance : chances) {
        EXPECT_THAT(chance, ::testing::MatchesRegex("[0-9]+\\.[0-9][0-9]%"));
        // The conversion stops at the percent sign, so "12.50%" adds 12.5.
        shown += std::stof(chance);
    }
    // Rounding to two decimals can shift each chance by 0.005, or 0.02 over four, which the
    // tolerance covers.
    EXPECT_NEAR(shown, 100.0f, 0.05f) << "the four rarities share the odds";
    ASSERT_TRUE(driver.Click(summon.InfoButton()->GetGameObject()));
    ASSERT_TRUE(summon.Hint()->GetGameObject().ActiveSelf());
    // The hint lists the chances in the order SummonChances returns them.
    EXPECT_EQ(Text(summon.Hint()->GetGameObject().Find("Message")->GetComponent<engine::RichText>()),
              "upgrade_probs " + chances[0] + " " + chances[1] + " " + chances[2] + " " + chances[3]);

    // With all weights at 0 the sum is 0 too, and dividing by it would give no usable number. The
    // texts must read zero instead.
    for (const auto& value : Summons().SummonProbabilities()) {
        value.value->SetValue(0.0f);
    }
    EXPECT_EQ(UnitsUpgradeItemView::SummonChances(Summons()),
              (std::vector<std::string>{"0.00%", "0.00%", "0.00%", "0.00%"}));
}

} // namespace
