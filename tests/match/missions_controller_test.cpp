/*
 * Drives the mission controller with a table of missions and checks how progress, completion,
 * rewards and log lines follow from battle events. A test starts a battle, fetches a live mission
 * by its id, raises events on the player's side or in the wave, and reads the mission and the
 * battle statistics. The table test starts a fresh battle for each case, so progress does not
 * carry over, while the local user and the balances stay. Further tests cover rejected entries, an
 * invalid mission, units leaving their cells and the payment of a reward.
 */
#include "match/player_mission.h"
#include "match_fixture.h"
#include "player/user_artifact.h"
#include "player/user_artifacts.h"
#include "static_data/artifact.h"
#include "static_data/mission.h"
#include "static_data/unit_type.h"

#include <algorithm>
#include <functional>

namespace {

using match::PlayerMission;

// The "#id" field selects the kind of mission and params hold its settings, often a rarity
// followed by a target. Entry 2 names a rarity that does not exist, entry 14 has an unknown kind
// and entry 15 lacks its second parameter. Entry 2 stays in the list as invalid, while 14 and 15
// are left out.
const char* MISSIONS = R"({
  "1":{"id":1,"#id":"1","params":[0],"reward":{"id":9,"cnt":50}},
  "2":{"id":2,"#id":"1","params":[9],"reward":{"id":9,"cnt":1000}},
  "3":{"id":3,"#id":"4","params":[3,2],"reward":{"id":10,"cnt":3}},
  "4":{"id":4,"#id":"5","params":[0,100],"reward":{"id":10,"cnt":3}},
  "5":{"id":5,"#id":"6","params":[1,3],"reward":{"id":9,"cnt":10}},
  "6":{"id":6,"#id":"8","params":[1,1],"reward":{"id":10,"cnt":2}},
  "7":{"id":7,"#id":"9","params":[2],"reward":{"id":10,"cnt":3}},
  "8":{"id":8,"#id":"10","params":[2,2],"reward":{"id":10,"cnt":2}},
  "9":{"id":9,"#id":"12","params":[-1,2],"reward":{"id":9,"cnt":80}},
  "10":{"id":10,"#id":"13","params":[2,2],"reward":{"id":10,"cnt":1}},
  "11":{"id":11,"#id":"14","params":[3,1],"reward":{"id":10,"cnt":3}},
  "12":{"id":12,"#id":"15","params":[3,1],"reward":{"id":10,"cnt":2}},
  "13":{"id":13,"#id":"16","params":[2],"reward":{"id":10,"cnt":4}},
  "14":{"id":14,"#id":"7","params":[1,1],"reward":{"id":10,"cnt":4}},
  "15":{"id":15,"#id":"10","params":[2],"reward":{"id":10,"cnt":4}}
})";

class MissionsTest : public match_test::MatchFixture {
protected:
    explicit MissionsTest(const char* missions = MISSIONS) : MatchFixture({{"missions", missions}}) {}

