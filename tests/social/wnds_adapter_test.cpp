/*
 * Checks the adapter that signs in through Windows and reads friends and profiles over HTTP from
 * the Graph API. The token comes from protected storage, from an older plain preference or from a
 * finished sign-in, and is added to each request address checked here. Storage has to be filled
 * before the adapter is made, because the login state is checked straight after that. Sign-ins and
 * HTTP answers are then moved along by running frames.
 */
#include "social_fixture.h"

#include "core/game_logger.h"
#include "social/adapters/wnds_adapter.h"

namespace {

using engine::FakeHttpClient;
using engine::json::Json;
using social::WNDSAdapter;

class WNDSAdapterTest : public social_test::SocialTest {
protected:
    std::unique_ptr<WNDSAdapter> Make() { return std::make_unique<WNDSAdapter>(Params(Json::parse(R"({"sn":"wnds"})"))); }
    // The body is copied into the responder, which answers each later request until another
    // responder replaces it.
    void AnswerAll(const std::string& body) {
        http->SetResponder([body](const engine::HttpRequest&) { return FakeHttpClient::Ok(body); });
    }
    // Protected storage and the plain preferences use the same key, so the move between them needs
    // no mapping.
    static constexpr const char* KEY = WNDSAdapter::WNDS_FB_TOKEN;
};

TEST_F(WNDSAdapterTest, ASavedTokenLogsInWithoutALogIn) {
    protected_storage.values[KEY] = "fb-saved-token";
    auto adapter = Make();
    EXPECT_TRUE(adapter->IsLoggedIn().Value());
    EXPECT_EQ(adapter->AccessToken(), std::optional<std::string>("fb-saved-token"));
    EXPECT_TRUE(windows_sign_in.calls.empty());
    // A token read from storage has to be known to the log redactor too, not only one that comes
    // from a sign-in.
    EXPECT_EQ(core::GameLogger::Redactor().Redact("fb-saved-token").find("fb-saved-token"), std::string::npos);
    Frames();
    EXPECT_EQ(inits, std::vector<social::AbstractSocialAdapter*>{adapter.get()});

    // The bare 3 is no object and is skipped, while the entry with only an id is kept. The page
    // number 4 has no effect on the request: one list of up to 10000 is asked for.
    AnswerAll(R"({"data":[{"id":"1","first_name":"A","picture":{"data":{"url":"u"}}},{"id":"2"},3]})");
    auto friends = adapter->GetFriends(4);
    Frames();
    ASSERT_TRUE(friends.IsResolved());
    ASSERT_EQ(friends.Value().size(), 2u);
    EXPECT_EQ(friends.Value()[0].Avatar, "u");
    EXPECT_EQ(friends.Value()[1].Avatar, "") << "a friend without a picture has no avatar";
    EXPECT_EQ(http->Requests().back().request.url,
              std::string(WNDSAdapter::GRAPH_API_URL) + "me/invitable_friends?limit=10000&access_token=fb-saved-token");
    auto profile = adapter->GetProfile();
    Frames();
    ASSERT_TRUE(profile.IsResolved());
    EXPECT_EQ(http->Requests().back().request.url,
              std::string(WNDSAdapter::GRAPH_API_URL) + "me?fields=first_name,last_name,email&access_token=fb-saved-token");
}

TEST_F(WNDSAdapterTest, GraphErrorsRejectAndAnOAuthErrorLogsOut) {
    protected_storage.values[KEY] = "fb-old-token";
    auto adapter = Make();
    // An error of another type fails this request only; the token stays valid and the user stays
    // logged in.
    AnswerAll(R"({"error":{"type":"GraphMethodException","message":"x"}})");
    auto friends = adapter->GetFriends(0);
    Frames();
    EXPECT_TRUE(friends.IsRejected()) << "no data in the answer";
    EXPECT_TRUE(adapter->IsLoggedIn().Value());

    // An OAuth error means the token is no longer accepted, so it is forgotten both in memory and
    // in storage, and one new sign-in is started.
    AnswerAll(R"({"error":{"type":"OAuthException"}})");
    auto app = adapter->GetAppFriends();
    Frames();
    EXPECT_TRUE(app.IsRejected());
    EXPECT_FALSE(adapter->IsLoggedIn().Value());
    EXPECT_EQ(adapter->AccessToken(), std::nullopt);
    EXPECT_EQ(protected_storage.values.count(KEY), 0u);
    EXPECT_EQ(windows_sign_in.calls, std::vector<std::string>{"start public_profile email"});

    struct Case {
        std::optional<std::string> body;
        const char* log;
    };
    // An empty body stands for a failed connection. The logged address ends before the token
    // parameter, which the last check of this test relies on.
    const Case failures[] = {{std::nullopt, "onError url = /me?fields=first_name,last_name,email"},
                             {"not json", "[ERROR]: "}};
    for (const Case& c : failures) {
        // The loop variable is captured by reference, so the request has to finish within this
        // pass; the frames below see to that.
        http->SetResponder([&](const engine::HttpRequest&) {
            return c.body ? FakeHttpClient::Ok(*c.body) : FakeHttpClient::Failure(engine::HttpResultKind::ConnectionError);
        });
        auto profile = adapter->GetProfile();
        Frames();
        EXPECT_TRUE(profile.IsRejected()) << c.log;
        EXPECT_EQ(CountLogs(c.log), 1) << c.log;
    }
    EXPECT_EQ(CountLogs("access_token"), 0);
}

TEST_F(WNDSAdapterTest, LogInWaitsForTheSignInAndKeepsTheTokenProtected) {
    auto adapter = Make();
    EXPECT_FALSE(adapter->IsLoggedIn().Value());
    EXPECT_TRUE(adapter->Login().IsRejected()) << "this build's sign-in ends at once without a token";

    // The flag says whether the sign-in has finished. False keeps it open, so Login stays pending
    // until a later frame finds the state changed.
    windows_sign_in.next = {"", false};
    auto login = adapter->Login();
    Frames(3);
    EXPECT_TRUE(login.IsPending());
    windows_sign_in.state = {"fb-new-token", true};
    Frames();
    ASSERT_TRUE(login.IsResolved());
    EXPECT_TRUE(adapter->IsLoggedIn().Value());
    EXPECT_EQ(protected_storage.values[KEY], "fb-new-token");
    EXPECT_FALSE(Prefs().HasKey(KEY));
    // The recorded storage calls must not contain the token itself.
    for (const std::string& call : protected_storage.calls) {
        EXPECT_EQ(call.find("fb-new-token"), std::string::npos);
    }

    adapter->Logout();
    EXPECT_FALSE(adapter->IsLoggedIn().Value());
    EXPECT_EQ(protected_storage.values.count(KEY), 0u);

    windows_sign_in.next = {"", false};
    auto abandoned = adapter->Login();
    adapter->Free();
    // The waiting sign-in never finishes here, so the rejection can only come from Free.
    Frames();
    EXPECT_TRUE(abandoned.IsRejected()) << "a freed adapter stops waiting";
}

TEST_F(WNDSAdapterTest, APlainPreferenceTokenMovesIntoProtectedStorage) {
    // The preference may be deleted only after protected storage has taken the value; the order
    // matters because a failure in between would lose the login.
    Prefs().SetString(KEY, "fb-plain-token");
    auto adapter = Make();
    EXPECT_TRUE(adapter->IsLoggedIn().Value());
    EXPECT_EQ(protected_storage.values[KEY], "fb-plain-token");
    EXPECT_FALSE(Prefs().HasKey(KEY));

    // Storage that refuses the value: the preference stays so the token is not lost.
    ResetClassWide();
    protected_storage.values.clear();
    protected_storage.accepts = false;
    Prefs().SetString(KEY, "fb-plain-token");
    auto kept = Make();
    EXPECT_TRUE(kept->IsLoggedIn().Value());
    EXPECT_TRUE(Prefs().HasKey(KEY));

    // A token already protected wins; the stale plain one is deleted.
    ResetClassWide();
    protected_storage.accepts = true;
    // Both places hold a token now, with different values, so the result shows which one was read.
    protected_storage.values[KEY] = "fb-protected";
    auto both = Make();
    EXPECT_EQ(both->AccessToken(), std::optional<std::string>("fb-protected"));
    EXPECT_FALSE(Prefs().HasKey(KEY));
}

} // namespace
