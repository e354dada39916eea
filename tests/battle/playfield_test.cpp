/*
 * Drives the playfield through the battle fixture and checks pausing, statistics, the unit limit,
 * starting and ending a game, the layout, coin labels and the opening. Most cases begin with
 * StartBattle or PlayfieldView::StartGame, move time on with Frames or Steps, then read the
 * playfield, the server's counters and the list of opened windows. The holder links start and end:
 * a started game is published in it, and it is empty again once the level end has closed. The
 * layout case needs no battle and works on the static data alone.
 */
#include "battle/game_stats.h"
#include "battle/playfield_tutor_controller_base.h"
#include "battle/playfield_layout.h"
#include "battle/playfield_objects.h"
#include "battle_fixture.h"
#include "static_data/item_count.h"
#include "static_data/skill.h"
#include "static_data/unit.h"

#include <algorithm>
#include <cmath>

namespace {

using battle::GameStatsBase;

class PlayfieldTest : public battle_test::BattleFixture {};

TEST_F(PlayfieldTest, PauseTagsAreHeldAtMostOnce) {
    StartBattle();
    playfield->Pause("PauseWindow");
    // The second Pause with the same tag adds nothing, so one Unpause is enough. This differs from
    // LockComponent, which counts its holds and wants one release for each.
    playfield->Pause("PauseWindow");
    playfield->Unpause("PauseWindow");
    EXPECT_FALSE(playfield->IsPaused());
    playfield->Pause("PauseWindow");
    playfield->Pause("BossRewardWindow");
    // The other tag still holds the pause; the battle runs again only when the last tag is gone.
    playfield->Unpause("PauseWindow");
    EXPECT_TRUE(playfield->IsPaused());
    const double now = playfield->Now();
    Steps(10);
    EXPECT_DOUBLE_EQ(playfield->Now(), now) << "battle time holds while paused";
    playfield->Unpause("BossRewardWindow");
    Steps(10);
    EXPECT_GT(playfield->Now(), now);
}

TEST_F(PlayfieldTest, StatisticsWriteTheirKeysAndTheResultAsANumber) {
    StartBattle();
    GameStatsBase& stats = playfield->Stats();
    stats.Player.Damage = 300.0f;
    stats.Bot.Damage = 100.0f;
    // One success and one failure make two tries, so the two counters read below must differ: 2
    // tries, 1 success.
    stats.Player.OnSummonTry("Epic", true);
    stats.Player.OnSummonTry("Epic", false);
    engine::json::Json json = stats.ToJson();
    std::vector<std::string> keys;
    // The keys are compared as a list, so their order in the written object is checked as well as
    // their names.
    for (auto it = json.begin(); it != json.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"rs", "p1", "p2", "wave", "boss_killed", "monster_killed"}));
    std::vector<std::string> side_keys;
    for (auto it = json["p1"].begin(); it != json["p1"].end(); ++it) {
        side_keys.push_back(it.key());
    }
    EXPECT_EQ(side_keys, (std::vector<std::string>{"dmg", "summoned", "summon_tries", "summon_success",
                                                   "mission_completed", "upgrades"}));
    EXPECT_EQ(json["rs"], 0);
    EXPECT_EQ(json["wave"], 1);
    EXPECT_EQ(json["p1"]["summon_tries"]["Epic"], 2);
    EXPECT_EQ(json["p1"]["summon_success"]["Epic"], 1);
    EXPECT_EQ(json["p1"]["upgrades"]["SUMMON"], 1);
    // The player's share of all damage as a whole percentage: 300 of 400 is 75.
    EXPECT_EQ(stats.PlayerPrc(), 75);
    stats.Player.Damage = 1.0f;
    stats.Bot.Damage = 2.0f;
    // 1 of 3 is 33.3, which comes out as 33.
    EXPECT_EQ(stats.PlayerPrc(), 33);
    stats.Player.Damage = stats.Bot.Damage = 0.0f;
    // With no damage on either side there is nothing to divide by, and the share is 0.
    EXPECT_EQ(stats.PlayerPrc(), 0);
    // Losing moves the written result from 0 to 2.
    playfield->Lose();
    EXPECT_EQ(stats.ToJson()["rs"], 2);
    EXPECT_FALSE(stats.IsWin());
}

