#include "social_fixture.h"

#include "social/adapters/local_adapter.h"
#include "social/social_adapter_factory.h"

#include <stdexcept>

namespace {

using engine::json::Json;
using social::SocialNetwork;

class SocialNetworkTest : public social_test::SocialTest {
protected:
    SocialNetwork& MakeNetwork(std::optional<Json> vars = std::nullopt) {
        engine::GameObject& object = engine.CreateObject("Game");
        SocialNetwork& network = object.AddComponent<SocialNetwork>(std::move(vars));
        network.SetSdk(sdk);
        return network;
    }
};

TEST_F(SocialNetworkTest, TheFactoryPicksTheAdapterOfTheCode) {
    struct Case {
        std::optional<Json> vars;
        const char* adapter_tag;
        const char* network;
        bool is_local;
        bool social_adv;
    };
    const Case cases[] = {
        {std::nullopt, "[MobileAdapter] ", "and_ru", false, false},
        {Json::parse(R"({"sn":"ios"})"), "[MobileAdapter] ", "ios", false, false},
        {Json::parse(R"({"sn":"vk","isLocal":true})"), "[LocalAdapter] ", "vk", true, true},
        {Json::parse(R"({"sn":"vk","viewer_id":"5"})"), "[VKSocialAdapter] ", "vk", false, true},
        {Json::parse(R"({"sn":"ok","logged_user_id":"5"})"), "[OKSocialAdapter] ", "ok", false, true},
        {Json::parse(R"({"sn":"fb_2"})"), "[FBSocialAdapter] ", "fb_2", false, false},
        {Json::parse(R"({"sn":"mm"})"), "[MMSocialAdapter] ", "mm", false, false},
        {Json::parse(R"({"sn":"local"})"), "[LocalAdapter] ", "local", true, true},
        {Json::parse(R"({"sn":"yg"})"), nullptr, "yg", false, true},
        {Json::parse(R"({"sn":"rb","isLocal":"true"})"), nullptr, "rb", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        ResetClassWide();
        inits.clear();
        SocialNetwork& network = MakeNetwork(c.vars);
        bool ready = false;
        network.Init("ru", [&] { ready = true; });
        EXPECT_EQ(SocialNetwork::Network(), c.network);
        EXPECT_EQ(network.NetworkCode(), c.network);
        if (c.adapter_tag != nullptr) {
            ASSERT_NE(network.Adapter(), nullptr);
            EXPECT_EQ(network.Adapter()->TAG(), c.adapter_tag);
        } else {
            EXPECT_EQ(network.Adapter(), nullptr);
            EXPECT_GE(CountLogs(std::string("No adapter for sn ") + c.network), 1);
        }
        EXPECT_EQ(SocialNetwork::IsLocal(), c.is_local);
        EXPECT_EQ(SocialNetwork::IsSocialAdvAvailable(), c.social_adv);
        EXPECT_EQ(SocialNetwork::IsFacebook(), std::string(c.network).rfind("fb", 0) == 0);
        // Ready one frame later, with or without an adapter: start-up goes on.
        EXPECT_FALSE(ready);
        Frames();
        EXPECT_TRUE(ready);
        engine.Destroy(network.GetGameObject());
        Frames();
    }
}

TEST_F(SocialNetworkTest, WithoutAnAdapterRequestsRejectAndFlagsAreFalse) {
    SocialNetwork& network = MakeNetwork(Json::parse(R"({"sn":"yg"})"));
    network.Init("en", [] {});
    EXPECT_TRUE(SocialNetwork::NeedCustomWebIap());
    EXPECT_FALSE(SocialNetwork::IsFacebook());
    EXPECT_FALSE(network.IsMobile());
    EXPECT_FALSE(SocialNetwork::IsDirectGames());
    EXPECT_FALSE(network.IsLoggedIn());
    EXPECT_FALSE(network.ProfileCurrency().has_value());
    EXPECT_TRUE(network.Request(social::Advertising(social::Advertising::PREPARE, Json::object())).IsRejected());
}

TEST_F(SocialNetworkTest, FrameVariablesWithoutACodeKeepTheCodeAndMakeNoAdapter) {
    SocialNetwork& network = MakeNetwork(Json::parse(R"({"locale":"de"})"));
    bool ready = false;
    network.Init("en", [&] { ready = true; });
    EXPECT_EQ(network.Adapter(), nullptr);
    EXPECT_EQ(SocialNetwork::Network(), "and_ru");
    Frames();
    EXPECT_TRUE(ready);
}

TEST_F(SocialNetworkTest, FreeDropsTheAdapterAndNothingReachesItAfter) {
    SocialNetwork& network = MakeNetwork(Json::parse(R"({"sn":"local","viewer_id":"23"})"));
    int ready = 0;
    network.Init("en", [&] { ++ready; });
    ASSERT_NE(network.Adapter(), nullptr);
    EXPECT_TRUE(social::ExternalInterface::HasCallback("getUserName"));
    network.Free();
    EXPECT_EQ(network.Adapter(), nullptr);
    EXPECT_FALSE(social::ExternalInterface::HasCallback("getUserName"));
    Frames(2);
    EXPECT_EQ(ready, 0);
    EXPECT_TRUE(page.Inject(R"({"name":"getUserName","needResponse":true})"));
    EXPECT_TRUE(page.CallsOf("Response_getUserName").empty());
}

TEST_F(SocialNetworkTest, CreateWithoutParametersFailsAndTheTableHoldsEachCodeOnce) {
    try {
        social::SocialAdapterFactory::Create("and_ru", nullptr);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "No arguments");
    }
    const auto table = social::SocialAdapterFactory::CREATORS();
    EXPECT_EQ(table.size(), 11u);
    for (const char* code : {"and_amz", "and_hw", "and_ru", "fb", "fb_2", "ios", "local", "mm", "ok", "vk", "wnds"}) {
        EXPECT_EQ(table.count(code), 1u) << code;
    }
    EXPECT_EQ(table.count("yg"), 0u);
}

TEST_F(SocialNetworkTest, ProfilesAndActionsHaveTheirDefaults) {
    const social::SocialProfile profile;
    EXPECT_EQ(profile.Currency, "USD");
    EXPECT_EQ(profile.ToString(), "; fn:; ln:; avatar:; email:");
    const social::Payment payment("n", "d", "7", 1.5f, Json::object());
    EXPECT_FALSE(payment.Xbank.has_value());
    EXPECT_EQ(payment.ToString(), "");
    const social::FBViralGraph graph("share", "unit", 3, Json::object(), "hi");
    EXPECT_EQ(graph.ToString(), "id=3; action=share; obj=unit; userMessage=hi");
}

} // namespace
