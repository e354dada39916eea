#include "game_fixture.h"

#include "engine/sdk/fake_vk_login.h"
#include "foundation/text_formatting.h"
#include "social/adapters/child_adapters.h"
#include "social/adapters/mobile_adapter.h"
#include "social/adapters/ok_social_adapter.h"
#include "social/social_network.h"
#include "social/web/external_interface.h"
#include "social/web/vk_api.h"
#include "static_data/static_data.h"

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;

class SocialRootTest : public GameFixture {};

TEST_F(SocialRootTest, AHeadlessStartUpOnAndRuLoadsThroughTheVkChild) {
    StartServer();
    Game& root = CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    social::SocialNetwork* network = Game::SocialComponent();
    ASSERT_NE(network, nullptr);
    // The cast brings both sides to the interface type, so the comparison is between pointers to
    // the same base.
    EXPECT_EQ(static_cast<social::ISocialNetwork*>(network), Game::Social());
    auto* adapter = dynamic_cast<social::MobileAdapter*>(network->Adapter());
    ASSERT_NE(adapter, nullptr);
    EXPECT_NE(dynamic_cast<social::VKMobileAdapter*>(adapter->ChildAdapter()), nullptr);
    // Two codes live side by side: the adapter answers vk, while the network as a whole keeps the
    // code of the build, and_ru.
    EXPECT_EQ(adapter->SN(), "vk");
    EXPECT_EQ(social::SocialNetwork::Network(), "and_ru");
    EXPECT_EQ(network->NetworkCode(), "and_ru");
    EXPECT_FALSE(network->IsLoggedIn()) << "no stored log-in";
    EXPECT_TRUE(network->IsMobile());
    EXPECT_EQ(CountLogs("[MobileAdapter] Create"), 1);
    // The VK client is one object under the root's.
    ASSERT_NE(social::VkApi::VkApiInstance(), nullptr);
    EXPECT_EQ(social::VkApi::VkApiInstance()->GetGameObject().Parent(), &root.GetGameObject());
    // The page bridge reaches the adapter's callbacks.
    EXPECT_TRUE(network->DefaultPage().Inject(R"({"name":"getUserName","data":1,"needResponse":true})"));
    EXPECT_EQ(network->DefaultPage().CallsOf("Response_getUserName").size(), 1u);
}

TEST_F(SocialRootTest, FrameVariablesNamingACodeWithoutAnAdapterStillLoad) {
    StartServer();
    game::GameOptions options = Options();
    options.social_frame_vars = engine::json::Json::parse(R"({"sn":"yg","locale":"ru"})");
    Game& root = CreateGame({}, std::move(options));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    EXPECT_EQ(Game::SocialComponent()->Adapter(), nullptr);
    // The code from the frame variables is kept although no adapter was made for it, so code that
    // uses the adapter has to allow for null.
    EXPECT_EQ(Game::Social()->NetworkCode(), "yg");
    EXPECT_EQ(CountLogs("No adapter for sn yg"), 1);
    EXPECT_TRUE(social::SocialNetwork::NeedCustomWebIap());
}

TEST_F(SocialRootTest, FrameVariablesNamingOkStartThroughTheOkAdapter) {
    StartServer();
    game::GameOptions options = Options();
    options.social_frame_vars = engine::json::Json::parse(
        R"({"sn":"ok","locale":"ru","logged_user_id":"1001","session_key":"sk-1","session_secret_key":"ssk-1"})");
    Game& root = CreateGame({}, std::move(options));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    EXPECT_NE(dynamic_cast<social::OKSocialAdapter*>(Game::SocialComponent()->Adapter()), nullptr);
    EXPECT_EQ(Game::Social()->NetworkCode(), "ok");
    // The searched text is also the tail of ssk-1, so this one count covers the session key and
    // the secret key.
    EXPECT_EQ(CountLogs("sk-1"), 0) << "the session keys stay out of the log";
}

TEST_F(SocialRootTest, AReloadFreesTheAdapterAndNothingReachesItAfter) {
    StartServer();
    Game& root = CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    social::SocialNetwork* network = Game::SocialComponent();
    ASSERT_NE(network, nullptr);
    // A VK log-in still pending when the reload frees its adapter.
    engine::Promise<void> login = network->Adapter()->Login();
    ASSERT_EQ(network->DefaultVkLogin().PendingCount(), 1u);
    root.Reload(false, false);
    // The reload does not have to begin within the call. Waiting for Loading first keeps the next
    // wait from taking the first start-up's FirstScreen for the outcome of the reload.
    ASSERT_TRUE(RunUntil([&] { return root.State() == LoadState::Loading; }, 100));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    // One creation for the first start-up and one for the reload, so the adapter was made anew and
    // not kept.
    EXPECT_EQ(CountLogs("[MobileAdapter] Create"), 2);
    EXPECT_EQ(engine.FindObjectsOfType<social::VkApi>().size(), 1u) << "one VK client per process";

    ASSERT_TRUE(network->DefaultVkLogin().CompletePending(
        {engine::sdk::VkTokenData{"late-token-1234", 0, "55", 0, std::nullopt}, ""}));
    // The condition never holds, so the wait runs to its limit and gives a late callback time to
    // show itself.
    RunUntil([] { return false; }, 3);
    EXPECT_TRUE(login.IsPending()) << "the freed child heard nothing";
    EXPECT_EQ(CountLogs("UserId: 55"), 0);
    EXPECT_TRUE(network->DefaultPage().Inject(R"({"name":"getUserName","data":1,"needResponse":true})"));
    EXPECT_EQ(network->DefaultPage().CallsOf("Response_getUserName").size(), 1u);
}

TEST_F(SocialRootTest, ABankLabelWithoutACachedProfileShowsUsd) {
    StartServer();
    Game& root = CreateGame();
    // The store offers none of the packs, so labels are made from the packs' own amounts.
    root.StoreSdk().GetState().offer_nothing = true;
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    ASSERT_NE(Game::Static(), nullptr);
    ASSERT_NE(Game::Static()->GetBankServices(), nullptr);
    EXPECT_FALSE(Game::Static()->GetBankServices()->ProfileCurrency().has_value());
    EXPECT_EQ(Game::Static()->GetBankServices()->NetworkCode(), "and_ru");
    // Tells a passed comparison from a loop that never ran: with no bank items the flag stays
    // false and the test fails.
    bool checked = false;
    for (const auto& [id, item] : Game::Static()->Bank().All()) {
        SCOPED_TRACE(id);
        // The expected text is built from the item's own amount with USD as the currency. Only the
        // first item is compared, as the loop ends after it.
        EXPECT_EQ(item.Label(), foundation::TextFormatting::GetCurrencyText(item.SnMoney, "USD", 1.0f, true, true));
        checked = true;
        break;
    }
    EXPECT_TRUE(checked) << "the sample data has bank items";
}

} // namespace
