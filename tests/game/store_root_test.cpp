/*
 * Drives one purchase from the game root through the store, the recording SDK and the server, then
 * replays it to check that a repeated transaction grants nothing. The SDK's call log tells when a
 * purchase has been closed, the payment subscription tells what was granted, and the player's item
 * balance confirms it. Start-up has to reach the first screen before the bank data and the
 * player's items are read.
 */
#include "engine/sdk/fake_store_sdk.h"
#include "game/game.h"
#include "game_fixture.h"
#include "mobile/platform_mobile.h"
#include "mobile/store_purchases.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/static_bank_item.h"
#include "static_data/static_data.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using game::LoadState;

// The root's store on the recording store SDK against the stand-in server.
class StoreRootTest : public game_test::GameFixture {
protected:
    mobile::EngineIAP& Store() {
        auto* store = dynamic_cast<mobile::EngineIAP*>(game::Game::Mobile()->Purchases());
        EXPECT_NE(store, nullptr);
        return *store;
    }
    // Counts exact matches over the whole call log, so the number is cumulative: 1 after the first
    // purchase, 2 after the replay.
    int Confirms(const std::string& id) const {
        const auto& calls = game->StoreSdk().Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "confirm " + id));
    }
    int64_t Held(int32_t item_id) const { return game->PlayerContext().CurrentUser()->Items()->Get(item_id); }
};

TEST_F(StoreRootTest, ABankPackBoughtInTheStoreIsGrantedOnceAndItsLabelShowsTheStorePrice) {
    StartServer();
    game::Game& root = CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    const static_data::StaticData* data = root.PlayerContext().Static();
    ASSERT_NE(data, nullptr);
    ASSERT_FALSE(data->Bank().All().empty());
    const static_data::StaticBankItem& pack = data->Bank().All().front().second;
    const std::string product = pack.ProductId();
    EXPECT_EQ(pack.Label(), "$0.99") << "the store's own price text";
    EXPECT_TRUE(pack.HasProduct());

    std::vector<std::vector<static_data::ItemCount>> drops;
    // Subscribed before the purchase so that the grant cannot be missed; an empty grant also adds
    // an entry, which is how the replay yields size 2 with an empty drops[1].
    Store().SubscribeOnPayment([&](const std::vector<static_data::ItemCount>& items) { drops.push_back(items); });
    Store().MakePurchase(pack.Id, product);
    ASSERT_TRUE(RunUntil([&] { return Confirms(product) == 1; }, 600));
    ASSERT_EQ(drops.size(), 1u);
    ASSERT_FALSE(drops[0].empty()) << "the server's grant reaches the payment handlers";
    const int32_t item = drops[0].front().ItemId;
    // Baseline for the replay, taken after the first grant, so the amount granted need not be
    // known.
    const int64_t after_first = Held(item);
    EXPECT_GT(after_first, 0);
    EXPECT_TRUE(Store().NotProcessed().empty());

    // The store reports the same transaction again (as after a lost confirmation): the server answers without
    // error, the store closes it and nothing more is granted.
    engine::sdk::FakeStoreSdk::State& store = game->StoreSdk().GetState();
    // Must precede the second purchase, which then reuses the first one's transaction number.
    store.next_transaction -= 1;
    Store().MakePurchase(pack.Id, product);
    ASSERT_TRUE(RunUntil([&] { return Confirms(product) == 2; }, 600));
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_TRUE(drops[1].empty());
    EXPECT_EQ(Held(item), after_first);
}

} // namespace
