// The missions window: the player's missions of the battle, the all and completed bookmarks (the filter taken when
// one is applied), the counters, the completion marks, and the unit cards of a collection mission marked at opening.
#include "battle_choice_fixture.h"
#include "match/missions_controller.h"
#include "match/player_mission.h"
#include "ui/button_text.h"
#include "windows/missions_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace windows_test {
namespace {

using ::testing::ElementsAre;
using windows::MissionsWindow;

// Collect the Common units; sell two units; and one with a picture key the gate refuses.
constexpr const char* MISSIONS = R"({
  "1":{"id":1,"#id":"1","params":[0],"reward":{"id":9,"cnt":50},"icon":"img/missions/collect_common"},
  "2":{"id":2,"#id":"16","params":[2],"reward":{"id":10,"cnt":4},"icon":"../outside"}
})";

class MissionsWindowTest : public BattleChoiceTest {
protected:
    MissionsWindowTest() : BattleChoiceTest({{"missions", MISSIONS}}) {
        with_bot = false;
        Start();
    }
    MissionsWindow* OpenWindow() {
        engine::Handle<MissionsWindow> window = MissionsWindow::Of(playfield);
        EXPECT_TRUE(driver.Settle());
        return window.Get();
    }
    // The ids of the shown items' missions, in list order.
    std::vector<int> ShownMissions(const MissionsWindow& window) {
        std::vector<int> ids;
        for (windows::MissionItemView* item : window.Items()) {
            if (item->GetGameObject().ActiveSelf()) {
                ids.push_back(item->Mission()->Data().Id);
            }
        }
        return ids;
    }
    windows::MissionItemView* Item(const MissionsWindow& window, int id) const {
        for (windows::MissionItemView* item : window.Items()) {
            if (item->Mission()->Data().Id == id) {
                return item;
            }
        }
        return nullptr;
    }
    void Sell(int unit_id) {
        match_test::TestUnit& unit = engine.CreateObject("sold").AddComponent<match_test::TestUnit>();
        unit.unit = &UnitData(unit_id);
        Side().OnUnitSold(unit);
    }
    // Every Common unit the player can own, on cells 1 onwards.
    void CollectCommons() {
        int cell = 1;
        for (int id : {11, 12, 13, 15}) {
            Place(Side(), cell++, id);
        }
    }
};

TEST_F(MissionsWindowTest, TheCompletedBookmarkFiltersWhenAppliedAndNotWhenAMissionCompletesLater) {
    MissionsWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_THAT(ShownMissions(*window), ElementsAre(1, 2));
    EXPECT_FALSE(window->BookmarkAllButton()->Locked());
    EXPECT_TRUE(window->BookmarkCompletedButton()->Locked()) << "greyed";
    ASSERT_TRUE(Press("[missions_completed]"));
    EXPECT_EQ(window->CurrentBookmark(), MissionsWindow::Bookmark::BOOKMARK_COMPLETED);
    EXPECT_TRUE(window->BookmarkAllButton()->Locked());
    EXPECT_FALSE(window->BookmarkCompletedButton()->Locked());
    EXPECT_THAT(ShownMissions(*window), ElementsAre());
    CollectCommons();
    ASSERT_TRUE(Item(*window, 1)->Mission()->Completed().Value());
    EXPECT_TRUE(Item(*window, 1)->CheckerShown()) << "the mark follows the mission";
    EXPECT_THAT(ShownMissions(*window), ElementsAre()) << "the filter waits for a bookmark";
    ASSERT_TRUE(Press("[missions_completed]"));
    EXPECT_THAT(ShownMissions(*window), ElementsAre(1));
    ASSERT_TRUE(Press("[missions_all]"));
    EXPECT_THAT(ShownMissions(*window), ElementsAre(1, 2));
}

TEST_F(MissionsWindowTest, AProgressMissionCountsUpWhileACollectionMissionShowsItsUnitsMarkedAtOpening) {
    Place(Side(), 1, 12);
    MissionsWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    windows::MissionItemView* sell = Item(*window, 2);
    windows::MissionItemView* collect = Item(*window, 1);
    ASSERT_NE(sell, nullptr);
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(sell->Counter(), "0/2");
    Sell(11);
    EXPECT_EQ(sell->Counter(), "1/2");
    EXPECT_FALSE(sell->CheckerShown());
    Sell(11);
    EXPECT_EQ(sell->Counter(), "2/2");
    EXPECT_TRUE(sell->CheckerShown());

    EXPECT_EQ(collect->Counter(), "") << "a collection mission shows no counter";
    // The Common units 11, 12, 13 and 15 in the mission's order; 12 stood on the field at opening.
    EXPECT_THAT(collect->UnitMarks(), ElementsAre(false, true, false, false));
    Place(Side(), 2, 11);
    EXPECT_THAT(collect->UnitMarks(), ElementsAre(false, true, false, false)) << "marks taken at opening";
}

TEST_F(MissionsWindowTest, APictureKeyTheGateRefusesHidesThePicture) {
    MissionsWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    engine::GameObject* item = &Item(*window, 2)->GetGameObject();
    engine::GameObject* icon = item->Find("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(driver.IsShown(*icon));
    EXPECT_TRUE(driver.IsShown(*item->Find("Counter")));
}

} // namespace
} // namespace windows_test
