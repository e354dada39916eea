/*
 * Runs the game as a web page of the VK network and drives its advert partner against a fake
 * hosting page. The frame variables choose the network, the controller makes the partner, and the
 * partner's requests are read back as calls on the page. The page's answer is injected by hand,
 * and the input locker shows whether the shows have ended.
 */
#include "game_fixture.h"

#include "core/locker.h"
#include "mobile/advertising/advertising_controller.h"
#include "mobile/advertising/social_advertising.h"
#include "social/social_network.h"

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;

class SocialAdvertsRootTest : public GameFixture {
protected:
    // The cast result is dereferenced at once, so the game must have been started with this
    // controller type.
    mobile::AdvertisingController& Controller() {
        return *dynamic_cast<mobile::AdvertisingController*>(Game::AdvertisingController());
    }
    engine::sdk::FakeHostingPage& Page() { return Game::SocialComponent()->DefaultPage(); }
};

TEST_F(SocialAdvertsRootTest, TheWebHostPartnerAsksTheSocialNetworkAndASupersededShowUnlocks) {
    StartServer();
    game::GameOptions options = Options();
    options.social_frame_vars = engine::json::Json::parse(R"({"sn":"vk","viewer_id":"5","locale":"ru"})");
    Game& root = CreateGame({}, std::move(options));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    ASSERT_NE(Game::SocialComponent()->Adapter(), nullptr);

    Controller().UpdatePartner(mobile::SocialAdvertising::SOCIAL, {});
    auto* partner = dynamic_cast<mobile::SocialAdvertising*>(Controller().PartnerObject(mobile::SocialAdvertising::SOCIAL));
    ASSERT_NE(partner, nullptr);
    ASSERT_FALSE(Page().CallsOf("invokeAd").empty()) << "the partner's availability check reaches the VK page";
    EXPECT_EQ(Page().CallsOf("invokeAd")[0].arguments[0], engine::json::Json("prepareMidroll"));

    partner->ShowAdv(mobile::SocialAdvertising::RewardType::Interstitial);
    EXPECT_TRUE(Game::Locker()->IsLocked().Value());
    // Starts a second show while the first still waits for the page, which is how the first
    // becomes superseded.
    partner->ShowAdv(mobile::SocialAdvertising::RewardType::Interstitial);
    RunFrames(2);
    EXPECT_GE(Page().CallsOf("showGame").size(), 1u) << "the superseded show ends";
    // One completion message is injected although two shows were started, so the first show's lock
    // must be released without an answer of its own.
    Page().Inject(R"({"name":"onMidrollCompleteState","data":{"rewarded":true,"data":""}})");
    RunFrames(2);
    EXPECT_FALSE(Game::Locker()->IsLocked().Value()) << "input comes back after both shows";
}

} // namespace
