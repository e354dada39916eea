// The lobby's units page on a small design of six units, five of them with cards: the groups, the filter and the two
// sort keys, driven through the UI driver.
#include "hud/lobby/units_screen.h"
#include "lobby_fixture.h"
#include "player/user_unit.h"
#include "player/user_units.h"
#include "static_data/unit.h"
#include "ui_views/unit_card_view.h"

#include <gmock/gmock.h>

namespace {

using hud::UnitsScreen;
using lobby_test::LobbyTest;
using Direction = UnitsScreen::SortDirection;

// Units 11 and 13 are common, 21 rare, 51 and 52 mythic; mythic unit 12 has no card and is never shown.
std::map<std::string, std::string> UnitTables() {
    // The tables are edited as text, so each insert must leave its table valid JSON and depends on
    // how the fixture's strings are laid out.
    auto tables = LobbyTest::Tables();
    std::string& items = tables["items"];
    // The new items go in front of the "2001" entry, so the inserted text ends with a comma. That
    // key has to be in the fixture's items: without it find() gives npos and replace() throws
    // std::out_of_range.
    items.replace(items.find(R"( "2001")"), 0,
                  R"( "1021": {"id": 1021, "#id": "card_unit_21", "type": "unit", "unit": 21},
 "1051": {"id": 1051, "#id": "card_unit_51", "type": "unit", "unit": 51},
 "1052": {"id": 1052, "#id": "card_unit_52", "type": "unit", "unit": 52},
)");
    std::string& units = tables["units"];
    // The last closing brace belongs to the table itself, so the new records follow the last unit
    // and their text opens with the comma.
    units.replace(units.rfind('}'), 0, R"(,
 "21": {"id": 21, "#id": "unit_21", "type": 2, "dmg": 10, "udmg": 0, "aspeed": 1, "uaspeed": 0, "sp": 0},
 "51": {"id": 51, "#id": "unit_51", "type": 5, "dmg": 10, "udmg": 0, "aspeed": 1, "uaspeed": 0, "sp": 0},
 "52": {"id": 52, "#id": "unit_52", "type": 5, "dmg": 10, "udmg": 0, "aspeed": 1, "uaspeed": 0, "sp": 0}
)");
    // A unit's card is the item its first level-up asks for besides the first currency.
    tables["unit_level_cost"] =
        R"({"1": {"id": 1, "unit": 11, "cost": [[{"id": 1, "cnt": 100}, {"id": 1011, "cnt": 2}]]},
 "3": {"id": 3, "unit": 13, "cost": [[{"id": 1, "cnt": 10}, {"id": 1013, "cnt": 2}]]},
 "4": {"id": 4, "unit": 21, "cost": [[{"id": 1, "cnt": 10}, {"id": 1021, "cnt": 2}]]},
 "5": {"id": 5, "unit": 51, "cost": [[{"id": 1, "cnt": 10}, {"id": 1051, "cnt": 2}]]},
 "6": {"id": 6, "unit": 52, "cost": [[{"id": 1, "cnt": 10}, {"id": 1052, "cnt": 2}]]}})";
    // Unit 12 has no row in the cost table, and that is what leaves it without a card.
    return tables;
}

class UnitsScreenTest : public LobbyTest {
protected:
    UnitsScreenTest() : LobbyTest(UnitTables()) {}

    // The lobby built with the units page shown; the player owns 11 (level 3), 13 (level 5), 21 and 51.
    UnitsScreen& Open() {
        // Ownership is applied before the lobby is built. Unit 52 is left out on purpose of the
        // list, which puts it alone in the not-owned group.
        ApplyUser(R"({"units": {"11": 3, "13": 5, "21": 2, "51": 1}})");
        Build();
        tutorials.units_done = true;
        Lobby()->SelectTab(hud::MainScreen::TAB_UNITS, false);
        driver.Frames(1);
        UnitsScreen* screen = Lobby()->UnitsScreen();
        // EXPECT is used because the fatal ASSERT form returns without a value and does not
        // compile in a function that returns a reference.
        EXPECT_NE(screen, nullptr);
        EXPECT_TRUE(screen->Inited());
        return *screen;
    }
    // The unit ids of the shown cards of a group, in their order there.
    static std::vector<int> Shown(const engine::GameObject* group) {
        // A null group gives an empty list. Children without a card component, inactive children
        // and cards with no unit are skipped, so a card hidden by the filter does not count as
        // shown.
        std::vector<int> ids;
        for (size_t i = 0; group != nullptr && i < group->ChildCount(); ++i) {
            const engine::GameObject* child = group->Child(i);
            const auto* card = child->GetComponent<ui_views::UnitCardView>();
            if (card != nullptr && child->ActiveSelf() && card->Unit() != nullptr) {
                ids.push_back(card->Unit()->Data().Id);
            }
        }
        return ids;
    }
    // The arrow is flipped by its vertical scale: the tests expect 1 for DOWN and -1 for UP.
    float ArrowScale(ui_views::ButtonTextIcon* button) const { return button->Icon()->GetTransform().LocalScale().y; }
};