TEST_F(PlayfieldTest, UnitsLimitStaysAtTheCellCount) {
    StartBattle();
    EXPECT_EQ(playfield->UnitsMaxCount().Value(), data->Settings()->UnitsMaxCount);
    // More than the field can hold: 40 is cut to 15, the number of cells checked below.
    playfield->SetUnitsMaxCount(40);
    EXPECT_EQ(playfield->UnitsMaxCount().Value(), 15);
    EXPECT_TRUE(playfield->Player().CanSummonByMaxCount());
    EXPECT_EQ(playfield->Player().Positions()->All().size(), 15u);
    EXPECT_EQ(playfield->Player().Positions()->GetById(7)->Id(), 7);
    // No unit has been summoned in this test, so the free cell handed out is the one with id 1.
    EXPECT_EQ(playfield->Player().Positions()->GetAvailablePosition()->Id(), 1);
}

TEST_F(PlayfieldTest, StartGameOpensTheSearchThenPublishesARunningNormalBattle) {
    // The partner's user record; its uid is looked for on the bot side once the battle has
    // started.
    server.coop_json = R"({"info": {"uid": "77"}})";
    bool started = false;
    battle::PlayfieldView::StartGame(Context()).Then([&] { started = true; });
    EXPECT_EQ(server.starts, 0) << "the request waits for the partner search";
    // Six seconds at 60 frames a second, longer than the longest partner search of the test
    // windows (5 s).
    Frames(60 * 6);
    ASSERT_TRUE(started);
    ASSERT_NE(holder.Get(), nullptr);
    playfield = holder.Get();
    EXPECT_FALSE(playfield->IsTutor());
    EXPECT_EQ(playfield->Bot().User()->Uid(), "77");
    // Covers the 0.3 s opening and the 3 s introduction that come before the battle is
    // initialised.
    Frames(60 * 4);
    EXPECT_TRUE(playfield->Inited()) << "after the co-op introduction";
    EXPECT_EQ(playfield->Wave().CurrentWaveIndex().Value(), 0);
}

TEST_F(PlayfieldTest, CancellingTheSearchRejectsWithoutAnErrorAndSendsNothing) {
    bool rejected = false;
    // A cancelled search rejects with an empty error, which tells the player's own choice apart
    // from a failure.
    battle::PlayfieldView::StartGame(Context()).Catch([&](const engine::Error& error) { rejected = error.IsEmpty(); });
    auto* search = controller->GetOpenWindow<battle_test::LookingForCoopWindow>();
    ASSERT_NE(search, nullptr);
    search->Cancel();
    // No frame has run since Cancel, so the rejection must reach the Catch handler within that
    // call.
    EXPECT_TRUE(rejected);
    EXPECT_EQ(server.starts, 0);
    EXPECT_EQ(holder.Get(), nullptr);
}

TEST_F(PlayfieldTest, TutorialStepsPastTheScriptedBattlesStartANormalBattle) {
    struct Case {
        int step;
        bool tutor;
    };
    for (const Case c : {Case{2, true}, Case{4, false}, Case{9, false}}) {
        SCOPED_TRACE(c.step);
        // Keeps the user's own uid and changes the tutorial step, so Update is fed the same user
        // at another stage.
        const auto record = engine::json::ReadText<network::ServerUser>(
            R"({"info": {"uid": ")" + user->Uid() + R"(", "tutor": )" + std::to_string(c.step) + "}}");
        user->Update(&record);
        ASSERT_EQ(user->Tutor(), c.step);
        battle::BattleContext context = Context(false);
        bool started = false;
        battle::PlayfieldView::StartGame(context).Then([&] { started = true; });
        // Checked without running a frame: with this context the start has to complete inside
        // StartGame, with no search to wait for.
        ASSERT_TRUE(started);
        playfield = holder.Get();
        ASSERT_NE(playfield, nullptr);
        EXPECT_EQ(playfield->IsTutor(), c.tutor);
        EXPECT_TRUE(playfield->Inited()) << "a published playfield is always initialised";
        // Lets monsters appear first; with none on the field the path count below would be 0 for a
        // normal battle too.
        Steps(120);
        EXPECT_GT(playfield->Wave().MonstersCount(), 0u);
        // The partner of a scripted battle does not play: its path stays empty, or its monsters would live for
        // ever and the script, which ends once the last wave has none alive, would never end.
        std::size_t on_partner_path = 0;
        for (const battle::MonsterView* monster : playfield->Wave().Monsters()) {
            on_partner_path += monster->Path() == playfield->Bot().Path() ? 1 : 0;
        }
        EXPECT_EQ(on_partner_path == 0, c.tutor);
    }
}