    // The holder lets go of the playfield before its object is destroyed, so it is not left
    // pointing at a dead one. Missions and units fetched from the earlier battle must not be used
    // afterwards.
    void Restart() {
        if (playfield != nullptr) {
            holder.Set(nullptr);
            engine.Destroy(playfield->GetGameObject());
            playfield = nullptr;
        }
        // Starting a battle logs lines for the bad entries again, so the old ones are dropped
        // first.
        errors.clear();
        StartMatch();
    }
    battle::PlayerComponent& Side() const { return playfield->Player(); }
    PlayerMission& Mission(int id) const {
        for (const auto& mission : Missions(Side()).All()) {
            if (mission->Data().Id == id) {
                return *mission;
            }
        }
        // A reference cannot stand for "not found", so a wrong id ends the test with a message
        // that names it.
        throw std::runtime_error("no live mission " + std::to_string(id));
    }
    const static_data::UnitType* Type(std::string_view code) const { return data->UnitTypes().Get(code, true); }
    // The first static unit of that rarity (ownable when asked).
    const static_data::Unit& UnitOf(std::string_view code, bool ownable = false) const {
        for (const auto& [id, unit] : data->Units().All()) {
            // Rarities are compared by address, which works because both sides point to the same
            // static entry.
            if (unit.GetUnitType() == Type(code) && (!ownable || unit.CanSummonByUser())) {
                return unit;
            }
        }
        throw std::runtime_error("no unit of " + std::string(code));
    }
    // One unit of each of these ids is what completes mission 1 when the rarity is common.
    std::vector<int> OwnableIds(std::string_view code) const {
        std::vector<int> ids;
        for (const auto& [id, unit] : data->Units().All()) {
            if (unit.GetUnitType() == Type(code) && unit.CanSummonByUser()) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    // The unit sits on an object of its own, outside any cell or group, for events that need a
    // unit but no place on the field.
    match_test::TestUnit& Loose(const static_data::Unit& unit) {
        match_test::TestUnit& view = engine.CreateObject("unit").AddComponent<match_test::TestUnit>();
        view.unit = &unit;
        return view;
    }
    // The monster walks the player's path. A time ahead of the battle clock makes it a hunt
    // monster, and the default of zero leaves it an ordinary one.
    battle::MonsterView& Spawn(float hunt_to_time = 0.0f) {
        battle::MonsterView* monster = playfield->Wave().SpawnMonster(*Side().Path(), *data->Monsters().Get(101, true));
        monster->SetHuntToTime(hunt_to_time);
        return *monster;
    }
    int64_t Count(int item_id) const { return user->Items()->Get(item_id); }
};

struct MissionCase {
    int id;
    // Runs after Restart, so it has to look up the side and the wave when called instead of
    // capturing them from an earlier battle.
    std::function<void()> act;
    // A negative value stands for the mission's own maximum, for targets that depend on the static
    // data.
    int progress;
    bool completed;
    // Counted from events of the whole battle, so the partner's mission of the kind moves as well.
    bool battle_wide = false;
};

TEST_F(MissionsTest, EveryKindCountsItsOwnEventsAndCompletesAtItsTarget) {
    const std::vector<MissionCase> cases = {
        {1,
         [this] {
             int cell = 1;
             for (int id : OwnableIds(static_data::UnitType::COMMON)) {
                 Place(Side(), cell++, id);
             }
         },
         -1, true},
        {3,
         [this] {
             // The epic unit does not count towards a legend mission. The two legends share one
             // static unit and still count as two, unlike in mission 1.
             Side().UpdateUnitsCount(&Loose(UnitOf(static_data::UnitType::EPIC)));
             Side().UpdateUnitsCount(&Loose(UnitOf(static_data::UnitType::LEGEND)));
             Side().UpdateUnitsCount(&Loose(UnitOf(static_data::UnitType::LEGEND)));
         },
         2, true},
        {4,
         [this] {
             const static_data::Item* coin = data->Items().WaveCoin();
             // Only rises count and spending takes nothing away: 60 + 30 = 90, which is short of
             // 100. In the next case 70 + 80 = 150 is held at the target of 100.
             user->Items()->Set(coin, Count(9) + 60);
             user->Items()->Set(coin, Count(9) - 100);
             user->Items()->Set(coin, Count(9) + 30);
         },
         90, false},
        {4,
         [this] {
             const static_data::Item* coin = data->Items().WaveCoin();
             user->Items()->Set(coin, Count(9) + 70);
             user->Items()->Set(coin, Count(9) - 50);
             user->Items()->Set(coin, Count(9) + 80);
         },
         100, true},
        {5, [this] { Side().AddWaveSpecialCoins(3.5f); }, 3, true},
        {6,
         [this] {
             Spawn().Die();
             Spawn(playfield->Now() + 45.0f).Die();
         },
         1, true, true},
        {7,
         [this] {
             // The wave may already have put monsters on the field, so the loop fills up to two
             // instead of adding two.
             while (playfield->Wave().MonstersCount() < 2) {
                 Spawn();
             }
             EXPECT_EQ(Mission(7).Progress().Value(), 0) << "the brink alone completes nothing";
             playfield->Wave().Monsters().front()->Die();
         },
         1, true, true},
        {8,
         [this] {
             // The epic unit counts and the rare one does not, which leaves the mission at 1 of 2.
             Side().OnUnitSummoned(Loose(UnitOf(static_data::UnitType::EPIC)));
             Side().OnUnitSummoned(Loose(UnitOf(static_data::UnitType::RARE)));
         },
         1, false},
        {9,
         [this] {
             // With -1 as the rarity, a try of either rarity counts, whether it succeeded or
             // failed.
             Side().OnSummonTry(Type(static_data::UnitType::RARE), true);
             Side().OnSummonTry(Type(static_data::UnitType::EPIC), false);
         },
         2, true},
        {10,
         [this] {
             // Two of the three tries are epic, yet the progress is 1, so matching the rarity is
             // not enough for this kind.
             Side().OnSummonTry(Type(static_data::UnitType::EPIC), true);
             Side().OnSummonTry(Type(static_data::UnitType::RARE), false);
             Side().OnSummonTry(Type(static_data::UnitType::EPIC), false);
         },
         1, false},
        {11, [this] { Side().OnSummonTry(Type(static_data::UnitType::LEGEND), false); }, 0, false},
        {11, [this] { Side().OnSummonTry(Type(static_data::UnitType::LEGEND), true); }, 1, true},
        {12, [this] { Side().OnSummonTry(Type(static_data::UnitType::LEGEND), true); }, 0, false},
        {12, [this] { Side().OnSummonTry(Type(static_data::UnitType::LEGEND), false); }, 1, true},
        {13,
         [this] {
             match_test::TestUnit& sold = Loose(UnitOf(static_data::UnitType::COMMON));
             // The third sale comes after the target of 2 is met and must neither raise the
             // progress nor list the mission again.
             Side().OnUnitSold(sold);
             Side().OnUnitSold(sold);
             Side().OnUnitSold(sold);
         },
         2, true},
    };
    for (const MissionCase& test : cases) {
        SCOPED_TRACE("mission " + std::to_string(test.id));
        Restart();
        // Looked up after Restart, because the missions belong to the battle that has just been
        // started.
        PlayerMission& mission = Mission(test.id);
        ASSERT_EQ(mission.Progress().Value(), 0);
        test.act();
        const int progress = test.progress < 0 ? mission.Max() : test.progress;
        EXPECT_EQ(mission.Progress().Value(), progress);
        EXPECT_EQ(mission.Completed().Value(), test.completed);
        const std::vector<int32_t>& listed = playfield->Stats().Player.CompletedMissions;
        // An exact count is compared, so a mission listed twice fails as well as one that is
        // missing.
        EXPECT_EQ(std::count(listed.begin(), listed.end(), test.id), test.completed ? 1 : 0);
        const std::vector<int32_t>& partner = playfield->Stats().Bot.CompletedMissions;
        // The partner's list has the mission only for events of the whole battle; an event on the
        // player's side must leave it alone.
        EXPECT_EQ(std::count(partner.begin(), partner.end(), test.id), test.battle_wide && test.completed ? 1 : 0);
    }
}

TEST_F(MissionsTest, UnknownKindsAndMissingParametersAreLeftOutWithALogLine) {
    StartMatch();
    std::vector<int> ids;
    for (const auto& mission : Missions(Side()).All()) {
        ids.push_back(mission->Data().Id);
    }
    // Mission 2 is still in the list, since its parameters are complete even though its rarity is
    // unknown.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    const auto logged = [this](const std::string& part) {
        return std::count_if(errors.begin(), errors.end(),
                             [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_EQ(logged("Unknown Mission type 7"), 2) << "once for each side";
    EXPECT_EQ(logged("Mission 15 of type 10 needs 2 parameters"), 2);
    EXPECT_EQ(Missions(playfield->Bot()).All().size(), 13u);
}

TEST_F(MissionsTest, ACollectUnitsMissionWithoutARarityNeverCompletesNorPays) {
    StartMatch();
    // The line appears twice because both sides build the mission.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "No unit type in PlayerMissionUnitsCollect"), 2);
    PlayerMission& invalid = Mission(2);
    EXPECT_FALSE(invalid.IsValid());
    const int64_t coins = Count(9);
    Place(Side(), 1, OwnableIds(static_data::UnitType::COMMON).front());
    // Checked by hand after a unit is placed, so the invalid mission has a real chance to
    // complete. Its reward of 1000 coins would be plain to see in the balance.
    invalid.Check();
    EXPECT_FALSE(invalid.Completed().Value());
    EXPECT_EQ(Count(9), coins);
}

TEST_F(MissionsTest, CollectedUnitsThatLeaveTheCellsCountNoMore) {
    StartMatch();
    PlayerMission& collect = Mission(1);
    // With a target of 1 the first unit would complete the mission, and a completed mission
    // changes no more.
    ASSERT_GT(collect.Max(), 1);
    const std::vector<int> common = OwnableIds(static_data::UnitType::COMMON);
    Place(Side(), 3, common[0]);
    Place(Side(), 3, common[0]);
    EXPECT_EQ(collect.Progress().Value(), 1) << "equal units count once";
    Place(Side(), 4, common[1]);
    EXPECT_EQ(collect.Progress().Value(), 2);
    // Clearing the cell removes both equal units, so the progress falls from 2 to 1, the unit on
    // cell 4.
    Clear(Side(), 3);
    EXPECT_EQ(collect.Progress().Value(), 1);
}

// One sell mission alone, so no other mission completes on its reward.
class MissionRewardTest : public MissionsTest {
protected:
    // The base class takes the mission table as a parameter, so this one replaces the default
    // table entirely.
    MissionRewardTest() : MissionsTest(R"({"13":{"id":13,"#id":"16","params":[2],"reward":{"id":10,"cnt":4}}})") {}
};

TEST_F(MissionRewardTest, TheRewardIsPaidOnceWithTheStoresSpecialCoinsPerMission) {
    StartMatch();
    player::UserArtifact& artifact = *partner_user->Artifacts()->Get(
        *data->Artifacts().Get(static_data::Artifact::WAVE_SPECIAL_WHEN_MISSION_CLEAR, true));
    artifact.Update(3);
    // The artifact object comes from the partner's data but is added to the local player's store,
    // whose bonus then becomes 1.5 per mission.
    Store().ArtifactAdd(artifact, false);
    ASSERT_FLOAT_EQ(Store().WaveSpecialForMission.Value(), 1.5f);
    const int64_t special = Count(10);
    match_test::TestUnit& sold = Loose(UnitOf(static_data::UnitType::COMMON));
    // The second sale completes the mission and the other three would pay again if completion were
    // not final.
    for (int i = 0; i < 5; ++i) {
        Side().OnUnitSold(sold);
    }
    EXPECT_TRUE(Mission(13).Completed().Value());
    EXPECT_EQ(Mission(13).Progress().Value(), 2) << "a completed mission changes no more";
    // The reward gives 4 and the bonus of 1.5 gives 1 whole coin, 5 in all; the remaining 0.5
    // stays on the side as a remainder.
    EXPECT_EQ(Count(10), special + 4 + 1) << "the reward once, and 1.5 special coins with the half kept";
    EXPECT_FLOAT_EQ(Side().WaveSpecialCoinRemainder(), 0.5f);
}

} // namespace
