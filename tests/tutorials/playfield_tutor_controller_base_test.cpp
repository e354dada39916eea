// What the three scripted tutorial battles share: the hook that adds them, and their end once the last tutorial
// wave has no monster left.
#include "playfield_tutor_fixture.h"
#include "tutorials/playfield_tutor_controller1.h"
#include "tutorials/playfield_tutor_controller2.h"
#include "tutorials/playfield_tutor_controller3.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace tutorials_test {
namespace {

TEST_F(PlayfieldTutorTest, TheHookGivesEachTutorialStepItsScript) {
    Own(R"({"51": 1})");
    const std::type_info* expected[] = {&typeid(tutorials::PlayfieldTutorController1),
                                        &typeid(tutorials::PlayfieldTutorController2),
                                        &typeid(tutorials::PlayfieldTutorController3)};
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        tutorials::PlayfieldTutorControllerBase& tutor = StartTutor(step);
        EXPECT_EQ(typeid(tutor), *expected[step - 1]);
        EXPECT_TRUE(playfield->IsTutor());
        EXPECT_EQ(tutor.TutorStep(), 1) << "the first step ran once the sides were there";
        EndBattleObjects();
    }
}

TEST_F(PlayfieldTutorTest, AnotherStepGetsTheScriptlessBaseWithALogLine) {
    BuildHud();
    engine::GameObject* object = engine.Instantiate(battle::BattlePrefabPaths{}.playfield);
    auto& view = *object->GetComponent<battle::PlayfieldView>();
    view.Bind(MatchContext());
    battle::PlayfieldTutorControllerBase& tutor = tutorials::AddPlayfieldTutor(Services(), view, 7);
    EXPECT_EQ(dynamic_cast<tutorials::PlayfieldTutorControllerBase*>(&tutor), nullptr);
    EXPECT_EQ(CountLogs("No tutorial battle 7"), 1);
    engine.Destroy(*object);
}

TEST_F(PlayfieldTutorTest, EachBattleEndsOnceTheLastWaveHasNoMonsterWithOneLevelEnd) {
    Own(R"({"51": 1})");
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        server.ends.clear();
        StartTutor(step);
        ToWave(2);
        KillWaveMonster();
        EXPECT_TRUE(server.ends.empty()) << "wave index 2 is not the last";
        ToWave(3);
        // The fake server's answer leaves the stage alone: at 0 no next battle starts after this one.
        SetTutor(0);
        KillWaveMonster(2);
        EXPECT_EQ(server.ends.size(), 1u) << "one level end for the two deaths";
        EXPECT_EQ(tutorials::TutorTaskView::Instance(), nullptr) << "the task line went first";
        EXPECT_EQ(holder.Get(), nullptr);
        playfield = nullptr;
        driver.Frames(1);
    }
}

class ShortWavesTutorTest : public PlayfieldTutorTest {
protected:
    ShortWavesTutorTest() : PlayfieldTutorTest({{"waves", match_test::QUIET_WAVES}}) {}
};

TEST_F(ShortWavesTutorTest, DataWithFewerTutorialWavesEndAfterTheLastOneThereIs) {
    StartTutor(1);
    EXPECT_EQ(CountLogs("The data have 2 of the 4 tutorial waves"), 1);
    ToWave(1);
    SetTutor(0);
    KillWaveMonster();
    EXPECT_EQ(server.ends.size(), 1u);
    playfield = nullptr;
}

} // namespace
} // namespace tutorials_test
