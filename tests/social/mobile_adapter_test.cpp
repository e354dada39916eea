#include "social_fixture.h"

#include "core/game_consts.h"
#include "social/adapters/child_adapters.h"

namespace {

using engine::json::Json;
using social::MobileAdapter;

class MobileAdapterTest : public social_test::SocialTest {
protected:
    std::unique_ptr<MobileAdapter> Make() { return std::make_unique<MobileAdapter>(Params()); }
    // A VK client with a logged-in token, answering API calls from the given bodies by method name.
    void VkLoggedIn() {
        VkApiObject();
        social::VkApi::SetCurrentToken(ValidToken("777"));
    }
    social::VkApi& VkApiObject() {
        if (social::VkApi* api = social::VkApi::VkApiInstance()) {
            return *api;
        }
        return engine.CreateObject("VkApi").AddComponent<social::VkApi>(&vk_login, &vk_tokens);
    }
};

TEST_F(MobileAdapterTest, TheStoredChildComesBackAtStart) {
    struct Case {
        const char* stored;
        const char* child_sn;
        bool logged;
    };
    const Case cases[] = {
        {nullptr, "vk", false}, {"vk", "vk", false}, {"mscode", "mscode", true},
        {"gsi", "gsi", true},   {"apple", "vk", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "none");
        ResetClassWide();
        Prefs().DeleteAll();
        if (c.stored != nullptr) {
            Prefs().SetString(MobileAdapter::AdapterKey, c.stored);
        }
        auto adapter = Make();
        ASSERT_NE(adapter->ChildAdapter(), nullptr);
        EXPECT_EQ(adapter->SN(), c.child_sn);
        EXPECT_EQ(adapter->IsLoggedIn().Value(), c.logged);
        EXPECT_TRUE(adapter->IsMobile());
        adapter->Free();
    }
}

TEST_F(MobileAdapterTest, AHeadlessStartWithoutAStoredLogInIsReadyThroughTheVkChildAFrameLater) {
    auto adapter = Make();
    EXPECT_EQ(adapter->SN(), "vk");
    EXPECT_FALSE(adapter->AccessToken().has_value());
    EXPECT_FALSE(MobileAdapter::IS_LOGGED().Value());
    EXPECT_EQ(CountLogs("[MobileAdapter] Create"), 1);
    EXPECT_EQ(CountLogs("[VKMobileAdapter] Create"), 1);
    ASSERT_NE(social::VkApi::VkApiInstance(), nullptr);
    EXPECT_EQ(social::VkApi::VkApiInstance()->GetGameObject().Name(), "VkApi");
    Frames();
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0], adapter->ChildAdapter());
    EXPECT_TRUE(adapter->Request(social::Payment("n", "d", "1", 1.0f, Json::object())).IsRejected());
}

TEST_F(MobileAdapterTest, ChangingAdapterKeepsACodeChildAndRejectsUnlistedCodes) {
    Prefs().SetString(MobileAdapter::AdapterKey, "mscode");
    Prefs().SetString(social::CodeMobileAdapter::SnKey, "ok");
    auto adapter = Make();
    auto* code = dynamic_cast<social::CodeMobileAdapter*>(adapter->ChildAdapter());
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->CurSn, "ok");
    engine::Promise<social::AbstractSocialAdapter*> changed = adapter->ChangeAdapter("mm");
    ASSERT_TRUE(changed.IsResolved());
    EXPECT_EQ(changed.Value(), code);
    EXPECT_EQ(code->CurSn, "ok");
    EXPECT_TRUE(adapter->ChangeAdapter("yg").IsRejected());

    engine::Promise<social::AbstractSocialAdapter*> to_gsi = adapter->ChangeAdapter("gsi");
    EXPECT_TRUE(to_gsi.IsPending());
    Frames();
    ASSERT_TRUE(to_gsi.IsResolved());
    EXPECT_EQ(to_gsi.Value(), adapter->ChildAdapter());
    EXPECT_EQ(adapter->SN(), "gsi");
    EXPECT_TRUE(code->IsFreed());
}

TEST_F(MobileAdapterTest, TheCodeKeyStartsWithTheCyrillicEs) {
    EXPECT_EQ(std::string(social::CodeMobileAdapter::SnKey).substr(0, 2), "\xD1\x81");
    auto adapter = Make();
    adapter->ChangeAdapter("mm");
    EXPECT_EQ(Prefs().GetString(social::CodeMobileAdapter::SnKey, ""), "mm");
    EXPECT_FALSE(Prefs().HasKey("code_mobile_adapter_sn"));
    EXPECT_EQ(Prefs().GetString(MobileAdapter::AdapterKey, ""), "mscode");
    adapter->Logout();
    EXPECT_FALSE(Prefs().HasKey(social::CodeMobileAdapter::SnKey));
    EXPECT_FALSE(Prefs().HasKey(MobileAdapter::AdapterKey));
    EXPECT_FALSE(MobileAdapter::IS_LOGGED().Value());
}

