// The battle half of the HUD on a seeded battle of the match rules: what it shows of the battle and what its buttons
// do, driven through the UI driver.
#include "battle/monsters_path.h"
#include "battle_hud_fixture.h"
#include "foundation/text_formatting.h"
#include "player/user_artifacts.h"
#include "static_data/static_data.h"

#include <gmock/gmock.h>

namespace {

using hud_test::BattleHudTest;

// A first wave of 75 seconds, then a quiet one.
constexpr const char* TIMED_WAVES = R"({
  "1":{"id":1,"lvl":0,"mnstr":1,"def":0,"cnt":1,"int":0,"delay":75,"stpnts":0},
  "2":{"id":2,"lvl":1,"mnstr":1,"def":0,"cnt":1,"int":0,"delay":100000,"stpnts":0}
})";

// Runs the battle HUD on its own wave table, so that the end of the first wave falls at a known
// time, 75 s into the battle.
class InGameContentTest : public BattleHudTest {
protected:
    InGameContentTest() : BattleHudTest({{"waves", TIMED_WAVES}}) {}

    // A missing text reads as an empty string, so a comparison fails with a message instead of
    // crashing the run.
    std::string Text(const engine::RichText* text) const { return text != nullptr ? text->Text() : ""; }
    // Adds monsters to the player's path until the given number is alive. It never removes any, so
    // a test has to ask for rising numbers. The assertion also leaves the loop when a spawn fails,
    // since the count would then never reach its goal.
    void SpawnUpTo(std::size_t living) {
        while (playfield->Wave().MonstersCount() < living) {
            ASSERT_NE(playfield->Wave().SpawnMonster(*Side().Path(), *data->Monsters().Get(1)), nullptr);
        }
    }
};

TEST_F(InGameContentTest, TheGaugeTurnsYellowAtTheYellowCountAndRedAtTheRedOne) {
    Start();
    hud::InGameContent& content = Battle();
    // The cases sit on both sides of each threshold: 69 is still green and 70 is yellow, 89 is
    // still yellow and 90 is red. They must stay in rising order because SpawnUpTo can only add.
    // The fill is held by pointer so that the very same sprite is compared.
    const struct {
        std::size_t living;
        const std::shared_ptr<engine::Sprite>* fill;
    } cases[] = {
        {69, &content.GreenFill()}, {70, &content.YellowFill()}, {89, &content.YellowFill()}, {90, &content.RedFill()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.living);
        SpawnUpTo(c.living);
        EXPECT_EQ(content.MonstersSliderFill()->Sprite(), *c.fill);
        EXPECT_EQ(Text(content.MonstersCount()), std::to_string(c.living) + "/100");
        EXPECT_FLOAT_EQ(content.MonstersSlider()->Value(), static_cast<float>(c.living));
        EXPECT_FLOAT_EQ(content.MonstersSlider()->MaxValue(), 100.0f);
    }
}

TEST_F(InGameContentTest, TheWaveAndItsTimeLeftInWholeSeconds) {
    BuildHud();
    StartMatch();
    hud::InGameContent& content = Battle();
    EXPECT_EQ(Text(content.CurrentWave()), "wave_number 1");
    EXPECT_FALSE(content.WaveBossTimerBack()->ActiveSelf()) << "the first wave has no boss";
    EXPECT_EQ(Text(content.WaveTimeLeft()), "01:15");
    // 75 s less 62.1 s leaves 12.9 s. The text must read "00:12", because part seconds are cut
    // off; rounding would give "00:13". The check in between confirms that the steps of 0.1 s
    // really stopped near 12.9, well away from a whole second.
    RunUntil(62.1, 0.1f);
    ASSERT_NEAR(playfield->Wave().TimeLeftToWaveEnd().Value(), 12.9f, 0.05f);
    EXPECT_EQ(Text(content.WaveTimeLeft()), "00:12");
}

