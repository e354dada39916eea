// The plain recruit window: its button recruits once for the settings' cost, the granted items are listed with
// equal items merged, an answer that grants nothing empties the list, and a player who cannot pay sends nothing.
#include "bank_fixture.h"
#include "engine/widgets/button.h"
#include "recruit_answers.h"
#include "windows/unit_recruit_window.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using recruit_test::Answer;
using recruit_test::CARD_UNIT_13;
using recruit_test::Recruit;
using recruit_test::Spawn;
using windows::UnitRecruitWindow;

class UnitRecruitWindowTest : public bank_test::BankViewsTest {
public:
    UnitRecruitWindowTest() {
        UnitRecruitWindow::RegisterTemplate(engine);
    }
    // The scrolls are set before Build(), so the window opens on the final amount. Each test picks
    // the number that makes a recruit affordable or not.
    UnitRecruitWindow& Open(int64_t scrolls) {
        SetAmount(lobby_test::SCROLL, scrolls);
        Build();
        engine::Handle<UnitRecruitWindow> opened = UnitRecruitWindow::Of();
        EXPECT_TRUE(opened);
        EXPECT_TRUE(driver.Settle());
        return *opened;
    }
    // Turns the shown views into plain id and count pairs in display order, which a test can
    // compare with one vector equality.
    static std::vector<std::pair<int32_t, int64_t>> Listed(const UnitRecruitWindow& window) {
        std::vector<std::pair<int32_t, int64_t>> listed;
        for (const ui_views::ItemCountView* view : window.Listed()) {
            const static_data::ItemCount shown = view->GetItemCount();
            listed.emplace_back(shown.ItemId, shown.Count);
        }
        return listed;
    }
};

TEST_F(UnitRecruitWindowTest, TheGrantedItemsAreListedWithEqualItemsMergedAndAGrantlessAnswerEmptiesTheList) {
    UnitRecruitWindow& window = Open(30);
    EXPECT_EQ(window.UserAmount()->Count(), 30);
    ASSERT_TRUE(driver.Click(window.RecruitButton()->GetGameObject()));
    ASSERT_EQ(CountSent("unit_recruit"), 1);
    // Two recruits in one answer. Card 11 is granted 3 and then 2, giving one entry of 5; card 13
    // is marked false and must be left out; the money stays at 50. The answer also sets the
    // scrolls to 20.
    Reply(R"({"user": {"items": {"4": 20}}, "recruit": [)" +
          Recruit({Spawn(lobby_test::CARD_UNIT_11, true, 3), Spawn(CARD_UNIT_13, false, 9),
                   Spawn(lobby_test::MONEY1, true, 50)}) +
          ", " + Recruit({Spawn(lobby_test::CARD_UNIT_11, true, 2)}, true) + "]}");
    ASSERT_TRUE(driver.Settle());
    // The merged entry keeps the place of its first grant, ahead of the money.
    EXPECT_EQ(Listed(window), (std::vector<std::pair<int32_t, int64_t>>{{lobby_test::CARD_UNIT_11, 5},
                                                                        {lobby_test::MONEY1, 50}}));
    EXPECT_EQ(window.UserAmount()->Count(), 20) << "the amount follows the player's scrolls";

    ASSERT_TRUE(driver.Click(window.RecruitButton()->GetGameObject()));
    ASSERT_EQ(CountSent("unit_recruit"), 2);
    driver.Frames(1);
    EXPECT_TRUE(Listed(window).empty()) << "the old list goes when the recruit is sent";
    // The only spawn is not granted, so the list emptied at sending must stay empty after the
    // answer too.
    Reply(Answer({Recruit({Spawn(CARD_UNIT_13, false, 4)})}));
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(Listed(window).empty());
}

TEST_F(UnitRecruitWindowTest, APlayerWhoCannotPayARecruitSendsNothing) {
    UnitRecruitWindow& window = Open(9);
    EXPECT_TRUE(window.RecruitButton()->Locked());
    window.RecruitButton()->GetComponent<engine::Button>()->OnClick().Invoke();
    // The recruit is tried through the button's listeners and then by calling the window itself,
    // so a locked button alone is not enough: the window must also refuse when 9 scrolls do not
    // cover the cost.
    window.Recruit();
    EXPECT_EQ(CountSent("unit_recruit"), 0);
}

} // namespace