TEST_F(MobileAdapterTest, GoogleSignInEndsFaultedCancelledOrWithTheUserId) {
    Prefs().SetString(MobileAdapter::AdapterKey, "gsi");
    auto adapter = Make();
    EXPECT_EQ(google.Calls().front(), "configure " + std::string(core::GameConsts::GoogleSignInClientId) + " id_token");
    using engine::sdk::GoogleSignInResult;
    using engine::sdk::SignInTaskStatus;
    google.ScriptSignIn(GoogleSignInResult{SignInTaskStatus::Faulted, std::nullopt,
                                           engine::sdk::SignInError{"NETWORK_ERROR", "offline", ""}});
    EXPECT_TRUE(adapter->Login().IsRejected());
    EXPECT_EQ(CountLogs("Got Error: NETWORK_ERROR offline"), 1);
    EXPECT_FALSE(adapter->ChildAdapter()->IsLoggedIn().Value());
    google.ScriptSignIn(GoogleSignInResult{SignInTaskStatus::Canceled, std::nullopt, std::nullopt});
    EXPECT_TRUE(adapter->Login().IsRejected());
    EXPECT_EQ(CountLogs("[GSIMobileAdapter] Canceled"), 1);
    EXPECT_FALSE(adapter->AccessToken().has_value());
    google.ScriptSignIn(GoogleSignInResult{SignInTaskStatus::RanToCompletion,
                                           engine::sdk::GoogleUser{"g-100", "Ann", "pic", "idtok-xyz"}, std::nullopt});
    EXPECT_TRUE(adapter->Login().IsResolved());
    EXPECT_EQ(adapter->AccessToken(), "g-100");
    EXPECT_EQ(Prefs().GetString(MobileAdapter::AdapterKey, ""), "gsi");
    engine::Promise<social::SocialProfile> profile = adapter->GetProfile();
    ASSERT_TRUE(profile.IsResolved());
    EXPECT_EQ(profile.Value().Uid, "g-100");
    EXPECT_EQ(profile.Value().FirstName, "Ann");
    EXPECT_TRUE(adapter->Share("x").IsRejected());
}

TEST_F(MobileAdapterTest, VkFriendPagesAskForOffsetsOfFiveHundred) {
    VkLoggedIn();
    auto adapter = Make();
    EXPECT_TRUE(MobileAdapter::IS_LOGGED().Value());
    EXPECT_EQ(adapter->AccessToken(), "vk-token-abcdef");
    http->SetResponder([](const engine::HttpRequest&) -> std::optional<engine::HttpResponse> {
        return engine::FakeHttpClient::Ok(R"({"response":[{"id":12,"first_name":"F","photo_100":"p"}]})");
    });
    engine::Promise<std::vector<social::SocialProfile>> first = adapter->GetFriends(1);
    adapter->GetFriends(2).Done([](const std::vector<social::SocialProfile>&) {});
    Frames();
    ASSERT_EQ(http->Requests().size(), 2u);
    EXPECT_NE(http->Requests()[0].request.url.find("count=500&offset=0&type=invite"), std::string::npos);
    EXPECT_NE(http->Requests()[1].request.url.find("count=500&offset=500&type=invite"), std::string::npos);
    ASSERT_TRUE(first.IsResolved());
    ASSERT_EQ(first.Value().size(), 1u);
    EXPECT_EQ(first.Value()[0].Uid, "12");
    EXPECT_EQ(first.Value()[0].Avatar, "p");
}

TEST_F(MobileAdapterTest, VkAnswersWithoutAListGiveNoUsers) {
    VkLoggedIn();
    auto adapter = Make();
    struct Case {
        const char* body;
        bool app_friends_rejected;
        const char* log;
    };
    const Case cases[] = {
        {R"({"error_x":1})", true, "afterGetUids() no response"},
        {R"({"response":5})", true, "afterGetUids() no users"},
        {R"(not json)", true, "afterGetUids() no response"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        logs.clear();
        http->QueueResponse(engine::FakeHttpClient::Ok(c.body));
        auto app_friends = adapter->GetAppFriends();
        http->QueueResponse(engine::FakeHttpClient::Ok(c.body));
        auto profile = adapter->GetProfile();
        Frames();
        EXPECT_EQ(app_friends.IsRejected(), c.app_friends_rejected);
        EXPECT_EQ(CountLogs(c.log), 1);
        EXPECT_TRUE(profile.IsRejected());
    }
    http->QueueResponse(engine::FakeHttpClient::Ok(R"({"response":[1,2]})"));
    http->QueueResponse(engine::FakeHttpClient::Ok(R"({"response":[{"id":1},{"id":2}]})"));
    auto app_friends = adapter->GetAppFriends();
    Frames(2);
    ASSERT_TRUE(app_friends.IsResolved());
    EXPECT_EQ(app_friends.Value().size(), 2u);
    EXPECT_NE(http->Requests().back().request.url.find("users.get?user_ids=1,2&fields="), std::string::npos);
}

TEST_F(MobileAdapterTest, VkLogInGoesThroughTheClientAndNothingReachesAFreedChild) {
    auto adapter = Make();
    engine::Promise<void> login = adapter->Login();
    EXPECT_EQ(vk_login.Calls(), std::vector<std::string>({"login"}));
    ASSERT_TRUE(vk_login.CompletePending({engine::sdk::VkTokenData{"tok-999999", 0, "31", 0, std::nullopt}, ""}));
    ASSERT_TRUE(login.IsResolved());
    EXPECT_TRUE(MobileAdapter::IS_LOGGED().Value());
    EXPECT_EQ(Prefs().GetString(MobileAdapter::AdapterKey, ""), "vk");
    EXPECT_EQ(CountLogs("UserId: 31"), 1);

    adapter->Logout();
    Frames(61);
    engine::Promise<void> second = adapter->Login();
    adapter->Free();
    adapter.reset();
    ASSERT_TRUE(vk_login.CompletePending({engine::sdk::VkTokenData{"tok-888888", 0, "32", 0, std::nullopt}, ""}));
    EXPECT_TRUE(second.IsPending());
    EXPECT_EQ(CountLogs("UserId: 32"), 0);
}

} // namespace