TEST_F(UnitsScreenTest, CardsAreOrderedByTierThenLevelInEachDirectionOwnedOnesAboveTheRest) {
    UnitsScreen& screen = Open();
    EXPECT_EQ(screen.All().size(), 5u) << "every unit with a card, the card-less mythic left out";
    EXPECT_EQ(Shown(screen.GroupNotOwned()), std::vector<int>{52});
    // Only 11 and 13 share a tier, so the level key shows just between them: DOWN puts 13 (level
    // 5) before 11 (level 3), UP the reverse. Units 21 and 51 follow the tier alone; 51 leads
    // under DOWN although its level is 1.
    const struct {
        Direction tier;
        Direction level;
        std::vector<int> owned;
    } cases[] = {
        {Direction::DOWN, Direction::DOWN, {51, 21, 13, 11}},
        {Direction::DOWN, Direction::UP, {51, 21, 11, 13}},
        {Direction::UP, Direction::DOWN, {13, 11, 21, 51}},
        {Direction::UP, Direction::UP, {11, 13, 21, 51}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.tier)) + " " + std::to_string(static_cast<int>(c.level)));
        // The third argument is false for the first key and true for the second, and the group is
        // read only after the second call, when both keys are set.
        screen.ApplySort(UnitsScreen::SortType::TIER, c.tier, false);
        screen.ApplySort(UnitsScreen::SortType::LEVEL, c.level, true);
        EXPECT_EQ(Shown(screen.GroupOwned()), c.owned);
        EXPECT_FLOAT_EQ(ArrowScale(screen.SortTierButton()), c.tier == Direction::DOWN ? 1.0f : -1.0f);
        EXPECT_FLOAT_EQ(ArrowScale(screen.SortLevelButton()), c.level == Direction::DOWN ? 1.0f : -1.0f);
    }
}

TEST_F(UnitsScreenTest, EqualTierAndLevelKeepTheOrderTheCardsWereMadeIn) {
    ApplyUser(R"({"units": {"11": 2, "13": 2}})");
    UnitsScreen& screen = Open();
    // Open() applies levels 3 and 5 itself, so this later update is what makes both commons level
    // 2. With tier and level equal, only the order of creation can separate them.
    ApplyUser(R"({"units": {"11": 2, "13": 2, "21": 0, "51": 0}})");
    for (Direction direction : {Direction::DOWN, Direction::UP}) {
        screen.ApplySort(UnitsScreen::SortType::LEVEL, direction, true);
        // Only the relative place of 11 and 13 is compared, so it does not matter here what the
        // group shows for 21 and 51.
        const std::vector<int> owned = Shown(screen.GroupOwned());
        const auto at11 = std::find(owned.begin(), owned.end(), 11);
        const auto at13 = std::find(owned.begin(), owned.end(), 13);
        ASSERT_NE(at11, owned.end());
        ASSERT_NE(at13, owned.end());
        EXPECT_LT(at11, at13) << "11 was made first";
    }
}