TEST_F(InGameContentTest, EachBonusShowsWhileItChangesSomething) {
    Start();
    hud::SkillInGameIconView* attack_speed = nullptr;
    hud::SkillInGameIconView* defense = nullptr;
    // The two icons are picked by the names of their objects, so renaming either object makes the
    // assertions below fail.
    for (const auto& icon : Battle().SkillIcons()) {
        const std::string name = icon->GetGameObject().Name();
        if (name == "SkillAttackSpeed") {
            attack_speed = icon.Get();
        } else if (name == "SkillDefense") {
            defense = icon.Get();
        }
    }
    ASSERT_NE(attack_speed, nullptr);
    ASSERT_NE(defense, nullptr);
    // A null text means that the icon must be hidden. The multiplier is neutral at 1 and shows its
    // distance from 1 in percent without a sign: 1.25 gives "25%", 0.8 gives "20%" and 1.125 gives
    // "12.5%". The defense bonus is neutral at 0 and shows its plain value, so 3 gives "3".
    const struct {
        engine::ReactiveProperty<float>* bonus;
        hud::SkillInGameIconView* view;
        float value;
        const char* shown;
    } cases[] = {{&Store().AttackSpeedMultiplayer, attack_speed, 1.0f, nullptr},
                 {&Store().AttackSpeedMultiplayer, attack_speed, 1.25f, "25%"},
                 {&Store().AttackSpeedMultiplayer, attack_speed, 0.8f, "20%"},
                 {&Store().AttackSpeedMultiplayer, attack_speed, 1.125f, "12.5%"},
                 {&Store().DefenseDecrease, defense, 3.0f, "3"},
                 {&Store().DefenseDecrease, defense, 0.0f, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        c.bonus->SetValue(c.value);
        EXPECT_EQ(c.view->IsShown(), c.shown != nullptr);
        if (c.shown != nullptr) {
            EXPECT_EQ(Text(c.view->Value()), c.shown);
        }
    }
    // The attack speed was last set to 1.125, so its icon was still showing when the battle ended.
    // Going dark is therefore the work of the ending and not of a neutral value.
    EndMatch();
    EXPECT_FALSE(attack_speed->GetGameObject().ActiveSelf()) << "no bonus without a battle";
}

TEST_F(InGameContentTest, ButtonsOpenTheirPanelsAndWindowsAndTheMythicOneIsLockedWithoutAMythic) {
    Start();
    hud::InGameContent& content = Battle();
    EXPECT_EQ(content.SummonButton()->Text(), "summon_button");
    EXPECT_EQ(content.MythicButton()->Text(), "mythic_button");
    EXPECT_TRUE(content.MythicButton()->Locked()) << "the player owns no mythic unit";
    EXPECT_FALSE(content.MythicButtonNotif()->GetGameObject().ActiveSelf());
    ASSERT_TRUE(driver.Click(content.BtnMissions()->GetGameObject()));
    ASSERT_TRUE(driver.Click(content.BtnSettings()->GetGameObject()));
    EXPECT_EQ(openers.opened, (std::vector<std::string>{"MissionsWindow", "PauseWindow"}));
    ASSERT_TRUE(driver.Click(content.UpgradesButton()->GetGameObject()));
    EXPECT_TRUE(content.UpgradesView()->GetGameObject().ActiveSelf());
    ASSERT_TRUE(driver.Click(content.UpgradesView()->CloseButton()->GetGameObject()));
    EXPECT_FALSE(content.UpgradesView()->GetGameObject().ActiveSelf());
    // A new battle starts with every panel closed.
    ASSERT_TRUE(driver.Click(content.SummonByTypeButton()->GetGameObject()));
    // The battle ends without the summon panel having been closed by its own button, so the next
    // battle cannot rely on the player having tidied up.
    EndMatch();
    Start();
    EXPECT_FALSE(content.SummonPanel()->GetGameObject().ActiveSelf());
}

TEST_F(InGameContentTest, SummonPlacesAUnitAtItsPriceAndAFullSideFloatsTheHintAndSpendsNothing) {
    Start();
    // Paused, the battle pays no coins while the buttons are pressed.
    playfield->Pause("test");
    hud::InGameContent& content = Battle();
    SetAmount(WaveCoin(), 1000);
    // The price is read before the click because each summon raises it. Afterwards the label has
    // to follow the new price and not the one just paid.
    const int64_t price = Summons().SummonPrice().Value();
    ASSERT_GT(price, 0);
    EXPECT_EQ(content.NeedSummonWaveCoins()->Count(), price);
    ASSERT_TRUE(driver.Click(content.SummonButton()->GetGameObject()));
    EXPECT_EQ(Side().UnitsCount().Value(), 1);
    EXPECT_GT(Summons().SummonPrice().Value(), price);
    EXPECT_EQ(content.NeedSummonWaveCoins()->Count(), Summons().SummonPrice().Value()) << "the price rose";
    EXPECT_EQ(content.UnitsCount()->Count()->Text(), "1/" + std::to_string(playfield->UnitsMaxCount().Value()));

    // One unit already stands, so a limit of 1 makes the side full. The coins are read after the
    // first purchase, which means that an unchanged amount proves the refused summon cost nothing.
    playfield->SetUnitsMaxCount(1);
    const int64_t before = Amount(WaveCoin());
    ASSERT_TRUE(driver.Click(content.SummonButton()->GetGameObject()));
    EXPECT_TRUE(Floats("units_max_count_hint"));
    EXPECT_EQ(Amount(WaveCoin()), before);
    EXPECT_EQ(Side().UnitsCount().Value(), 1);

    // A limit of 20 makes room again, so the empty purse is the only thing left that can stop the
    // summon.
    playfield->SetUnitsMaxCount(20);
    SetAmount(WaveCoin(), 0);
    ASSERT_TRUE(driver.Click(content.SummonButton()->GetGameObject()));
    EXPECT_EQ(Side().UnitsCount().Value(), 1) << "too few coins: nothing happens";
}

TEST_F(InGameContentTest, TheCoinIconBlinksOnARiseOnlyAfterTheFirstAmountAndNotDuringABlink) {
    BuildHud();
    hud::ResourcePanelInGame& coins = *Battle().WaveCoins();
    // The amount is set before the battle starts, so the panel's first value is well above zero.
    // Taking it for a rise from nothing would start a blink.
    SetAmount(WaveCoin(), 50);
    Start();
    EXPECT_EQ(Text(coins.Amount()), foundation::TextFormatting::ToKiloFormat(Amount(WaveCoin())));
    EXPECT_FALSE(coins.IsBlinking()) << "the first amount shown never blinks";
    SetAmount(WaveCoin(), Amount(WaveCoin()) + 5);
    EXPECT_TRUE(coins.IsBlinking());
    driver.Advance(0.1);
    // At 0.1 s the icon is still growing. The second rise comes during this blink, and one frame
    // later the scale must be larger than here. A restart would drop the icon back towards its
    // starting size.
    const engine::Vector3 mid = coins.Icon()->GetTransform().LocalScale();
    SetAmount(WaveCoin(), Amount(WaveCoin()) + 5);
    driver.Frames(1);
    EXPECT_GT(coins.Icon()->GetTransform().LocalScale().x, mid.x) << "the running blink goes on, not restarted";
    driver.Advance(1.0);
    EXPECT_FALSE(coins.IsBlinking());
    SetAmount(WaveCoin(), Amount(WaveCoin()) - 5);
    EXPECT_FALSE(coins.IsBlinking()) << "a fall does not blink";
    EXPECT_EQ(Text(coins.Amount()), foundation::TextFormatting::ToKiloFormat(Amount(WaveCoin())));
}

TEST_F(InGameContentTest, TheArtifactsPanelsShowTheArtifactsEachSideDrawsFromNowOn) {
    Start();
    ASSERT_FALSE(user->Artifacts()->All().empty());
    const player::UserArtifact& artifact = *user->Artifacts()->All().front();
    EXPECT_EQ(Battle().PlayerArtifacts()->GetGameObject().ChildCount(), 0u);
    // The flag chooses the side: true fills the player's panel and false the coop one. Both calls
    // use the same artifact, so only the flag can make the difference.
    Store().ArtifactAdd(artifact, true);
    EXPECT_EQ(Battle().PlayerArtifacts()->GetGameObject().ChildCount(), 1u);
    EXPECT_EQ(Battle().CoopArtifacts()->GetGameObject().ChildCount(), 0u);
    Store().ArtifactAdd(artifact, false);
    EXPECT_EQ(Battle().CoopArtifacts()->GetGameObject().ChildCount(), 1u);
    EXPECT_FALSE(Battle().PlayerArtifacts()->Template()->GetGameObject().ActiveSelf());
    EndMatch();
    Start();
    // The panels are counted after a frame, which gives the views of the earlier battle time to be
    // removed.
    driver.Frames(1);
    EXPECT_EQ(Battle().PlayerArtifacts()->GetGameObject().ChildCount(), 0u) << "a new battle starts empty";
}

TEST_F(InGameContentTest, AJoystickDragIsNoClickButATapIs) {
    Start();
    hud::JoystickView& stick = *Battle().Joystick();
    stick.GetGameObject().SetActive(true);
    int clicks = 0;
    stick.SetOnButtonClick([&clicks] { ++clicks; });
    driver.Frames(1);
    // The drag moves 150 units sideways from the stick and then lets go. The release must clear
    // both the drag state and the input without counting as a click, and the tap after it must
    // bring the count to exactly 1.
    ASSERT_TRUE(driver.Drag(stick.GetGameObject(), {150.0f, 0.0f}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(stick.IsDrag()) << "cleared on release";
    EXPECT_FLOAT_EQ(stick.Input().x, 0.0f);
    ASSERT_TRUE(driver.Click(stick.GetGameObject()));
    EXPECT_EQ(clicks, 1);
}

// A battle after an earlier one shows each change once: nothing of the first battle still writes the texts.
TEST_F(InGameContentTest, ASecondBattleWritesTheWaveTextOncePerWave) {
    int wave_texts = 0;
    foundation::GameHooks& hooks = foundation::Hooks();
    // The wrapper keeps its own copy of the earlier function and passes every call on to it, so
    // the texts stay as they were. Calling through the hook itself would make the wrapper call
    // itself without end.
    auto localize = hooks.localize;
    hooks.localize = [&wave_texts, localize](std::string_view key, const std::vector<std::string>& parameters) {
        if (key == "wave_number") {
            ++wave_texts;
        }
        return localize(key, parameters);
    };
    Start();
    EndMatch();
    Start();
    EXPECT_EQ(Text(Battle().CurrentWave()), "wave_number 1");
    // Texts written up to the start of the second battle are left out of the count. From here one
    // change of wave must add exactly 1; a subscription left over from the first battle would add
    // another.
    const int at_start = wave_texts;
    // 76 s is just past the 75 s of the first wave, and the second lasts 100000 s, so exactly one
    // change of wave falls in this run. The index counts from zero, which makes the second wave 1.
    RunUntil(76.0, 0.25f);
    driver.Frames(1);
    ASSERT_EQ(playfield->Wave().CurrentWaveIndex().Value(), 1) << "the second wave has begun";
    EXPECT_EQ(wave_texts - at_start, 1);
}

TEST_F(InGameContentTest, AHundredBattlesLeaveObjectsAndSubscriptionsAtTheBaseline) {
    // A whole battle runs before the baseline, so whatever the HUD builds once and keeps is
    // already counted.
    Start();
    EndMatch();
    driver.Frames(2);
    const size_t objects = engine.FindObjectsOfType<engine::Component>(true).size();
    const size_t subscriptions = engine::LiveSubscriptionCount();
    for (int i = 0; i < 100; ++i) {
        Start();
        SetAmount(WaveCoin(), 1000);
        // A summon in each round gives the battle a unit, so the ending has to clear away the
        // unit's objects and subscriptions as well as the HUD's own.
        ASSERT_TRUE(driver.Click(Battle().SummonButton()->GetGameObject()));
        EndMatch();
    }
    driver.Frames(2);
    EXPECT_EQ(engine.FindObjectsOfType<engine::Component>(true).size(), objects);
    EXPECT_EQ(engine::LiveSubscriptionCount(), subscriptions);
}

} // namespace
