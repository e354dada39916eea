// The lobby's shop page under the running game: the bank groups of the stand-in's packs, a pack bought with items
// through its button, and a store pack bought through the root's store.
#include "engine/clock.h"
#include "game/game.h"
#include "game_fixture.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "hud/lobby/shop_screen.h"
#include "player/player_context.h"
#include "player/player_windows.h"
#include "player/user_artifact.h"
#include "player/user_artifacts.h"
#include "player/user_bank_packs.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_unit.h"
#include "player/user_units.h"
#include "static_data/static_bank_item.h"
#include "static_data/static_data.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "ui/windows_controller.h"
#include "ui_views/views_hooks.h"
#include "windows/artifact_info_window.h"
#include "windows/bank_views.h"
#include "windows/buy_energy_window.h"
#include "windows/claimed_windows.h"
#include "windows/unit_info_window.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using game::Game;
using game::LoadState;

class ShopRootTest : public game_test::GameFixture {
protected:
    // The portrait screen size is set in the constructor, before a test creates the game, so the
    // lobby is laid out for 1080 by 1920 from the beginning.
    ShopRootTest() {
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        test_support::AddWindowServiceDumps();
    }
    // Returns void because the ASSERT macros leave the enclosing function with a plain return. It
    // ends with the shop tab selected and the interface at rest, which the tests rely on before
    // they look for views or click.
    void StartUp() {
        StartServer();
        CreateGame();
        ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
        // The lobby has to come to rest before the tab is changed, and again afterwards, so that
        // the shop's views are in place.
        ASSERT_TRUE(driver.Settle());
        hud::CurrentMainScreen()->SelectTab(hud::MainScreen::TAB_SHOP, false);
        ASSERT_TRUE(driver.Settle());
    }
    hud::ShopScreen& Shop() { return *hud::CurrentMainScreen()->ShopScreen(); }
    // Searches the live views under the shop page at each call and gives null when none shows the
    // pack. Views without a pack are skipped before the id is read.
    windows::BankItemView* View(int32_t pack_id) {
        for (auto* view : Shop().GetGameObject().GetComponentsInChildren<windows::BankItemView>()) {
            if (view->BankPackItem() != nullptr && view->BankPackItem()->Id == pack_id) {
                return view;
            }
        }
        return nullptr;
    }
    int64_t Held(int32_t item_id) const { return Game::User()->Items()->Get(item_id); }

    test_support::UiDriver driver{engine};
};

TEST_F(ShopRootTest, TheShopTabShowsTheBankGroupsOfThePlayersPacksAndABoughtPackLands) {
    StartUp();
    const player::UserBankPacks& packs = *Game::User()->BankPacks();
    const auto groups = Shop().Groups();
    ASSERT_FALSE(groups.empty());
    // The cast picks out the ordinary groups; a group of another kind adds nothing to the count.
    size_t listed = 0;
    for (hud::BankGroupAbstractView* group : groups) {
        if (auto* ordinary = dynamic_cast<windows::BankGroupView*>(group)) {
            listed += ordinary->Items().size();
        }
    }
    EXPECT_GT(listed, 0u) << "the ordinary groups hold item views";

    // Pack 1: a money2 price for money1.
    const player::UserBankPackItem* pack = packs.Get(1);
    ASSERT_NE(pack, nullptr);
    // The price is copied here, and the gain below is kept in plain integers, so the final
    // comparison uses the values from before the purchase.
    const auto price = pack->PriceCount();
    ASSERT_TRUE(price.has_value());
    const int64_t paid_before = Held(price->ItemId);
    // A precondition of the test: with too little money the click could not lead to a purchase.
    ASSERT_GE(paid_before, price->Count) << "the stand-in's player can pay it";
    const int32_t gain_id = pack->MainItemCount()->ItemId;
    const int64_t before = Held(gain_id);
    const int64_t gain = pack->MainItemCount()->GetCount();
    windows::BankItemView* view = View(1);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(driver.Click(view->Button()->GetGameObject())) << driver.ScreenDump();
    // The claim window shows what came; the counts take it once the window is closed.
    ASSERT_TRUE(RunUntil([] { return Game::Windows()->GetOpenWindow<windows::ClaimedItemWindow>() != nullptr; }, 600));
    ASSERT_TRUE(driver.Settle());
    Game::Windows()->GetOpenWindow<windows::ClaimedItemWindow>()->Close();
    ASSERT_TRUE(RunUntil([] { return Game::Windows()->GetOpenWindow<windows::ClaimedItemWindow>() == nullptr; }, 600));
    // Polls for the exact sum: with 100 held and a gain of 50 it waits for 150, so a gain that is
    // credited twice and stays at 200 fails.
    ASSERT_TRUE(RunUntil([&] { return Held(gain_id) == before + gain; }, 600)) << Held(gain_id);
    EXPECT_EQ(Held(price->ItemId), paid_before - price->Count);
}

