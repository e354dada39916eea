/*
 * Exercises the VK client component against a scripted login bridge, a token store and a fake HTTP
 * client. A test that needs a client adds one to a new game object. A login answers from its
 * script inside the Login call, while HTTP answers are checked after frames have run. The current
 * token belongs to the class and not to one component, so tests set it before they call the API.
 */
#include "social_fixture.h"

namespace {

using social::VkApi;
using social::VKRequest;

class VkApiTest : public social_test::SocialTest {
protected:
    // The game object holds the component, so the returned reference dangles once that object is
    // destroyed.
    VkApi& MakeApi() {
        engine::GameObject& object = engine.CreateObject("VkApi");
        return object.AddComponent<VkApi>(&vk_login, &vk_tokens);
    }
};

TEST_F(VkApiTest, TwoLoginsWithinASecondStartOneBridgeLogin) {
    VkApi& api = MakeApi();
    api.Login();
    // Thirty frames are half a second, so the second Login falls inside the guard and must not
    // reach the bridge. The 31 frames below bring the total to 61, just past one second, which
    // clears the started flag.
    Frames(30);
    api.Login();
    EXPECT_EQ(vk_login.Calls(), std::vector<std::string>({"login"}));
    Frames(31);
    EXPECT_FALSE(api.LoginProcessStarted());
    api.Login();
    EXPECT_EQ(vk_login.Calls(), std::vector<std::string>({"login", "login"}));
}

TEST_F(VkApiTest, LoginEndsInLoggedInWithTheTokenOrInAccessDenied) {
    VkApi& api = MakeApi();
    int logged_in = 0;
    std::vector<std::string> denied;
    api.AddLoggedIn([&] { ++logged_in; });
    api.AddAccessDenied([&](const social::VkError& error) { denied.push_back(error.error_msg); });
    // The answer has to be scripted before Login, because it is delivered inside that call: no
    // frame runs before the checks.
    vk_login.ScriptLogin({engine::sdk::VkTokenData{"tok-123456", 3600, "42", 0, std::nullopt}, ""});
    api.Login();
    EXPECT_EQ(logged_in, 1);
    EXPECT_TRUE(api.IsUserLoggedIn());
    EXPECT_EQ(VkApi::CurrentToken().user_id, "42");
    ASSERT_TRUE(vk_tokens.stored.has_value());
    EXPECT_EQ(vk_tokens.stored->received_ms, clock_ptr->UtcNowMs());
    // Gets past the one-second guard; without these frames the next Login would be swallowed and
    // no denial would arrive.
    Frames(61);
    vk_login.ScriptLogin({std::nullopt, "User denied your request"});
    api.Login();
    EXPECT_EQ(denied, std::vector<std::string>({"User denied your request"}));
    // The token expires an hour after it was received.
    clock_ptr->AdvanceMs(3600 * 1000);
    // No frame runs after the clock moves, so expiry has to be worked out inside the check itself.
    EXPECT_FALSE(api.IsUserLoggedIn());
}

TEST_F(VkApiTest, FullUrlAddsWhatTheMethodLacks) {
    struct Case {
        const char* url;
        const char* full;
    };
    // A parameter already in the address is not added again, so v=5.0 survives. A raw # would
    // start the URL fragment and cut off everything after it, hence %23. A complete address gets
    // only the question mark and no token.
    const Case cases[] = {
        {"users.get", "https://api.vk.com/method/users.get?access_token=T&https=1&v=5.131"},
        {"users.get?user_ids=1", "https://api.vk.com/method/users.get?user_ids=1&access_token=T&https=1&v=5.131"},
        {"wall.post?message=a#b", "https://api.vk.com/method/wall.post?message=a%23b&access_token=T&https=1&v=5.131"},
        {"users.get?v=5.0", "https://api.vk.com/method/users.get?v=5.0&access_token=T&https=1"},
        {"https://example.test/x", "https://example.test/x?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(VkApi::BuildFullUrl(c.url, "T"), c.full);
    }
}

TEST_F(VkApiTest, CallClearsAnOldErrorAndEndsWithTheAnswer) {
    VkApi& api = MakeApi();
    VkApi::SetCurrentToken(ValidToken());
    auto request = std::make_shared<VKRequest>();
    request->SetUrl("users.get");
    // A leftover error would make the callback below report "error old failure" for a good answer,
    // so Call has to clear it.
    request->error = social::VkError{1, "old failure"};
    std::vector<std::string> answers;
    request->CallBackFunction = [&](VKRequest& done) {
        answers.push_back(done.error ? "error " + done.error->error_msg : done.response);
    };
    http->QueueResponse(engine::FakeHttpClient::Ok(R"({"response":[]})"));
    api.Call(request);
    EXPECT_FALSE(request->error.has_value());
    Frames();
    EXPECT_EQ(answers, std::vector<std::string>({R"({"response":[]})"}));
    ASSERT_EQ(http->Requests().size(), 1u);
    EXPECT_EQ(http->Requests()[0].request.url,
              "https://api.vk.com/method/users.get?access_token=vk-token-abcdef&https=1&v=5.131");
    // The complete address carries the token and is never logged.
    EXPECT_EQ(CountLogs("vk-token-abcdef"), 0);

    // The same request object is sent again. An HTTP success whose body holds an error object must
    // still fill the request's error.
    http->QueueResponse(engine::FakeHttpClient::Ok(R"({"error":{"error_code":6,"error_msg":"Too many"}})"));
    api.Call(request);
    Frames();
    EXPECT_EQ(answers.back(), "error Too many");
}

TEST_F(VkApiTest, AnExpiredTokenEndsTheCallWithAnErrorAndSendsNothing) {
    VkApi& api = MakeApi();
    social::VKToken token = ValidToken();
    // Moves the receipt time back by 172,800,000 ms, two days, which puts the token past its
    // lifetime.
    token.tokenRecievedTime -= 2 * 86400 * 1000LL;
    VkApi::SetCurrentToken(token);
    auto request = std::make_shared<VKRequest>();
    request->SetUrl("users.get");
    bool called = false;
    request->CallBackFunction = [&](VKRequest& done) {
        called = true;
        EXPECT_TRUE(done.error.has_value());
    };
    api.Call(request);
    // The callback has already run when Call returns; no frames are needed for a local failure.
    EXPECT_TRUE(called);
    EXPECT_TRUE(http->Requests().empty());
}

TEST_F(VkApiTest, AnswersNeverReachADestroyedClient) {
    VkApi& api = MakeApi();
    VkApi::SetCurrentToken(ValidToken());
    auto request = std::make_shared<VKRequest>();
    request->SetUrl("users.get");
    bool called = false;
    request->CallBackFunction = [&](VKRequest&) { called = true; };
    // No response is queued, so the request is still open when its client is destroyed.
    api.Call(request);
    engine.Destroy(api.GetGameObject());
    EXPECT_EQ(VkApi::VkApiInstance(), nullptr);
    // The late answer arrives after the component is gone; the callback must be dropped and not
    // run on a dead client.
    http->CompleteOldest(engine::FakeHttpClient::Ok("{}"));
    Frames(2);
    EXPECT_FALSE(called);
}

TEST_F(VkApiTest, DeserializeKeepsOrderAndSkipsNonObjects) {
    EXPECT_TRUE(social::VKUser::Deserialize(engine::json::Json::array()).empty());
    // The bare 7 is skipped without ending the read, and the record with nothing but an id is
    // kept.
    const auto users = social::VKUser::Deserialize(engine::json::Json::parse(
        R"([{"id":5,"first_name":"A","last_name":"B","photo_100":"p"},7,{"id":6}])"));
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].id, 5);
    EXPECT_EQ(users[0].photo_100, "p");
    EXPECT_EQ(users[1].id, 6);
}

} // namespace
