/*
 * Drives the social connector through connects, a disconnect and advert-profile updates, with a
 * recording adapter in place of the network and scripted answers in place of the server. The tests
 * compare the order of adapter calls, the requests sent and the reloads asked of the root. Server
 * answers are queued before the connect that consumes them, and Pump then lets the pending work
 * run. A request with no queued answer stays open, which is how the tests look at the state
 * between the name request and the reload.
 */
#include "mobile/social/mobile_social_connector.h"
#include "network/base_api_response.h"
#include "payment_fixture.h"
#include "player/user_data.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::json::Json;

// The social adapter as the connector sees it: records "login", "logout", "profile", "token".
class FakeConnectorAdapter : public mobile::ISocialConnectorAdapter {
public:
    engine::Promise<void> Login() override {
        calls.emplace_back("login");
        // The error is read at call time, so one test can make the first login fail, reset the
        // field and have the next login succeed on the same adapter.
        return login_error ? engine::Promise<void>::Rejected(engine::Error("Login", *login_error))
                           : engine::Promise<void>::Resolved();
    }
    void Logout() override { calls.emplace_back("logout"); }
    engine::Promise<std::shared_ptr<const mobile::ConnectorProfile>> GetProfile() override {
        calls.emplace_back("profile");
        return engine::Promise<std::shared_ptr<const mobile::ConnectorProfile>>::Resolved(profile);
    }
    std::string AccessToken() const override {
        calls.emplace_back("token");
        return "net-access-token";
    }

    std::optional<std::string> login_error;
    // The default profile has the first name "Ann", the name a player without an own name is
    // expected to end up with.
    std::shared_ptr<const mobile::ConnectorProfile> profile =
        std::make_shared<const mobile::ConnectorProfile>(mobile::ConnectorProfile{"Ann", "Lee"});
    // Mutable because AccessToken is const yet must record its call in the same ordered list.
    mutable std::vector<std::string> calls;
};

