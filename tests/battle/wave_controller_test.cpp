/*
 * Runs battles over a short wave script and checks spawning, income, the ways a battle can end and
 * the ribbons around a boss wave. A test calls StartBattle before it uses the playfield; ability
 * settings come before that call, because the first wave's income is paid during it. Tests of the
 * bare battle advance it with Steps, while tests with windows pass true and advance whole engine
 * frames, since ribbons delay the loss or the next wave. Payouts are checked as differences from
 * balances read just before the action.
 */
#include "battle/game_stats.h"
#include "battle_fixture.h"

#include <algorithm>

namespace {

using battle::DamageData;
using battle::MonsterView;

// Four short waves: ordinary monsters with a coin drop, a boss wave, and two more ordinary waves.
const char* FOUR_WAVES = R"({
  "1":{"id":1,"lvl":0,"mnstr":1,"def":0,"cnt":3,"int":0,"delay":10,"stpnts":5,"monster_drop":[{"id":9,"cnt":2},{"id":10,"cnt":1}]},
  "2":{"id":2,"lvl":1,"mnstr":0,"boss":51,"def":0,"cnt":1,"int":0,"delay":30,"stpnts":7,"bonus_card":[{"type":2,"random":false},{"type":3,"random":true}]},
  "3":{"id":3,"lvl":2,"mnstr":2,"def":0,"cnt":2,"int":1,"delay":40,"stpnts":9},
  "4":{"id":4,"lvl":3,"mnstr":2,"def":0,"cnt":2,"int":1,"delay":40,"stpnts":11}
})";

// Wave indices count from 0 while the ids in the log, the server message and the window names
// count from 1, so index 1 is the boss wave with id 2. The script gives its waves 10, 30, 40 and
// 40 seconds.
class WaveTest : public battle_test::BattleFixture {
protected:
    WaveTest() : BattleFixture({{"waves", FOUR_WAVES}}) {}

    static DamageData Hit(float damage, bool player = true) {
        DamageData hit;
        hit.Damage = damage;
        hit.IsCurrentPlayer = player;
        hit.DamageType = battle::DamageType::Physical;
        return hit;
    }
    void KillAll() {
        // The list is copied because a killed monster leaves the wave's own list while the loop
        // runs.
        const std::vector<MonsterView*> living = playfield->Wave().Monsters();
        for (MonsterView* monster : living) {
            monster->Attack(Hit(1e9f));
        }
    }
    int Index() const { return playfield->Wave().CurrentWaveIndex().Value(); }
    // Engine frames until the wave index or the result changes, at most `limit`.
    void FramesUntilWave(int index, int limit = 60 * 120) {
        // At 60 frames a second the default limit is 120 seconds. The loop also ends quietly when
        // the battle is over, so a caller that depends on the index has to check it.
        for (int i = 0; i < limit && Index() < index && !playfield->IsFinished(); ++i) {
            Frames(1);
        }
    }
};

TEST_F(WaveTest, SpawnIntervalZeroSpawnsOneStepPerFrameOnBothPaths) {
    StartBattle();
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(playfield->Wave().MonstersCount(), 0u);
    for (int step = 1; step <= 4; ++step) {
        Steps(1);
        SCOPED_TRACE(step);
        // One monster per path and step gives 2, 4 and 6; the fourth step adds none because the
        // wave has 3 per side.
        EXPECT_EQ(playfield->Wave().MonstersCount(), static_cast<size_t>(2 * std::min(step, 3)));
    }
    const auto& monsters = playfield->Wave().Monsters();
    EXPECT_EQ(monsters[0]->Path(), playfield->Player().Path());
    EXPECT_EQ(monsters[1]->Path(), playfield->Bot().Path());
    EXPECT_FLOAT_EQ(monsters[0]->MaxHP(), 40.0f) << "level 0 adds no plus hit points";
}