TEST_F(PlayfieldTest, TheLevelEndAppliesTheAnswerOnlyAfterItsWindowAndClearsThePlayfield) {
    StartBattle(true);
    Frames(60 * 4);
    ASSERT_TRUE(playfield->Inited());
    // Set away from 1 so that the return to normal speed after the loss can be seen.
    engine.SetTimeScale(2.0f);
    playfield->Lose();
    ASSERT_EQ(server.ends.size(), 1u);
    Frames(3);
    EXPECT_FLOAT_EQ(engine.Time().time_scale, 1.0f);
    EXPECT_EQ(CountOpened("LevelEndWindow"), 1);
    EXPECT_NE(holder.Get(), nullptr) << "the playfield stays while the level end is open";
    // The level-end window closes itself after 1 s, so two seconds cover its closing and the
    // clearing that follows.
    Frames(60 * 2);
    EXPECT_EQ(holder.Get(), nullptr);
}

// Distance from a point to a looped path's nearest segment, in the playfield's plane.
float DistanceToPath(engine::Vector3 point, const std::vector<engine::Vector3>& path) {
    float best = 1e9f;
    // Only neighbouring points are joined. A closed path must therefore repeat its first corner at
    // the end, and a path of fewer than two points has no segment and gives 1e9.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const engine::Vector3 a = path[i];
        const engine::Vector3 b = path[i + 1];
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        const float length2 = dx * dx + dy * dy;
        // How far along the segment the nearest point lies, held between its ends. For a segment
        // from (0, 0) to (4, 0) and the point (6, 3), 24 / 16 = 1.5 becomes 1, so the distance is
        // measured to (4, 0) and is about 3.6. A segment of no length uses its one point instead
        // of dividing by zero.
        const float t =
            length2 > 0.0f ? std::clamp(((point.x - a.x) * dx + (point.y - a.y) * dy) / length2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, std::hypot(point.x - (a.x + t * dx), point.y - (a.y + t * dy)));
    }
    return best;
}

// The two sides fight apart: no unit reaches the other side's path and no skill area round a monster of one path
// takes in the other path; everything lies on the 11 by 15 design field.
TEST_F(PlayfieldTest, TheLayoutKeepsTheSidesApartForEveryRangeOfTheData) {
    float longest_attack = 0.0f;
    for (const auto& [id, unit] : data->Units().All()) {
        longest_attack = std::max(longest_attack, unit.AttackRange);
    }
    const static_data::SkillParameter* range_kind = data->SkillParameters().Get(15);
    ASSERT_NE(range_kind, nullptr);
    float widest_area = 0.0f;
    for (const auto& [id, skill] : data->Skills().All()) {
        for (const static_data::SkillParameterValue& param : skill.Params) {
            if (param.TypeId == range_kind->Id) {
                widest_area = std::max(widest_area, param.Value);
            }
        }
    }
    // If the data gave no range, both maxima would stay 0 and the distance checks below would ask
    // for almost nothing.
    ASSERT_GT(longest_attack, 0.0f);
    ASSERT_GT(widest_area, 0.0f);
    const battle::PlayfieldLayout layout = battle::PlayfieldLayout::Default();
    // Each side takes its turn as `own`, so cells and corners are measured in both directions.
    for (const auto* pair : {&layout.player, &layout.partner}) {
        const battle::PlayfieldLayout::Side& own = *pair;
        const battle::PlayfieldLayout::Side& other = pair == &layout.player ? layout.partner : layout.player;
        for (const auto& cell : own.cells) {
            SCOPED_TRACE(cell.id);
            EXPECT_GT(DistanceToPath(cell.position, other.path), longest_attack);
            // Half of 11 and half of 15: the field is centred on the origin.
            EXPECT_LE(std::abs(cell.position.x), 5.5f);
            EXPECT_LE(std::abs(cell.position.y), 7.5f);
        }
        for (const engine::Vector3 corner : own.path) {
            // Corners are enough, because two straight segments that do not cross are closest at
            // an end of one of them, and both paths have their corners measured.
            EXPECT_GT(DistanceToPath(corner, other.path), widest_area);
            EXPECT_LE(std::abs(corner.x), 5.5f);
            EXPECT_LE(std::abs(corner.y), 7.5f);
        }
    }
}