// The connector on the fake adapter and the scripted server, without windows.
class SocialConnectorTest : public mobile_test::PaymentFixture {
protected:
    SocialConnectorTest() {
        // The connector gets a function, not a pointer. It returns the fixture's own adapter,
        // which outlives the connectors because each test keeps its connector as a local.
        services.adapter = [this]() -> mobile::ISocialConnectorAdapter* { return &adapter; };
    }
    // The requests of one file's action ("auth.php" requests carry no action but their token).
    std::vector<Json> AuthRequests() const {
        std::vector<Json> found;
        for (const Json& sent : SentRequests()) {
            if (sent.contains("auth_sn")) {
                found.push_back(sent);
            }
        }
        return found;
    }
    std::vector<std::string> ConnectLogs() {
        std::vector<std::string> values;
        for (const Json& entry : Entries("fllogs")) {
            // Keeps just the log entries whose act is "sc"; their val holds the network's name, so
            // two local connects give {"ok", "mm"}.
            if (entry.value("act", "") == "sc") {
                values.push_back(entry["data"].value("val", ""));
            }
        }
        return values;
    }
    int NameRequests() const {
        int count = 0;
        for (const std::string& action : SentActions()) {
            // Matches by substring, so an action counts whatever stands around "uname" in it.
            count += action.find("uname") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    void ConnectsAndSavesTheName(const std::optional<std::string>& first_name, const std::string& expected_first);

    FakeConnectorAdapter adapter;
    mobile::SocialConnectorServices services;
};

TEST_F(SocialConnectorTest, LocalNetworksSkipTheServerQueryAndTheProfileAndKeepTheName) {
    for (const std::string sn : {"ok", "mm"}) {
        SCOPED_TRACE(sn);
        // The adapter calls and reloads are cleared for each network, but the sent requests are
        // not, so the checks after the loop cover both passes together.
        adapter.calls.clear();
        root.reloads.clear();
        mobile::MobileSocialConnector connector(context, services);
        connector.Connect(sn);
        // Checked before Pump, so the flag must already be down when Connect returns with a login
        // that resolved at once.
        EXPECT_FALSE(connector.IsLocal()) << "cleared once the reload began";
        Pump();
        EXPECT_EQ(adapter.calls, (std::vector<std::string>{"login"}));
        EXPECT_EQ(root.reloads, (std::vector<std::pair<bool, bool>>{{true, false}}));
        EXPECT_TRUE(current->IsDefaultName());
        EXPECT_FALSE(mobile::MobileSocialConnector::IsLoading());
    }
    // Neither pass may have sent a token or a name: for these networks the login alone leads to
    // the reload.
    EXPECT_TRUE(AuthRequests().empty());
    EXPECT_EQ(NameRequests(), 0);
    EXPECT_EQ(ConnectLogs(), (std::vector<std::string>{"ok", "mm"}));
}

TEST_F(SocialConnectorTest, AFailedLoginOrServerQueryLogsOutWithoutAReload) {
    mobile::MobileSocialConnector connector(context, services);
    adapter.login_error = "cancelled by the player";
    connector.Connect("fb");
    Pump();
    // A rejected login goes straight to the logout; the token is not asked for, so no server query
    // can follow.
    EXPECT_EQ(adapter.calls, (std::vector<std::string>{"login", "logout"}));

    // The same connector is used again, which also shows that a failed connect does not block the
    // next one.
    adapter.login_error.reset();
    adapter.calls.clear();
    answers.push_back(R"({"error":"sn_auth_failed"})");
    connector.Connect("fb");
    Pump();
    // This time the login succeeds and the token is read for the query. The server's error then
    // leads to the logout before the profile is requested.
    EXPECT_EQ(adapter.calls, (std::vector<std::string>{"login", "token", "logout"}));
    EXPECT_TRUE(root.reloads.empty());
    EXPECT_FALSE(connector.IsLocal());
    EXPECT_TRUE(AnyLogContains("[MobileSocialConnector] Connect failed"));
}

// A connect to "fb" on the scripted server, the player named first_name (none: the default name).
void SocialConnectorTest::ConnectsAndSavesTheName(const std::optional<std::string>& first_name,
                                                  const std::string& expected_first) {
    // Set before the connect, since the choice between the network's name and the player's own
    // depends on it: no value gives "Ann", "Bob" stays "Bob".
    current->SetFirstName(first_name);
    mobile::MobileSocialConnector connector(context, services);
    // One answer for two requests: the token query consumes it, and the name request stays open
    // until it is completed by hand below.
    answers.push_back(R"({"uid":"555","fn":"Ann"})");
    connector.Connect("fb");
    Pump();
    // The uid from before the connect, not the "555" of the server's answer.
    EXPECT_EQ(connector.OldUid(), "100001");
    EXPECT_EQ(adapter.calls, (std::vector<std::string>{"login", "token", "profile"}));
    const std::vector<Json> auth = AuthRequests();
    // Guards the index below. A failed ASSERT leaves just this helper, which is allowed because it
    // returns void.
    ASSERT_EQ(auth.size(), 1U);
    EXPECT_EQ(auth[0].value("auth_token", ""), "net-access-token");
    EXPECT_EQ(auth[0].value("auth_sn", ""), "fb");
    EXPECT_EQ(current->FirstName(), expected_first);
    // Holds for both callers: the name is sent even when the player's own one was kept.
    EXPECT_EQ(NameRequests(), 1) << "the name goes to the server";
    EXPECT_TRUE(root.reloads.empty()) << "the reload waits for the name's answer";
    EXPECT_TRUE(mobile::MobileSocialConnector::IsLoading());
    // Answers the open name request, the last thing the reload waits for. The ASSERT also proves
    // that a request was still open.
    ASSERT_TRUE(http->CompleteOldest(engine::FakeHttpClient::Ok("{}")));
    Pump();
    EXPECT_EQ(root.reloads, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_FALSE(mobile::MobileSocialConnector::IsLoading());
}

TEST_F(SocialConnectorTest, ASuccessTakesTheNetworksNameForTheDefaultNameThenReloads) {
    ConnectsAndSavesTheName(std::nullopt, "Ann");
}

TEST_F(SocialConnectorTest, ASuccessKeepsThePlayersOwnNameThenReloads) {
    ConnectsAndSavesTheName(std::string("Bob"), "Bob");
}

TEST_F(SocialConnectorTest, DisconnectLogsOutAndReloads) {
    mobile::MobileSocialConnector connector(context, services);
    connector.Disconnect();
    Pump();
    EXPECT_EQ(adapter.calls, (std::vector<std::string>{"logout"}));
    EXPECT_EQ(root.reloads, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST_F(SocialConnectorTest, OnlyAnswersWithProfilesReplaceTheAdvertProfile) {
    // The advert profile is static state of the class, so no connector is needed and the value
    // lasts from one update to the next.
    mobile::MobileSocialConnector::UpdateAdvertProfile(Answer(R"({"profiles":{"vk":{"uid":"77","fn":"Ivo"}}})"));
    ASSERT_TRUE(mobile::MobileSocialConnector::ServerAdvertProfile());
    EXPECT_EQ(mobile::MobileSocialConnector::ServerAdvertProfile()->first, "vk");
    // An empty profiles object and a missing key must behave alike: after both, the uid is still
    // "77" from the first answer.
    for (const char* answer : {R"({"profiles":{}})", R"({})"}) {
        mobile::MobileSocialConnector::UpdateAdvertProfile(Answer(answer));
        ASSERT_TRUE(mobile::MobileSocialConnector::ServerAdvertProfile()) << answer;
        EXPECT_EQ(mobile::MobileSocialConnector::ServerAdvertProfile()->second.uid, std::optional<std::string>("77"));
    }
}

} // namespace