TEST_F(WaveTest, NewWaveIncomeGoesInterestThenGrantThenBonusOnBothSides) {
    configure_abilities = [](battle_test::TestAbilities& store) {
        store.CoinsHeldPerWavePrc.SetValue(0.05f);
        store.WaveCoinsForWave.SetValue(3);
        store.WaveSpecialCoinsEvery10Waves.SetValue(2.0f);
    };
    StartBattle();
    // Start count 100: 5 interest, the wave's 5, the store's 3, then 2 special coins for wave id 1.
    const std::vector<std::string> expected = {"p1 wave_coin +5 = 105", "p1 wave_coin +5 = 110",
                                               "p1 wave_coin +3 = 113", "p1 wave_special_coin +2 = 3",
                                               "p2 wave_coin +5 = 105"};
    std::vector<std::string> coins;
    for (const auto& line : log.Lines()) {
        if (line.find(" wave_") != std::string::npos) {
            coins.push_back(line.substr(line.find(' ') + 1));
        }
    }
    ASSERT_GE(coins.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(coins.begin(), coins.begin() + 5), expected);
    EXPECT_EQ(playfield->Bot().WaveCoin(), 113);
}

TEST_F(WaveTest, CoinFractionsAccumulateUntilTheyMakeAWholeCoin) {
    StartBattle();
    battle::PlayerComponent& side = playfield->Player();
    const int64_t start = side.WaveCoin();
    // 0.4 + 0.4 = 0.8 pays nothing, the third 0.4 makes 1.2 and pays 1 with 0.2 kept, and 2.5 more
    // makes 2.7, which pays 2 and keeps 0.7.
    side.AddWaveCoins(0.4f);
    side.AddWaveCoins(0.4f);
    EXPECT_EQ(side.WaveCoin(), start);
    side.AddWaveCoins(0.4f);
    EXPECT_EQ(side.WaveCoin(), start + 1);
    EXPECT_NEAR(side.WaveCoinRemainder(), 0.2f, 1e-5f);
    side.AddWaveCoins(2.5f);
    EXPECT_EQ(side.WaveCoin(), start + 3);
    EXPECT_NEAR(side.WaveCoinRemainder(), 0.7f, 1e-5f);
    EXPECT_EQ(Coins(*user), side.WaveCoin()) << "the battle coins are the player's item count";
}

TEST_F(WaveTest, EveryDeathPaysBothSidesItsDropAndTheKillBonus) {
    configure_abilities = [](battle_test::TestAbilities& store) { store.WaveCoinsWhenKillAdd.SetValue(1.0f); };
    StartBattle();
    Steps(1);
    const int64_t p1 = playfield->Player().WaveCoin();
    const int64_t p2 = playfield->Bot().WaveCoin();
    const int64_t s1 = playfield->Player().WaveSpecialCoin();
    // The monster at position 1 walks the bot's path and dies by the bot's hit, yet the player is
    // paid as well: 2 coins of drop plus 1 from the store on each side. It has 40 hit points, so
    // the 500 counted in the statistics includes the excess.
    playfield->Wave().Monsters()[1]->Attack(Hit(500.0f, false));
    EXPECT_EQ(playfield->Player().WaveCoin(), p1 + 3);
    EXPECT_EQ(playfield->Bot().WaveCoin(), p2 + 3);
    EXPECT_EQ(playfield->Player().WaveSpecialCoin(), s1 + 1);
    EXPECT_EQ(CountLines("drop 10 x1"), 2) << "one special-coin label per side";
    EXPECT_FLOAT_EQ(playfield->Stats().Bot.Damage, 500.0f) << "the full damage of the killing hit counts";
    EXPECT_EQ(playfield->Stats().MonsterKilled, 1);
    EXPECT_EQ(playfield->Wave().MonstersCount(), 1u);
}

TEST_F(WaveTest, BattleIsLostInTheStepInWhichTheLivingCountReachesTheMaximum) {
    StartBattle();
    playfield->SetMonstersMaxCount(6);
    Steps(2);
    EXPECT_FALSE(playfield->IsFinished()) << "4 living";
    Steps(1);
    EXPECT_TRUE(playfield->IsFinished()) << "6 living";
    EXPECT_EQ(playfield->Stats().Result, battle::GameResult::LOSE);
    ASSERT_EQ(server.ends.size(), 1u);
    EXPECT_EQ(server.ends[0]["rs"], 2);
    EXPECT_EQ(server.ends[0]["wave"], 1);
    Steps(10);
    EXPECT_EQ(server.ends.size(), 1u) << "the level end is sent once";
}