TEST_F(UnitsScreenTest, TheSortButtonsToggleTheirDirectionAndTwoPressesRestoreTheStart) {
    UnitsScreen& screen = Open();
    // The starting order and direction are read from the page, so the test holds whichever
    // direction it opens with.
    const std::vector<int> start = Shown(screen.GroupOwned());
    const Direction tier = screen.TierSort();
    ASSERT_TRUE(driver.Click(screen.SortTierButton()->GetGameObject()));
    EXPECT_NE(screen.TierSort(), tier);
    // The owned units span three tiers, so reversing the tier key must change the list.
    EXPECT_NE(Shown(screen.GroupOwned()), start);
    ASSERT_TRUE(driver.Click(screen.SortTierButton()->GetGameObject()));
    EXPECT_EQ(screen.TierSort(), tier);
    EXPECT_EQ(Shown(screen.GroupOwned()), start);
    EXPECT_FLOAT_EQ(ArrowScale(screen.SortTierButton()), tier == Direction::DOWN ? 1.0f : -1.0f);
}

TEST_F(UnitsScreenTest, TheMythicFilterShowsOnlyMythicCardsAndClearingItRestoresTheOrder) {
    UnitsScreen& screen = Open();
    const std::vector<int> owned = Shown(screen.GroupOwned());
    ASSERT_TRUE(driver.Click(screen.BookmarkMythicButton()->GetGameObject()));
    EXPECT_EQ(screen.CurrentBookmark(), UnitsScreen::Bookmark::BOOKMARK_MYTHIC);
    EXPECT_EQ(Shown(screen.GroupOwned()), std::vector<int>{51});
    EXPECT_EQ(Shown(screen.GroupNotOwned()), std::vector<int>{52});
    EXPECT_TRUE(screen.BookmarkAllButton()->Locked()) << "drawn locked";
    EXPECT_TRUE(driver.IsReachable(screen.BookmarkAllButton()->GetGameObject())) << "yet still touchable";
    // All() also holds the hidden cards. The filter may only deactivate them: 11, 13 and 21 must
    // stay children of the owned group, or clearing the filter could not bring the old order back.
    for (const auto& card : screen.All()) {
        const int id = card->Unit()->Data().Id;
        EXPECT_EQ(card->GetGameObject().Parent(), id == 52 ? screen.GroupNotOwned() : screen.GroupOwned())
            << id << " keeps its group while hidden";
    }
    ASSERT_TRUE(driver.Click(screen.BookmarkAllButton()->GetGameObject()));
    EXPECT_EQ(Shown(screen.GroupOwned()), owned);
    EXPECT_FALSE(screen.BookmarkAllButton()->Locked());
    EXPECT_TRUE(screen.BookmarkMythicButton()->Locked());
}

TEST_F(UnitsScreenTest, AUnitThatBecomesOwnedMovesUpAtOnceToItsSortedPlace) {
    UnitsScreen& screen = Open();
    // Both keys are set explicitly so that the expected order does not rest on the page's initial
    // sort.
    screen.ApplySort(UnitsScreen::SortType::TIER, Direction::DOWN, false);
    screen.ApplySort(UnitsScreen::SortType::LEVEL, Direction::DOWN, true);
    ApplyUser(R"({"units": {"11": 3, "13": 5, "21": 2, "51": 1, "52": 4}})");
    // No frame runs between the update and this check. Unit 52 joins 51 in the top tier, and its
    // level 4 against 1 puts it first.
    EXPECT_EQ(Shown(screen.GroupOwned()), (std::vector<int>{52, 51, 21, 13, 11}));
    EXPECT_TRUE(Shown(screen.GroupNotOwned()).empty());
}

TEST_F(UnitsScreenTest, UnitsWithoutACardHaveNoViewAndScrollingToThemEndsAtOnce) {
    UnitsScreen& screen = Open();
    const static_data::Unit& mythic_without_card = *data->Units().Get(12);
    EXPECT_EQ(screen.GetViewByUnit(&mythic_without_card), nullptr);
    // The returned promise is already resolved, so a caller that waits for the scroll is not held
    // up by a unit without a view.
    EXPECT_TRUE(screen.ScrollTo(&mythic_without_card).IsResolved());
    const static_data::Unit& shown = *data->Units().Get(13);
    ASSERT_NE(screen.GetViewByUnit(&shown), nullptr);
    // The addresses are compared: the view must show this very record, not an equal one.
    EXPECT_EQ(&screen.GetViewByUnit(&shown)->Unit()->Data(), &shown);
    auto scroll = screen.ScrollTo(&shown);
    EXPECT_FALSE(scroll.IsResolved()) << "the scroll takes a second";
    driver.Advance(1.1);
    EXPECT_TRUE(scroll.IsResolved());
}

} // namespace
