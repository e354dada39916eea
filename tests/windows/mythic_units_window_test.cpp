// The mythic units window: the owned mythic units by recipe progress with rounded list percentages, the selected
// recipe cut to whole percent with its checks, the summon of a complete recipe and the hint on a full side.
#include "battle_choice_fixture.h"
#include "support/source_dir.h"
#include "engine/json.h"
#include "ui/button_text.h"
#include "ui_views/unit_recipe_view.h"
#include "windows/mythic_units_window.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace windows_test {
namespace {

using ::testing::ElementsAre;
using windows::MythicUnitsWindow;

// 51 needs 11, 25 and 36; 52 is given eight parts and 55 twelve different ones.
constexpr int THREE = 51;
constexpr int EIGHT = 52;
constexpr int TWELVE = 55;

// Starts from the game's own units table and replaces only two recipes, so the other units keep
// their real data. The keys are ids written as text. Unit 13 stands twice in the first recipe,
// which makes eight parts out of seven different units; the second has twelve parts with no
// repeats.
std::string UnitsWithRecipes() {
    std::ifstream file(std::filesystem::path(brantholm::SourceDir()) / "data" / "grp_0" / "units.json");
    std::stringstream text;
    text << file.rdbuf();
    engine::json::Json units = engine::json::Json::parse(text.str());
    units[std::to_string(EIGHT)]["need_units"] = {12, 13, 15, 21, 22, 23, 24, 13};
    units[std::to_string(TWELVE)]["need_units"] = {11, 12, 13, 15, 21, 22, 23, 24, 25, 31, 32, 33};
    return units.dump();
}

class MythicUnitsTest : public BattleChoiceTest {
protected:
    MythicUnitsTest() : BattleChoiceTest({{"units", UnitsWithRecipes()}}) {
        with_bot = false;
        Start();
    }
    // Takes the owned units as a JSON object of id to value and applies it as a server record, the
    // way an update reaches the player.
    void Own(const std::string& units) {
        const network::ServerUser record = engine::json::ReadText<network::ServerUser>(R"({"units": )" + units + "}");
        user->Update(&record);
    }
    // Places the units on the side's cells in list order, starting from the first cell. The list
    // must not be longer than the number of cells, as the index is not checked.
    void Hold(const std::vector<int>& units) {
        std::size_t cell = 0;
        for (int id : units) {
            Place(Side(), Side().Positions()->All()[cell++]->Id(), id);
        }
    }
    // Without a unit to select, the window makes its own choice. The raw pointer is good only
    // while the window lives; a test that closes it has to keep a handle.
    MythicUnitsWindow* OpenWindow(const static_data::Unit* select = nullptr) {
        engine::Handle<MythicUnitsWindow> window = MythicUnitsWindow::Of(playfield, select);
        EXPECT_TRUE(driver.Settle());
        return window.Get();
    }
    // One line per card in list order: the id, the percentage as shown and " checked" for the
    // selected one. A single comparison thus covers order, rounding and selection.
    std::vector<std::string> ListCards(const MythicUnitsWindow& window) const {
        std::vector<std::string> cards;
        for (windows::UnitMythicInGameView* card : window.Cards()) {
            cards.push_back(std::to_string(card->Unit()->Id) + " " + card->Prc() + (card->Checked() ? " checked" : ""));
        }
        return cards;
    }
    // One value per recipe part, in the order of the recipe.
    std::vector<bool> RecipeChecks(const MythicUnitsWindow& window) const {
        std::vector<bool> checks;
        for (ui_views::UnitCardMiniView* card : window.Recipe()->UnitItems()) {
            checks.push_back(card->Checked());
        }
        return checks;
    }
};

// Rounding up at the half would turn 12.5 into 13, so the 12 in the list shows the tie going to
// the even number. The detail drops the fraction, which turns 66.67 into 66 and never lets an
// unfinished recipe read 100.
TEST_F(MythicUnitsTest, TheListRoundsHalvesToEvenWhileTheDetailCutsAndLocksTheSummon) {
    Own(R"({"51": 1, "52": 1})");
    Hold({11, 25, 12});
    MythicUnitsWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    // Two of three make 66.67: the list shows 67, the detail 66; one of eight is 12.5, which shows 12.
    EXPECT_THAT(ListCards(*window), ElementsAre("51 67% checked", "52 12%"));
    EXPECT_EQ(window->Drawn(), &UnitData(THREE));
    EXPECT_EQ(window->DetailPrc(), "66%");
    EXPECT_TRUE(window->ButtonSummon()->Locked());
    // The parts are 11, 25 and 36; only 36 is not on the field.
    EXPECT_THAT(RecipeChecks(*window), ElementsAre(true, true, false));
    EXPECT_EQ(window->ButtonSummon()->Text(), "[summon_button]");
    // A click on the second card moves both the check mark and the detail to unit 52, while the
    // order of the list stays.
    ASSERT_TRUE(driver.Click(window->Cards()[1]->GetGameObject()));
    EXPECT_THAT(ListCards(*window), ElementsAre("51 67%", "52 12% checked"));
    EXPECT_EQ(window->DetailPrc(), "12%");
}

TEST_F(MythicUnitsTest, ACompleteTwelvePartRecipeReadsAHundredAndIsSummoned) {
    Own(R"({"55": 1})");
    Hold({11, 12, 13, 15, 21, 22, 23, 24, 25, 31, 32, 33});
    // Twelve twelfths summed one by one fall short of one; counted first, they are one.
    EXPECT_EQ(Side().GetMythicUnitProgress(UnitData(TWELVE)), 1.0f);
    MythicUnitsWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_THAT(ListCards(*window), ElementsAre("55 100% checked"));
    EXPECT_EQ(window->DetailPrc(), "100%");
    ASSERT_FALSE(window->ButtonSummon()->Locked());
    // The click destroys the window, after which the raw pointer may no longer be used. The handle
    // is taken before that and turns false instead.
    engine::Handle<MythicUnitsWindow> handle(window);
    ASSERT_TRUE(driver.Click(window->ButtonSummon()->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(handle) << "a summon closes the window";
    // The summoned unit is the last one on the field.
    EXPECT_EQ(FieldUnits().back(), TWELVE);
}

// The recipe is complete, so the button is unlocked even though the side is full; the lack of room
// shows only at the click. The parts are placed before the remaining cells are filled, otherwise
// they would find no room.
TEST_F(MythicUnitsTest, ASummonOnAFullSideRaisesTheHintAndKeepsTheWindow) {
    Own(R"({"51": 1})");
    Hold({11, 25, 36});
    FillCells(13);
    MythicUnitsWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->ButtonSummon()->Locked());
    ASSERT_TRUE(driver.Click(window->ButtonSummon()->GetGameObject()));
    EXPECT_NE(driver.FindText("[units_max_count_hint]"), nullptr) << driver.ScreenDump();
    EXPECT_EQ(Current(), window);
}

// A preselected unit that is not owned does not fall back to the first card: 51 is listed, yet
// nothing is checked or drawn.
TEST_F(MythicUnitsTest, NothingIsSelectedWithoutOwnedMythicsOrForAPreselectedUnitNotOwned) {
    struct Case {
        const char* name;
        const char* owned;
        int select;
        std::size_t cards;
    };
    for (const Case& c : {Case{"none owned", "{}", 0, 0u}, Case{"preselected not owned", R"({"51": 1})", EIGHT, 1u}}) {
        SCOPED_TRACE(c.name);
        Own(c.owned);
        // Zero in the table stands for no preselection and becomes a null pointer.
        MythicUnitsWindow* window = OpenWindow(c.select != 0 ? &UnitData(c.select) : nullptr);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Cards().size(), c.cards);
        for (windows::UnitMythicInGameView* card : window->Cards()) {
            EXPECT_FALSE(card->Checked());
        }
        EXPECT_EQ(window->Drawn(), nullptr);
        // Each case closes its window before the next one changes the owned units and opens
        // another.
        window->Close();
        ASSERT_TRUE(driver.Settle());
    }
}

// Both recipes stand at 0%, and 51 comes first in the list. The preselection changes only which
// card is checked and drawn, not the order.
TEST_F(MythicUnitsTest, APreselectedOwnedUnitIsDrawnFirst) {
    Own(R"({"51": 1, "52": 1})");
    MythicUnitsWindow* window = OpenWindow(&UnitData(EIGHT));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Drawn(), &UnitData(EIGHT));
    EXPECT_THAT(ListCards(*window), ElementsAre("51 0%", "52 0% checked"));
}

} // namespace
} // namespace windows_test