TEST_F(WaveTest, TheLastWaveStaysCurrentAndTheBattleHasNoWinningEnd) {
    StartBattle();
    // 200 seconds outlast the script's 10 + 30 + 40 + 40 = 120. Killing after each step keeps the
    // living count low and the bosses from outliving their wave, so neither kind of loss ends the
    // run.
    for (int i = 0; i < 60 * 200 && !playfield->IsFinished(); ++i) {
        Steps(1);
        KillAll();
    }
    EXPECT_FALSE(playfield->IsFinished());
    EXPECT_EQ(Index(), 3);
    EXPECT_FLOAT_EQ(playfield->Wave().TimeLeftToWaveEnd().Value(), 0.0f);
    EXPECT_EQ(playfield->Wave().SpawnedCount(), 2);
}

TEST_F(WaveTest, EveryMonsterOfABossWaveIsABoss) {
    StartBattle();
    Steps(1);
    KillAll();
    Steps(60 * 10);
    ASSERT_EQ(Index(), 1);
    const static_data::Monster* slime = data->Monsters().Get(1);
    MonsterView* hunt = playfield->Wave().SpawnMonster(*playfield->Player().Path(), *slime);
    ASSERT_NE(hunt, nullptr);
    EXPECT_TRUE(hunt->IsBoss());
    // Four monsters of the first wave are still alive from its second and third spawn and die here
    // too, but they do not count as bosses.
    KillAll();
    EXPECT_EQ(playfield->Stats().BossKilled, 3) << "two bosses and the ordinary monster of the boss wave";
}

class WaveWindowsTest : public WaveTest {};

TEST_F(WaveWindowsTest, ABossOutlivingItsWaveLosesTheBattleWhenTheRibbonCloses) {
    StartBattle(true);
    FramesUntilWave(1);
    // The index changes before the bosses appear, so this clears just the leftovers of the first
    // wave.
    KillAll();
    ASSERT_EQ(Index(), 1);
    Frames(60 * 31);
    EXPECT_EQ(CountOpened("RibbonGameOverByBossWindow 2"), 1);
    EXPECT_FALSE(playfield->IsFinished()) << "the loss waits for the ribbon";
    EXPECT_EQ(CountLines("boss outlived wave 2"), 1);
    Frames(60 * 3);
    // The playfield may already be gone once the loss has been handled, so its absence counts as
    // the end and is tested before IsFinished is read.
    EXPECT_TRUE(playfield == nullptr || holder.Get() == nullptr || playfield->IsFinished());
    EXPECT_EQ(server.ends.size(), 1u);
}

// The hurry-up warning is considered once, at half the boss wave's time: a window on screen then means none at all.
class HurryUpTest : public WaveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HurryUpTest, OpensAtMostOncePerBossWave) {
    const bool window_at_half = GetParam();
    StartBattle(true);
    FramesUntilWave(1);
    KillAll();
    const float half = playfield->Wave().CurrentWave().Value()->NextDelay * 0.5f;
    // Half of 30 seconds is 15; stopping at 14.5 puts the window on screen just before that
    // moment. With a close delay of 2 seconds it is still there at 15, and the 10 seconds run
    // afterwards end at about 24.5, inside the boss wave.
    while (playfield->Wave().WaveTime() < half - 0.5f) {
        Frames(1);
    }
    if (window_at_half) {
        controller->ScreenChange<battle_test::RibbonNewWaveWindow>(
            false, [](battle_test::RibbonNewWaveWindow& window) { window.CloseDelay = 2.0f; });
    }
    Frames(60 * 10);
    EXPECT_EQ(CountOpened("RibbonHurryUpWindow"), window_at_half ? 0 : 1);
    EXPECT_EQ(Index(), 1);
}

INSTANTIATE_TEST_SUITE_P(WindowAtHalfTime, HurryUpTest, ::testing::Bool());

