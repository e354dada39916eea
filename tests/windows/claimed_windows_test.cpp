/*
 * Opens the four claim windows over the fixture's current player and drives them through simulated
 * time and button presses. The tests follow one path: open a window through its Of function, let
 * time reveal the items, then press the claim button and see the window go. The returned handle
 * doubles as the lifetime check, since it tests false once its window is gone. The item window
 * also touches the player's item amounts, which are lowered while it is open and restored after it
 * closes. Button and path lookups go through whichever window is current, so they need an open
 * one.
 */
#include "engine/game_object.h"
#include "player/player_context.h"
#include "player/player_tables.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/static_data.h"
#include "ui/button_text.h"
#include "ui_views/views_hooks.h"
#include "windows/claimed_windows.h"
#include "windows/window_frames.h"
#include "player_windows_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace windows_test {
namespace {

using ::testing::Contains;
using windows::ClaimedItemWindow;
using windows::ClaimedManyWindow;
using windows::ClaimedMythicWindow;
using windows::ClaimedOneWindow;

constexpr int MONEY1 = 1;
constexpr int MONEY2 = 2;
constexpr int SCROLL = 4;
constexpr int CARD_UNIT_11 = 1011;
constexpr int CARD_UNIT_12 = 1012;
constexpr int CARD_ARTIFACT_1 = 2001;

// The windows over the small design's current player, with a mythic unit's card.
class ClaimedWindowsTest : public PlayerWindowsTest {
protected:
    ClaimedWindowsTest() : PlayerWindowsTest(Tables()) {}
    // The small tables hold no card for unit 12 that the tests could rely on, so one is added
    // here. The text goes in before the last closing brace and starts with a comma, which keeps
    // the JSON valid only while the table already has at least one entry.
    static std::map<std::string, std::string> Tables() {
        auto tables = player_test::SmallTables();
        std::string& items = tables["items"];
        items.insert(items.rfind('}'), R"(, "1012": {"id": 1012, "#id": "card_unit_12", "type": "unit", "unit": 12})");
        return tables;
    }

    // Each count carries a pointer to the fixture's static data, so it must not outlive the
    // fixture.
    static_data::ItemCount Count(int id, int64_t count) const { return {id, count, std::nullopt, data.get()}; }
    int64_t Amount(int id) const { return user->Items()->Get(id); }
    // Looks the button up again at each call, in the window that is current at that moment. The
    // result can be null, hence the ASSERT_NE before the tests use it.
    ui::ButtonText* Claim() const { return windows::frames::ButtonAt(Current()->GetGameObject(), "Content/Claim"); }
    // A missing object and an inactive one both give false. Activity is taken through the parents
    // too, so an active object under a hidden container does not count as shown.
    bool Shown(const std::string& path) const {
        engine::GameObject* object = Current()->GetGameObject().Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
};

// The amounts drop by the sum of the listed counts at opening: 1000 - (10 + 20) = 970, 100 - (5 +
// 6) = 89 and 0 - (1 + 2) = -3. The last one shows that an amount may go below zero while the
// window is open. Closing adds the same sums back.
TEST_F(ClaimedWindowsTest, TheItemWindowRevealsOneItemASecondScrollsFromTheFifthAndGivesTheCountsBackAtClose) {
    user->Items()->Set(MONEY1, 1000);
    user->Items()->Set(MONEY2, 100);
    // The same ids come twice on purpose: six entries must give six reveals, while their counts
    // add up per id.
    const std::vector<static_data::ItemCount> items = {Count(MONEY1, 10), Count(MONEY2, 5), Count(SCROLL, 1),
                                                       Count(MONEY1, 20), Count(MONEY2, 6), Count(SCROLL, 2)};
    engine::Handle<ClaimedItemWindow> window = ClaimedItemWindow::Of(items);
    ASSERT_TRUE(window);
    EXPECT_EQ(Amount(MONEY1), 970) << "the HUD does not show them yet";
    EXPECT_EQ(Amount(MONEY2), 89);
    EXPECT_EQ(Amount(SCROLL), -3);
    // The half second puts each check midway between two reveals. The loop then reads 0 items at
    // 0.5 s, 1 at 1.5 s and so on, without depending on the exact frame of a reveal.
    driver.Advance(0.5);
    for (std::size_t shown = 1; shown <= items.size(); ++shown) {
        SCOPED_TRACE(shown);
        // Checked before the time moves on, so the last pass still sees a locked window with five
        // of six items out.
        EXPECT_FALSE(window->CanClose().Value());
        ASSERT_NE(Claim(), nullptr);
        EXPECT_TRUE(Claim()->Locked());
        EXPECT_EQ(window->Revealed(), shown - 1);
        driver.Advance(1.0);
        EXPECT_EQ(window->Revealed(), shown);
        // Four items need no scroll; the fifth makes one and the sixth makes two.
        EXPECT_EQ(window->Scrolls(), shown > 4 ? static_cast<int>(shown - 4) : 0);
    }
    // Settling lets whatever follows the last reveal finish. The window must still be there
    // afterwards, because only the claim below may end it.
    ASSERT_TRUE(driver.Settle());
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->CanClose().Value());
    EXPECT_FALSE(Claim()->Locked());
    EXPECT_EQ(Amount(MONEY1), 970) << "nothing is given back before the close";
    ASSERT_TRUE(Press("[claim_btn]"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(window);
    EXPECT_EQ(Amount(MONEY1), 1000);
    EXPECT_EQ(Amount(MONEY2), 100);
    EXPECT_EQ(Amount(SCROLL), 0);
}

TEST_F(ClaimedWindowsTest, TheItemWindowCannotBeClaimedBeforeItsLastItem) {
    engine::Handle<ClaimedItemWindow> window = ClaimedItemWindow::Of({Count(MONEY1, 10), Count(MONEY2, 5)});
    // At 1.5 s one of the two items is out, so both ways of closing are tried in the middle of the
    // reveal.
    driver.Advance(1.5);
    ASSERT_EQ(window->Revealed(), 1u);
    ASSERT_NE(Claim(), nullptr);
    driver.Click(Claim()->GetGameObject());
    window->Close();
    driver.Frames(2);
    EXPECT_TRUE(window) << "neither the locked claim nor a close closes it";
    // The second item comes out by 2.5 s. Press must still find the button then, so the refused
    // close was not kept and carried out later.
    driver.Advance(1.0);
    ASSERT_TRUE(Press("[claim_btn]"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(window);
}

// The cards to open with, and which of the two containers must be visible for them. The name also
// becomes the test's suffix, so it may hold only letters, digits and underscores and must be
// unique.
struct ManyCase {
    const char* name;
    std::vector<int> cards;
    bool units_shown;
    bool artifacts_shown;
};

class ClaimedManyWindowTest : public ClaimedWindowsTest, public ::testing::WithParamInterface<ManyCase> {};

TEST_P(ClaimedManyWindowTest, ShowsItsCardsInTheFirstCardsContainerAndUnlocksAfterTheLast) {
    const ManyCase& c = GetParam();
    std::vector<static_data::ItemCount> cards;
    for (int id : c.cards) {
        cards.push_back(Count(id, 3));
    }
    engine::Handle<ClaimedManyWindow> window = ClaimedManyWindow::Of(cards);
    ASSERT_TRUE(window);
    // With no cards there is nothing to wait for, so the window can be closed at once; otherwise
    // it starts closed to claims.
    EXPECT_EQ(window->CanClose().Value(), cards.empty());
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Shown("Content/Scroll/Units"), c.units_shown);
    EXPECT_EQ(Shown("Content/Scroll/Artifacts"), c.artifacts_shown);
    EXPECT_EQ(window->Revealed(), cards.size());
    // With no cards neither container is shown and this falls to the artifacts path, which is
    // harmless because the lookup below is skipped for an empty list.
    const std::string group = c.units_shown ? "Content/Scroll/Units" : "Content/Scroll/Artifacts";
    if (!cards.empty()) {
        // For artifact_first this means three children under Artifacts, although two of the cards
        // are units: the first card picks the container for the whole list.
        EXPECT_EQ(Current()->GetGameObject().Find(group)->ChildCount(), cards.size()) << "every card in one container";
    }
    EXPECT_THAT(ShownTexts(), Contains("[claimed_window_title]"));
    ASSERT_TRUE(Press("[claim_btn]"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(window);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, ClaimedManyWindowTest,
    ::testing::Values(ManyCase{"units", {CARD_UNIT_11, CARD_UNIT_12}, true, false},
                      ManyCase{"artifact_first", {CARD_ARTIFACT_1, CARD_UNIT_11, CARD_UNIT_12}, false, true},
                      ManyCase{"none", {}, false, false}),
    [](const ::testing::TestParamInfo<ManyCase>& param) { return std::string(param.param.name); });

// The reveals fall at about 0.1, 0.2 and 0.3 s. The check at 0.15 s sees one card and the one at
// 0.35 s sees three, each half a step away from a reveal. Unit 11 is listed twice and counts as
// two cards.
TEST_F(ClaimedWindowsTest, TheManyCardsWindowRevealsACardEveryTenthOfASecond) {
    engine::Handle<ClaimedManyWindow> window =
        ClaimedManyWindow::Of({Count(CARD_UNIT_11, 1), Count(CARD_UNIT_12, 1), Count(CARD_UNIT_11, 2)});
    driver.Advance(0.15);
    EXPECT_EQ(window->Revealed(), 1u);
    EXPECT_FALSE(window->CanClose().Value());
    driver.Advance(0.2);
    EXPECT_EQ(window->Revealed(), 3u);
    EXPECT_TRUE(window->CanClose().Value());
}

TEST_F(ClaimedWindowsTest, TheMythicWindowShowsThePlayersUnitOfTheCard) {
    // This is the row added in Tables(); without it the lookup would have no card to give.
    engine::Handle<ClaimedMythicWindow> window = ClaimedMythicWindow::Of(*data->Items().Get(CARD_UNIT_12));
    ASSERT_TRUE(window);
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(ShownTexts(), ::testing::IsSupersetOf({"[mythic_guardian_obtained]", "[claim_btn]"}));
    EXPECT_FALSE(Logged("[ClaimedMythicWindow]")) << "the card shows the player's unit 12";
    ASSERT_TRUE(Press("[claim_btn]"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(window);
}

TEST_F(ClaimedWindowsTest, TheOneCardWindowShowsTheCardAndItsCount) {
    engine::Handle<ClaimedOneWindow> window = ClaimedOneWindow::Of(Count(CARD_UNIT_11, 4));
    ASSERT_TRUE(window);
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(ShownTexts(), ::testing::IsSupersetOf({"[claimed_window_title]", "[claim_btn]"}));
    engine::GameObject* card = Current()->GetGameObject().Find("Content/Cell/Card");
    ASSERT_NE(card, nullptr);
    // The count of 4 does not multiply the card: the cell holds a single child.
    EXPECT_EQ(card->ChildCount(), 1u) << "the unit's card";
    ASSERT_TRUE(Press("[claim_btn]"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(window);
}

} // namespace
} // namespace windows_test
