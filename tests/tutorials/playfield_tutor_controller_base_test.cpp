// What the three scripted tutorial battles share: the hook that adds them, and their end once the last tutorial
// wave has no monster left.
#include "playfield_tutor_fixture.h"
#include "support/source_dir.h"
#include "tutorials/playfield_tutor_controller1.h"
#include "tutorials/playfield_tutor_controller2.h"
#include "tutorials/playfield_tutor_controller3.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <typeinfo>

namespace tutorials_test {
namespace {

TEST_F(PlayfieldTutorTest, TheHookGivesEachTutorialStepItsScript) {
    // The third script needs an owned mythic unit; without one it jumps to step 4, and the check
    // for the first step below would fail.
    Own(R"({"51": 1})");
    const std::type_info* expected[] = {&typeid(tutorials::PlayfieldTutorController1),
                                        &typeid(tutorials::PlayfieldTutorController2),
                                        &typeid(tutorials::PlayfieldTutorController3)};
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        tutorials::PlayfieldTutorControllerBase& tutor = StartTutor(step);
        // typeid on a reference to a polymorphic object gives the type it really has, so this
        // tells the scripts apart although StartTutor returns their common base.
        EXPECT_EQ(typeid(tutor), *expected[step - 1]);
        EXPECT_TRUE(playfield->IsTutor());
        EXPECT_EQ(tutor.TutorStep(), 1) << "the first step ran once the sides were there";
        EndBattleObjects();
    }
}

TEST_F(PlayfieldTutorTest, AnotherStepGetsTheScriptlessBaseWithALogLine) {
    BuildHud();
    // The playfield is made by hand and not through StartGame, so that the factory can be called
    // directly with a step that has no script.
    engine::GameObject* object = engine.Instantiate(battle::BattlePrefabPaths{}.playfield);
    auto& view = *object->GetComponent<battle::PlayfieldView>();
    view.Bind(MatchContext());
    battle::PlayfieldTutorControllerBase& tutor = tutorials::AddPlayfieldTutor(Services(), view, 7);
    // A null cast shows that the result is the battle's plain base and not one of the scripted
    // controllers.
    EXPECT_EQ(dynamic_cast<tutorials::PlayfieldTutorControllerBase*>(&tutor), nullptr);
    EXPECT_EQ(CountLogs("No tutorial battle 7"), 1);
    engine.Destroy(*object);
}

TEST_F(PlayfieldTutorTest, EachBattleEndsOnceTheLastWaveHasNoMonsterWithOneLevelEnd) {
    Own(R"({"51": 1})");
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        // The fake server lives through all three battles, so the ends recorded for the one before
        // have to go first.
        server.ends.clear();
        StartTutor(step);
        // Wave indices count from zero: the four waves of the fixture run from 0 to 3, and 2 is
        // the last but one.
        ToWave(2);
        KillWaveMonster();
        EXPECT_TRUE(server.ends.empty()) << "wave index 2 is not the last";
        ToWave(3);
        // The fake server's answer leaves the stage alone: at 0 no next battle starts after this one.
        SetTutor(0);
        // Both monsters are spawned before either is hit, so the second death arrives when the
        // first may already have led to the end.
        KillWaveMonster(2);
        EXPECT_EQ(server.ends.size(), 1u) << "one level end for the two deaths";
        EXPECT_EQ(tutorials::TutorTaskView::Instance(), nullptr) << "the task line went first";
        EXPECT_EQ(holder.Get(), nullptr);
        // The battle has removed itself, so the fixture's pointer no longer leads to an object.
        playfield = nullptr;
        driver.Frames(1);
    }
}

// WithTutorWaves adds its four waves with emplace, which keeps an entry that exists, so the waves
// given here win.
class ShortWavesTutorTest : public PlayfieldTutorTest {
protected:
    ShortWavesTutorTest() : PlayfieldTutorTest({{"waves", match_test::QUIET_WAVES}}) {}
};

TEST_F(ShortWavesTutorTest, DataWithFewerTutorialWavesEndAfterTheLastOneThereIs) {
    StartTutor(1);
    EXPECT_EQ(CountLogs("The data have 2 of the 4 tutorial waves"), 1);
    // With two waves the last index is 1, so the kill in this wave has to end the battle.
    ToWave(1);
    SetTutor(0);
    KillWaveMonster();
    EXPECT_EQ(server.ends.size(), 1u);
    playfield = nullptr;
}

// The sample units without "unit_23".
std::string UnitsWithout23() {
    std::ifstream file(std::filesystem::path(brantholm::SourceDir()) / "data" / "grp_0" / "units.json");
    std::stringstream text;
    text << file.rdbuf();
    engine::json::Json units = engine::json::Json::parse(text.str());
    // The entries are keyed by the unit's id as text; the rest of the sample data stays as it is.
    units.erase("23");
    return units.dump();
}

class MissingUnitTutorTest : public PlayfieldTutorTest {
protected:
    MissingUnitTutorTest() : PlayfieldTutorTest({{"units", UnitsWithout23()}}) {}
};

TEST_F(MissingUnitTutorTest, AScriptCodeTheDataLackIsLoggedByNameAndItsSummonsStayRandom) {
    auto& tutor = StartTutor<tutorials::PlayfieldTutorController1>(1);
    EXPECT_EQ(CountLogs("The units lack \"unit_23\""), 3) << "once per entry of the script";
    // Codes that are not found stay in the list as null, so the script keeps its length and the
    // other entries their places.
    ASSERT_EQ(tutor.SummonUnits().size(), 6u);
    EXPECT_EQ(tutor.SummonUnits()[3], nullptr);
    EXPECT_EQ(tutor.SummonUnits()[5], nullptr);
    EXPECT_THAT(SummonIds(3), ::testing::ElementsAre(11, 12, 13));
    // The fourth summon meets the first null entry.
    EXPECT_NE(SummonIds(1).front(), 0) << "a random unit instead";
}

} // namespace
} // namespace tutorials_test