TEST_F(WaveWindowsTest, AFastBossClearPaysBothUsersAndTheNextWaveStartsAfterTheRibbon) {
    StartBattle(true);
    FramesUntilWave(1);
    KillAll();
    // Two frames let the bosses appear; the balances read next already contain the wave's income,
    // so the difference is the reward alone.
    Frames(2);
    const static_data::Item* special = data->Items().WaveSpecialCoin();
    const int64_t p1 = user->Items()->Get(special);
    const int64_t p2 = playfield->Bot().User()->Items()->Get(special);
    KillAll();
    const int reward = static_cast<int>(data->Settings()->BossFastClearReward->Count);
    EXPECT_EQ(user->Items()->Get(special), p1 + reward);
    EXPECT_EQ(playfield->Bot().User()->Items()->Get(special), p2 + reward);
    EXPECT_EQ(Index(), 1) << "the next wave waits for the boss-clear ribbon";
    Frames(60 * 7);
    EXPECT_EQ(CountOpened("RibbonBossClearWindow 2 fast"), 1);
    EXPECT_EQ(Index(), 2);
    EXPECT_EQ(CountOpened("BossRewardWindow"), 1);
}

TEST_F(WaveWindowsTest, ABossKilledLateSkipsNoWave) {
    StartBattle(true);
    FramesUntilWave(1);
    KillAll();
    // Killing at 29.5 of 30 seconds makes the wave run out while the clear ribbon is open. Both
    // could start the next wave, and an index of 3 would show that both did.
    while (playfield->Wave().WaveTime() < 29.5f) {
        Frames(1);
    }
    KillAll();
    Frames(60 * 5);
    EXPECT_EQ(CountOpened("RibbonBossClearWindow 2"), 1);
    EXPECT_EQ(Index(), 2) << "the wave ended while the ribbon was up; the ribbon does not advance again";
}

TEST_F(WaveWindowsTest, ManyMonstersRibbonOnlyOnReachingTheRedCountAndOncePerTenSeconds) {
    StartBattle(true);
    FramesUntilWave(1);
    KillAll();
    const int red = data->Settings()->MonstersRedCount;
    const static_data::Monster* slime = data->Monsters().Get(1);
    auto spawn_to = [&](int count) {
        while (static_cast<int>(playfield->Wave().MonstersCount()) < count) {
            playfield->Wave().SpawnMonster(*playfield->Player().Path(), *slime);
        }
    };
    spawn_to(red - 1);
    EXPECT_EQ(CountOpened("RibbonManyMonstersWindow"), 0);
    // Spawning goes one at a time, so the count passes through exactly the red value on its way to
    // one above it, and that opens the ribbon.
    spawn_to(red + 1);
    EXPECT_EQ(CountOpened("RibbonManyMonstersWindow"), 1);
    // Two deaths take the count from one above red to one below, so the next spawn reaches it
    // again; no frame runs in between, which keeps this within the 10 seconds.
    playfield->Wave().Monsters().back()->Attack(Hit(1e9f));
    playfield->Wave().Monsters().back()->Attack(Hit(1e9f));
    spawn_to(red);
    EXPECT_EQ(CountOpened("RibbonManyMonstersWindow"), 1) << "within 10 s";
    Frames(60 * 11);
    spawn_to(red + 2);
    EXPECT_EQ(CountOpened("RibbonManyMonstersWindow"), 1) << "passing above the red count is no reaching of it";
    while (static_cast<int>(playfield->Wave().MonstersCount()) >= red) {
        playfield->Wave().Monsters().back()->Attack(Hit(1e9f));
    }
    spawn_to(red);
    EXPECT_EQ(CountOpened("RibbonManyMonstersWindow"), 2) << "reaching it again after 10 s";
}


// The boss wave's clear runs once per wave and never after the battle's result; an escaped hunt monster of the wave
// counts like a dead one.
enum class AfterBosses { LoseDuringTheClearRibbon, KillAHuntMonsterAfterTheClear, AHuntMonsterEscapesLast };

// One act after the bosses appear, with whether wave 3 must start and whether the battle ends
// lost. The name becomes part of the test name, so it may hold just letters, digits and
// underscores.
struct BossClearCase {
    const char* name;
    AfterBosses act;
    bool next_wave;
    bool lost;
};

class BossClearTest : public WaveWindowsTest, public ::testing::WithParamInterface<BossClearCase> {
protected:
    MonsterView* SpawnHunt() {
        return playfield->Wave().SpawnMonster(*playfield->Player().Path(), *data->Monsters().Get(101));
    }
    void KillBosses() {
        const std::vector<MonsterView*> living = playfield->Wave().Monsters();
        for (MonsterView* monster : living) {
            if (monster->Data()->Id != 101) {
                monster->Attack(Hit(1e9f));
            }
        }
    }
};