// A coin label rises one unit over 0.3 s, fades out from 0.2 s on over 0.3 s and is gone when that ends.
TEST_F(PlayfieldTest, ACoinLabelRisesFadesAndGoes) {
    StartBattle();
    const static_data::ItemCount coins(data->Items().WaveCoin()->Id, 3, std::nullopt, data.get());
    playfield->ShowItemCountDrop(coins, engine::Vector3(1.0f, 2.0f, 0.0f));
    auto labels = [this] { return playfield->GetGameObject().GetComponentsInChildren<battle::PlayfieldDropLabel>(); };
    ASSERT_EQ(labels().size(), 1u);
    // A handle and not a pointer, since the label destroys itself and the last check has to ask
    // whether it is gone.
    engine::Handle<battle::PlayfieldDropLabel> label(labels().front());
    EXPECT_EQ(label->ItemCount.Count, 3);
    // 12 frames are 0.2 s, the moment at which the fade is about to begin.
    Frames(12);
    EXPECT_GT(label->GetTransform().Position().y, 2.5f) << "rising, fast at first";
    EXPECT_FLOAT_EQ(label->Alpha, 1.0f) << "not fading before 0.2 s";
    // 20 frames in all, about 0.33 s: the rise is over at 2 + 1 = 3 while the fade is still under
    // way.
    Frames(8);
    EXPECT_NEAR(label->GetTransform().Position().y, 3.0f, 1e-3f);
    EXPECT_LT(label->Alpha, 1.0f);
    // 32 frames in all, about 0.53 s, just past the end of the fade.
    Frames(12);
    EXPECT_FALSE(label) << "gone after 0.5 s";
}

// The opening: the player's half fades in 0.3 s after the partner's, then the co-op introduction (3 s) opens; the
// battle runs once it has closed.
TEST_F(PlayfieldTest, TheOpeningWaitsBeforeTheCoopIntroduction) {
    StartBattle(true);
    engine::Handle<engine::GameObject> player_back(playfield->GetGameObject().Find("PlayerBackParent"));
    ASSERT_TRUE(player_back);
    int frames = 0;
    // The limit of ten seconds turns a battle that never starts into a failed check instead of an
    // endless loop.
    while (!playfield->Inited() && frames < 60 * 10) {
        Frames(1);
        ++frames;
        // Frame 17 is about 0.28 s, the last whole frame before the 0.3 s wait is over.
        if (frames == 17) {
            EXPECT_EQ(CountOpened("CoopIntroWindow"), 0) << "the introduction waits 0.3 s";
        }
    }
    EXPECT_EQ(CountOpened("CoopIntroWindow"), 1);
    // 0.3 s and 3 s make 3.3 s, or 198 frames; the two extra frames leave room for handing over
    // from one stage to the next.
    EXPECT_GE(frames, 198);
    EXPECT_LE(frames, 200);
    Frames(1);
    EXPECT_FALSE(player_back) << "the player's back goes with the opening";
}

} // namespace