TEST_F(ShopRootTest, AStorePacksButtonBuysItThroughTheRootsStore) {
    StartUp();
    const player::UserBankPackItem* store_pack = nullptr;
    // The loop has no break, so the last pack that has both a store item and a visible view is the
    // one used.
    for (const auto& [id, pack] : Game::User()->BankPacks()->All()) {
        if (pack.BankItem() != nullptr && View(id) != nullptr) {
            store_pack = &pack;
        }
    }
    ASSERT_NE(store_pack, nullptr);
    // The product id is copied before the click, so the wait below compares with the pack as it
    // was shown.
    const std::string product = store_pack->BankItem()->ProductId();
    windows::BankItemView* view = View(store_pack->Id);
    EXPECT_EQ(view->Button()->Text(), store_pack->BankItem()->Label());
    ASSERT_TRUE(driver.Click(view->Button()->GetGameObject())) << driver.ScreenDump();
    // A reference and not a copy: the waiting condition has to see the calls that the store
    // receives after the click.
    const auto& calls = game->StoreSdk().Calls();
    // The confirmation is the call waited for, and it must appear exactly once for this product.
    ASSERT_TRUE(RunUntil(
        [&] { return std::count(calls.begin(), calls.end(), "confirm " + product) == 1; }, 600));
}

TEST_F(ShopRootTest, TheRootsOpenersOpenTheEnergyPurchaseAndTheUnitAndArtifactInformation) {
    StartUp();
    game->PlayerContext().Windows()->OpenBuyEnergy();
    ASSERT_TRUE(driver.Settle());
    EXPECT_NE(Game::Windows()->GetOpenWindow<windows::BuyEnergyWindow>(), nullptr);
    // The energy window is closed first, so the checks that follow begin without it.
    Game::Windows()->GetOpenWindow<windows::BuyEnergyWindow>()->Close();
    ASSERT_TRUE(driver.Settle());

    player::UserUnit* unit = Game::User()->Units()->All().front().get();
    ASSERT_NE(ui_views::Hooks().unit_info, nullptr);
    // One call both opens the window and returns it. The hook itself is asserted first, because it
    // is a pointer that the root has to set.
    ASSERT_NE(ui_views::Hooks().unit_info->Of(*unit), nullptr);
    ASSERT_TRUE(driver.Settle());
    EXPECT_NE(Game::Windows()->GetOpenWindow<windows::UnitInfoWindow>(), nullptr);

    player::UserArtifact* artifact = Game::User()->Artifacts()->All().front().get();
    ASSERT_NE(ui_views::Hooks().artifact_info, nullptr);
    // The unit window was not closed, so this one opens on top of it and the last check can find
    // both.
    ASSERT_NE(ui_views::Hooks().artifact_info->Of(*artifact, true), nullptr);
    ASSERT_TRUE(driver.Settle());
    EXPECT_NE(Game::Windows()->GetOpenWindow<windows::ArtifactInfoWindow>(), nullptr);
    EXPECT_NE(Game::Windows()->GetOpenWindow<windows::UnitInfoWindow>(), nullptr) << "the unit's stays below";
}

} // namespace