TEST_P(BossClearTest, ClearsOnceAndNeverAfterTheResult) {
    const BossClearCase& c = GetParam();
    StartBattle(true);
    FramesUntilWave(1);
    KillAll();
    Frames(2);
    ASSERT_EQ(Index(), 1);
    const static_data::Item* special = data->Items().WaveSpecialCoin();
    const int64_t p1 = user->Items()->Get(special);
    const int64_t p2 = playfield->Bot().User()->Items()->Get(special);
    switch (c.act) {
    case AfterBosses::LoseDuringTheClearRibbon:
        KillBosses();
        for (int i = 0; i < 60 * 6 && CountOpened("RibbonBossClearWindow 2") == 0; ++i) {
            Frames(1);
        }
        ASSERT_EQ(CountOpened("RibbonBossClearWindow 2"), 1);
        playfield->Lose();
        break;
    case AfterBosses::KillAHuntMonsterAfterTheClear: {
        KillBosses();
        MonsterView* hunt = SpawnHunt();
        ASSERT_NE(hunt, nullptr);
        // This death empties the wave a second time, after the clear has already been counted; it
        // must not pay or advance again.
        hunt->Attack(Hit(1e9f));
        break;
    }
    case AfterBosses::AHuntMonsterEscapesLast: {
        MonsterView* hunt = SpawnHunt();
        ASSERT_NE(hunt, nullptr);
        // The hunt monster must be in place before the bosses die, or their death would clear the
        // wave at once. Its time ends 2 seconds from now, so its escape is what empties the wave.
        hunt->SetHuntToTime(static_cast<float>(playfield->Now()) + 2.0f);
        KillBosses();
        EXPECT_EQ(CountLines("boss wave cleared"), 0) << "the hunt monster holds the wave up";
        break;
    }
    }
    int wave_seen = 0;
    for (int i = 0; i < 60 * 11; ++i) {
        Frames(1);
        // The holder is asked each frame because a lost battle's playfield can go away during the
        // loop; the last wave seen is kept for the check.
        if (battle::PlayfieldView* field = holder.Get()) {
            wave_seen = field->Stats().Wave;
        }
    }
    const int reward = static_cast<int>(data->Settings()->BossFastClearReward->Count);
    EXPECT_EQ(CountLines("boss wave cleared 2"), 1);
    // The payout is due in the lost case too, as the bosses died before the loss.
    EXPECT_EQ(user->Items()->Get(special), p1 + reward) << "one fast-clear payout";
    EXPECT_EQ(CountOpened("RibbonBossClearWindow 2"), 1);
    EXPECT_EQ(CountLines("wave 3"), c.next_wave ? 1 : 0);
    EXPECT_EQ(CountOpened("RibbonNewWaveWindow 3"), c.next_wave ? 1 : 0);
    EXPECT_EQ(CountOpened("BossRewardWindow"), c.next_wave ? 1 : 0);
    if (c.lost) {
        EXPECT_EQ(wave_seen, 2) << "the statistics keep the wave the battle was lost in";
        ASSERT_EQ(server.ends.size(), 1u);
        ASSERT_FALSE(windows->Opened().empty());
        EXPECT_EQ(windows->Opened().back(), "LevelEndWindow");
    } else {
        EXPECT_EQ(Index(), 2);
        EXPECT_EQ(playfield->Bot().User()->Items()->Get(special), p2 + reward);
    }
}

INSTANTIATE_TEST_SUITE_P(BossWave, BossClearTest,
                         ::testing::Values(BossClearCase{"LostDuringTheClearRibbon",
                                                         AfterBosses::LoseDuringTheClearRibbon, false, true},
                                           BossClearCase{"AHuntMonsterKilledAfterTheClear",
                                                         AfterBosses::KillAHuntMonsterAfterTheClear, true, false},
                                           BossClearCase{"AnEscapedHuntMonsterWasTheLast",
                                                         AfterBosses::AHuntMonsterEscapesLast, true, false}),
                         [](const ::testing::TestParamInfo<BossClearCase>& param_info) { return param_info.param.name; });

} // namespace
