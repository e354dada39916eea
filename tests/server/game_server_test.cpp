/*
 * Runs a GameServer on the loopback address and checks it from the client's side: signatures,
 * sequence numbers, cached answers, session keys, injected faults, log uploads and connection
 * limits. The fixture writes a small data folder, and its Start has to come before Client, Money1
 * or Scrolls, which use the server it creates. A typical test lets a TestClient go through
 * StartUp, sends signed and numbered requests, then compares both the answer and the player's
 * state inside the server. Money and scroll counts show whether a request was applied not at all,
 * once or twice.
 */
#include "engine/clock.h"
#include "engine/curl_http_client.h"
#include "engine/gzip.h"
#include "engine/hash.h"
#include "engine/json.h"
#include "server/game_server.h"
#include "server/test_client.h"

#include <arpa/inet.h>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using engine::json::Json;
using server::Fault;
using server::FaultKind;
using server::GameServer;
using server_test::Reply;
using server_test::TestClient;

namespace fs = std::filesystem;

// A whole number of seconds, so the time the server reports in seconds is exactly START_MS / 1000.
constexpr int64_t START_MS = int64_t{1700000000} * 1000;
// A line feed and a semicolon inside the content, and one character of two bytes: 22 characters, 23 bytes.
constexpr const char* LANG_EN = "{\"lang\":\n{\"a\":\"x;y\xC3\xA9\"}}";

// A plain TCP connection to the server, for clients that misbehave below HTTP.
class RawConnection {
public:
    explicit RawConnection(int port) : m_fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A failed connect leaves the flag false instead of throwing, so a test has to check it
        // before sending.
        connected = connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawConnection() { close(m_fd); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // MSG_NOSIGNAL turns a write to a connection the server has closed into a false result;
    // without it SIGPIPE would end the whole test process.
    bool Send(const std::string& bytes) { return send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }
    // Waits up to `timeout` for the server to write or close; true when it did.
    bool WaitForServer(std::chrono::milliseconds timeout) {
        pollfd descriptor{m_fd, POLLIN, 0};
        // Nothing is read here, so bytes that woke the poll are still there for ReadToClose. A
        // close also makes the socket readable and counts as an event.
        return poll(&descriptor, 1, static_cast<int>(timeout.count())) > 0;
    }
    // What the server sent before it closed the connection; empty when it did not within `timeout`.
    std::string ReadToClose(std::chrono::milliseconds timeout) {
        std::string text;
        char buffer[4096];
        // The time-out bounds each wait and starts again after every chunk; it is not a limit on
        // the whole read.
        while (WaitForServer(timeout)) {
            const ssize_t got = recv(m_fd, buffer, sizeof(buffer), 0);
            // 0 is an orderly close and -1 an error such as a reset; both end the text, and what
            // arrived before is returned.
            if (got <= 0) {
                return text;
            }
            text.append(buffer, static_cast<std::size_t>(got));
        }
        // Text already received is dropped here, so a caller that finds the expected start also
        // knows that the connection was closed.
        return {};
    }

    bool connected = false;

private:
    int m_fd;
};

// The headers of a POST whose body is far longer than what follows them.
std::string StalledPost(int port) {
    // The header promises 100000 bytes and 16 follow, so the server is left waiting for another
    // 99984.
    return "POST /api.php?rnd=1 HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n0123456789abcdef";
}

// Gives each test its own data folder, clock and server. The numbers in the files are the ones the
// tests calculate with: unit 4 costs 500 of item 1, and the upgrade of unit 1 costs 200 of item 1
// and 2 of item 201.
class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps test processes that run side by side out of each other's
        // folders.
        m_folder = fs::temp_directory_path() / ("brantholm_server_" + std::to_string(std::random_device{}()));
        fs::create_directories(m_folder / "grp_0");
        // The current version of each raw file; getrawfiles compares the client's versions with
        // these.
        Write("grp_0/files_crc.json", R"({"items":3,"units":2,"lang_en":5})");
        // These two numbers form the first line of a getrawfiles answer, "12;500".
        Write("grp_0/model_data.json", R"({"ver":12,"time":500})");
        Write("grp_0/items.json", R"({"1":{"id":1,"#id":"Money1"},"2":{"id":2,"#id":"Money2"},)"
                                  R"("4":{"id":4,"#id":"scroll"},"201":{"id":201,"#id":"card_1","type":"unit","unit":1}})");
        Write("grp_0/units.json",
              R"({"1":{"id":1},"2":{"id":2},"3":{"id":3},"4":{"id":4,"price":{"id":1,"cnt":500}}})");
        Write("grp_0/unit_level_cost.json",
              R"({"1":{"id":1,"unit":1,"cost":[[{"id":1,"cnt":200},{"id":201,"cnt":2}]]}})");
        Write("grp_0/lang_en.json", LANG_EN);
    }

    void TearDown() override {
        // The server goes first, so that it is no longer running when its data folder is deleted.
        m_server.reset();
        // With an error code remove_all reports a failure without throwing, so clean-up trouble
        // does not fail a test.
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    void Write(const std::string& name, const std::string& text) { std::ofstream(m_folder / name) << text; }

    // Creates and starts the server under test. The fixture's clock replaces whatever the options
    // hold, while a data folder set by the caller is kept.
    GameServer& Start(server::ServerOptions options = {}) {
        options.clock = &m_clock;
        if (options.data_dir.empty()) {
            options.data_dir = m_folder.string();
        }
        m_server = std::make_unique<GameServer>(options);
        // ASSERT_TRUE returns without a value and so cannot be used in a function that returns a
        // reference; a failed start is recorded here and the test goes on.
        EXPECT_TRUE(m_server->Start()) << m_server->Error();
        return *m_server;
    }

    std::unique_ptr<TestClient> Client() { return std::make_unique<TestClient>(m_server->Port(), server::TEST_SALT); }

    // Items are keyed by their id as text, and one the player does not have counts as 0. The uid
    // has to belong to a registered player, since the state is dereferenced unchecked.
    int64_t Money1(const std::string& uid) { return (*m_server->PlayerState(uid))["items"].value("1", int64_t{0}); }
    int64_t Scrolls(const std::string& uid) { return (*m_server->PlayerState(uid))["items"].value("4", int64_t{0}); }

    // Declared before the server, which holds its address, so it would also be destroyed after it.
    engine::ManualClock m_clock{START_MS};
    fs::path m_folder;
    std::unique_ptr<GameServer> m_server;
};

// Walks the start-up chain by hand, without StartUp, because each step needs what the one before
// returned: muid and mauth_key lead to uid and auth_key, and these to the game requests and the
// session key.
TEST_F(GameServerTest, StartUpChainGivesCredentialsSettingsFilesAndASessionKey) {
    auto& game_server = Start();
    TestClient client(game_server.Port(), server::TEST_SALT);

    auto registered = client.PostSigned("/reg_guest.php?rnd=1", Json{{"sn", "mobile"}, {"ver", "1.0.0"}});
    ASSERT_TRUE(registered.json) << registered.body;
    ASSERT_TRUE((*registered.json)["muid"].is_string());
    ASSERT_TRUE((*registered.json)["mauth_key"].is_string());
    EXPECT_EQ((*registered.json)["gdpr"], false);
    // The client has to hold these before the next steps, which send them as proof of who is
    // asking.
    client.muid = (*registered.json)["muid"];
    client.mauth_key = (*registered.json)["mauth_key"];

    auto profile = client.PostSigned("/get_profile.php?rnd=2",
                                     Json{{"sn", "mobile"}, {"muid", client.muid}, {"mauth_key", client.mauth_key}});
    ASSERT_EQ(profile.Error(), "") << profile.body;
    client.uid = (*profile.json)["uid"];
    client.auth_key = (*profile.json)["auth_key"];
    EXPECT_FALSE(client.uid.empty());

    auto settings = client.Api(client.ApiRequest("server"));
    ASSERT_TRUE(settings.json) << settings.body;
    EXPECT_EQ((*settings.json)["server"], game_server.BaseUrl());
    EXPECT_EQ((*settings.json)["crash_url"], game_server.BaseUrl());
    EXPECT_EQ((*settings.json)["wss"]["port"], game_server.PushPort());
    EXPECT_EQ((*settings.json)["tm"], START_MS / 1000);

    Json files_request = client.ApiRequest("getrawfiles");
    // The client already has items at version 3, the current one, so that file is left out of the
    // answer; lang_en at 0 is behind 5 and is sent.
    files_request["files"] = Json::array({{{"name", "items"}, {"ver", 3}}, {{"name", "lang_en"}, {"ver", 0}}});
    auto files = client.Api(files_request);
    // The header line gives name, version and length, and the length counts characters: 22 here,
    // although the content takes 23 bytes. A length in bytes would cut a multi-byte text at the
    // wrong place.
    EXPECT_EQ(files.body, std::string("12;500\nlang_en;5;22\n") + LANG_EN);

    auto info = client.Api(client.ApiRequest("info"));
    ASSERT_TRUE(info.json) << info.body;
    // The first info answer hands out the key as "fstssk" and has no "ssk"; later answers repeat
    // it as "ssk", as the bank_show below does.
    ASSERT_TRUE((*info.json)["fstssk"].is_number_integer());
    EXPECT_FALSE(info.json->contains("ssk"));
    EXPECT_EQ((*info.json)["user"]["info"]["uid"], client.uid);
    EXPECT_EQ((*info.json)["user"]["items"]["1"], 1000);
    client.session_key = (*info.json)["fstssk"].get<int64_t>();

    auto next = client.Api(client.ApiRequest("bank_show"));
    ASSERT_EQ(next.Error(), "") << next.body;
    EXPECT_EQ((*next.json)["ssk"], *client.session_key);
    EXPECT_TRUE((*next.json)["user"].contains("bank_packs"));
}

TEST_F(GameServerTest, BadSignaturesAreRefusedAndNothingIsApplied) {
    auto& game_server = Start();
    auto client = Client();
    client->StartUp();
    const int64_t money = Money1(client->uid);
    Json request = client->ApiRequest("unit_buy");
    request["id"] = 4;
    // Dumped once and reused, because the signature covers the exact bytes: the MD5 hex digest of
    // the text followed by the salt, placed in front of the text.
    const std::string text = engine::json::Dump(request);
    const std::string good = engine::Md5Hex(text + server::TEST_SALT);
    std::string upper = good;
    for (auto& c : upper) {
        // toupper is undefined for negative values, hence the detour through unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Each body breaks the signature in one way. The upper-case digest has the right value and is
    // still refused, so the comparison is case-sensitive; the short body ends after 20 of the
    // digest's 32 characters.
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"other salt", engine::Md5Hex(text + "OtherSalt0000000") + text},
        {"upper-case digest", upper + text},
        {"text changed after signing", good + text + " "},
        {"short body", good.substr(0, 20)},
        {"empty body", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto reply = client->PostBody(client->ApiTarget(), c.body, "application/json");
        // A refusal is an ordinary 200 answer with the error in its JSON, so the status alone does
        // not show it.
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.Error(), "Wrong signature");
    }
    EXPECT_EQ(Money1(client->uid), money);
    // The same text with its good signature now passes, which shows that the refused attempts did
    // not use up its sequence number.
    EXPECT_EQ(client->PostBody(client->ApiTarget(), good + text, "application/json").Error(), "");
    EXPECT_EQ(Money1(client->uid), money - 500);
    (void)game_server;
}

TEST_F(GameServerTest, ResentRequestIsAnsweredFromTheCacheAndAppliedOnce) {
    Start();
    auto client = Client();
    client->StartUp();
    const int64_t money = Money1(client->uid);
    Json request = client->ApiRequest("unit_upgrade");
    request["id"] = 1;
    auto first = client->Api(request);
    ASSERT_EQ(first.Error(), "") << first.body;
    // Sends the same request once more, as a client does when it never saw the answer. Applied
    // twice, it would cost 400 and raise the unit to level 3 instead of 2.
    auto again = client->Resend();
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(Money1(client->uid), money - 200);
    EXPECT_EQ((*m_server->PlayerState(client->uid))["units"]["1"], 2);
}

TEST_F(GameServerTest, LowerOrReusedSequenceGetsErrSeqAndOneStartsANewEpoch) {
    Start();
    auto client = Client();
    client->StartUp();
    // StartUp has used the numbers 1 and 2, so the bank_show below takes 3.
    ASSERT_EQ(client->next_seq, 3u);
    ASSERT_EQ(client->Api(client->ApiRequest("bank_show")).Error(), "");

    // After number 3, 2 is lower and 3 is reused. Both go out with a new action, so they are not
    // re-sends that the cache could answer.
    const uint32_t stale[] = {2, 3};
    for (uint32_t seq : stale) {
        SCOPED_TRACE(seq);
        Json request = client->ApiRequest("unit_buy");
        request["seq"] = seq;
        request["id"] = 4;
        auto reply = client->Api(request);
        EXPECT_NE(reply.Error().find("Err seq"), std::string::npos) << reply.body;
    }
    EXPECT_EQ((*m_server->PlayerState(client->uid))["units"].count("4"), 0u);

    // Gaps are allowed, so 10 may follow 3. Number 1 then starts the count afresh, and low numbers
    // are accepted again although 10 was seen.
    client->next_seq = 10;
    EXPECT_EQ(client->Api(client->ApiRequest("bank_show")).Error(), "");
    client->next_seq = 1;
    EXPECT_EQ(client->Api(client->ApiRequest("server")).Error(), "");
    EXPECT_EQ(client->Api(client->ApiRequest("bank_show")).Error(), "");
}

// Follows the scroll count, which drops by one for each recruit applied: 3 at the start, 2 after
// the first, still 2 after its replay, 1 under a new "rnd", 0 after the one at /v2/.
TEST_F(GameServerTest, ARequestIsAppliedOnceWhateverItsNumberAndAnUnnumberedOneIsRefused) {
    Start();
    auto client = Client();
    client->StartUp();
    ASSERT_EQ(Scrolls(client->uid), 3);

    Json unnumbered = client->ApiRequest("unit_recruit");
    unnumbered.erase("seq");
    unnumbered["cnt"] = 1;
    EXPECT_EQ(client->Api(unnumbered).Error(), "Malformed request: no seq");
    // Re-sending does not help either: without a number the request is refused again and no scroll
    // is spent.
    EXPECT_EQ(client->Resend().Error(), "Malformed request: no seq");
    EXPECT_EQ(Scrolls(client->uid), 3);

    Json recruit = client->ApiRequest("unit_recruit");
    recruit["cnt"] = 1;
    const Reply applied = client->Api(recruit);
    ASSERT_EQ(applied.Error(), "") << applied.body;
    // Kept now because Resend without an argument repeats the latest request, and the bank_show
    // below becomes that one.
    const TestClient::SentRequest sent = client->LastSent();
    EXPECT_EQ(Scrolls(client->uid), 2);
    // The client's service was reset: it numbers from 1 again, then its kept request goes out unchanged.
    client->next_seq = 1;
    ASSERT_EQ(client->Api(client->ApiRequest("bank_show")).Error(), "");
    // Target and body are both unchanged, so the request is recognised even though a new epoch has
    // begun in between.
    const Reply replayed = client->Resend(sent);
    EXPECT_EQ(replayed.body, applied.body) << "the cached answer";
    EXPECT_EQ(Scrolls(client->uid), 2);

    // The same body under a fresh "rnd" is another request, and so is a request numbered 1 at another entry point.
    EXPECT_EQ(client->PostBody(client->ApiTarget(), sent.body, "application/json").Error(), "");
    EXPECT_EQ(Scrolls(client->uid), 1);
    client->next_seq = 1;
    ASSERT_EQ(client->Api(client->ApiRequest("server"), "/v2/").Error(), "");
    // Sent through the second entry point after its own number 1, this recruit is new and takes
    // the last scroll.
    Json at_v2 = client->ApiRequest("unit_recruit");
    at_v2["cnt"] = 1;
    EXPECT_EQ(client->Api(at_v2, "/v2/").Error(), "");
    EXPECT_EQ(Scrolls(client->uid), 0);
}

// Two clients play as the same player. The info request in the second start-up replaces the
// session key, and the first client learns of it from the "ssk" in its next answer, which is
// otherwise served normally.
TEST_F(GameServerTest, SecondCopysInfoChangesTheSessionKeyTheFirstIsAnswered) {
    Start();
    auto first = Client();
    first->StartUp();
    auto second = Client();
    second->StartUpAs(*first);
    ASSERT_EQ(second->uid, first->uid);
    ASSERT_NE(second->session_key, first->session_key);

    auto reply = first->Api(first->ApiRequest("bank_show"));
    ASSERT_TRUE(reply.json) << reply.body;
    EXPECT_EQ((*reply.json)["ssk"], *second->session_key);
    EXPECT_EQ(m_server->SessionKey(first->uid), second->session_key);
}

TEST_F(GameServerTest, FaultHooksShapeTheNextMatchingAnswerOnly) {
    Start();
    auto client = Client();
    client->StartUp();
    const struct {
        FaultKind kind;
        std::string text;
        std::function<void(const Reply&)> check;
        // Whether the request takes effect before the fault spoils its answer. Dropped connections
        // and the newer-version answer come after the purchase; the other faults replace it.
        bool applied;
    } cases[] = {
        {FaultKind::Status500, "", [](const Reply& r) { EXPECT_EQ(r.status, 500); }, false},
        {FaultKind::Status204, "",
         [](const Reply& r) {
             EXPECT_EQ(r.status, 204);
             EXPECT_EQ(r.body, "");
         },
         false},
        {FaultKind::Redirect302, "http://127.0.0.1:1/elsewhere/",
         [](const Reply& r) {
             EXPECT_EQ(r.status, 302);
             // The test client reports the redirect itself without following it, so nothing has to
             // listen at this target.
             EXPECT_EQ(r.location, "http://127.0.0.1:1/elsewhere/");
         },
         false},
        {FaultKind::NonJsonBody, "",
         [](const Reply& r) {
             EXPECT_EQ(r.status, 200);
             EXPECT_FALSE(r.json);
         },
         false},
        {FaultKind::ErrorText, "Maintenance", [](const Reply& r) { EXPECT_EQ(r.Error(), "Maintenance"); }, false},
        {FaultKind::SequenceError, "", [](const Reply& r) { EXPECT_NE(r.Error().find("Err seq"), std::string::npos); },
         false},
        {FaultKind::DropConnection, "", [](const Reply& r) { EXPECT_FALSE(r.transport_ok); }, true},
        {FaultKind::NewerVersion, "", [](const Reply& r) { EXPECT_EQ((*r.json)["fv"], "999.0.0"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const int64_t before = Money1(client->uid);
        // The fault is tied to one action and one use, so the bank_show that follows gets a normal
        // answer and leaves it waiting for item_buy.
        m_server->InjectFault(Fault{c.kind, "item_buy", c.text, 1});
        ASSERT_EQ(client->Api(client->ApiRequest("bank_show")).Error(), "") << "another action is not hit";
        Json request = client->ApiRequest("item_buy");
        request["pack_id"] = 3;
        auto reply = client->Api(request);
        c.check(reply);
        // Pack 3 adds 100 of item 1, so the balance tells an applied purchase from a refused one.
        EXPECT_EQ(Money1(client->uid), c.applied ? before + 100 : before);
        if (c.applied) {
            // The purchase was already made, so the re-send has to bring a proper answer without
            // adding another 100.
            auto cached = client->Resend();
            EXPECT_EQ(cached.Error(), "") << "the re-send is answered from the cache";
            EXPECT_EQ(Money1(client->uid), before + 100);
        }
        auto later = client->Api(client->ApiRequest("bank_show"));
        EXPECT_EQ(later.status, 200);
        EXPECT_FALSE(later.json->contains("fv")) << "used up";
        // Moves the server's clock on by a day, so each case makes its purchase on a different
        // day; the bank_show after it shows that the player is still served.
        m_clock.AdvanceMs(int64_t{86400} * 1000);
        ASSERT_EQ(client->Api(client->ApiRequest("bank_show")).Error(), "");
    }
}

// The fault alters the key in one answer only. The next answer names the real key again, so the
// player's own session key was not changed.
TEST_F(GameServerTest, OtherSessionKeyFaultNamesAKeyThatIsNotThePlayers) {
    Start();
    auto client = Client();
    client->StartUp();
    m_server->InjectFault(Fault{FaultKind::OtherSessionKey, "bank_show", "", 1});
    auto reply = client->Api(client->ApiRequest("bank_show"));
    ASSERT_TRUE(reply.json) << reply.body;
    EXPECT_NE((*reply.json)["ssk"], *client->session_key);
    EXPECT_EQ((*client->Api(client->ApiRequest("bank_show")).json)["ssk"], *client->session_key);
}

TEST_F(GameServerTest, HeldAnswerOutlivesTheClientTimeOutAndTheResendIsAppliedOnce) {
    Start();
    auto client = Client();
    client->StartUp();
    const int64_t before = Money1(client->uid);
    m_server->InjectFault(Fault{FaultKind::HoldAnswer, "item_buy", "", 1});
    Json request = client->ApiRequest("item_buy");
    request["pack_id"] = 3;
    // Short enough that the client gives up while the server is still holding the answer.
    client->SetReadTimeout(std::chrono::milliseconds(200));
    auto timed_out = client->Api(request);
    EXPECT_FALSE(timed_out.transport_ok);
    // Makes sure the first request has reached its held state, so that the re-send really meets a
    // request whose answer is still outstanding.
    ASSERT_TRUE(m_server->WaitForHeld(1, std::chrono::seconds(10)));

    client->SetReadTimeout(std::chrono::seconds(20));
    auto resent = client->Resend();
    EXPECT_EQ(resent.Error(), "") << resent.body;
    EXPECT_EQ(Money1(client->uid), before + 100);
    // Letting the old answer go must not apply the purchase again, so the balance is checked once
    // more afterwards.
    m_server->ReleaseHeld();
    EXPECT_EQ(client->Api(client->ApiRequest("bank_show")).Error(), "");
    EXPECT_EQ(Money1(client->uid), before + 100);
}

TEST_F(GameServerTest, StopReleasesHeldAnswers) {
    Start();
    auto client = Client();
    client->StartUp();
    m_server->InjectFault(Fault{FaultKind::HoldAnswer, "bank_show", "", 1});
    // Api blocks until an answer or a failure comes, so it runs on its own thread and leaves this
    // one free to call Stop.
    std::thread caller([&] { client->Api(client->ApiRequest("bank_show")); });
    ASSERT_TRUE(m_server->WaitForHeld(1, std::chrono::seconds(10)));
    // Stop has to let the held answer go; otherwise the server's own handler would keep it from
    // ending.
    m_server->Stop();
    caller.join();
    EXPECT_FALSE(m_server->IsRunning());
}

TEST_F(GameServerTest, ServerAnswerRedirectsToAnotherEntryPointThatNamesItself) {
    auto& game_server = Start();
    auto client = Client();
    client->StartUp();
    // BaseUrl ends in a slash, so the entry point is added without one in front.
    const std::string other = game_server.BaseUrl() + "v2/";
    game_server.SetServerRedirect(other);

    auto first = client->Api(client->ApiRequest("server"));
    EXPECT_EQ((*first.json)["server"], other);
    // The new entry point is greeted with number 1, which begins a new epoch there.
    client->next_seq = 1;
    auto second = client->Api(client->ApiRequest("server"), "/v2/");
    EXPECT_EQ((*second.json)["server"], other) << "the new entry point is applied at once";
    EXPECT_EQ(client->Api(client->ApiRequest("bank_show"), "/v2/").Error(), "");
}

// Entry and answer share an index. A failing entry, such as the unknown action, the nested batch
// or the plain string, gets its own error in its place and does not stop the others.
TEST_F(GameServerTest, BatchAnswersEveryEntryInOrder) {
    Start();
    auto client = Client();
    client->StartUp();
    Json batch = client->ApiRequest("requests");
    batch["requests"] = Json::array({
        {{"action", "settings_set"}, {"muid", client->muid}, {"vars", {{"music", 0}}}},
        {{"action", "uname"}, {"fn", "Ada"}, {"lang", "en"}, {"tz", -180}},
        {{"action", "fllogs"}, {"act", "opened"}},
        {{"action", "no_such_action"}},
        {{"action", "requests"}, {"requests", Json::array()}},
        "not an object",
    });
    auto reply = client->Api(batch);
    ASSERT_TRUE(reply.json) << reply.body;
    const auto& responses = (*reply.json)["responses"];
    ASSERT_EQ(responses.size(), 6u);
    EXPECT_EQ(responses[0]["user"]["settings"]["music"], 0);
    EXPECT_EQ(responses[1]["user"]["info"]["fn"], "Ada");
    EXPECT_FALSE(responses[2].contains("error"));
    EXPECT_EQ(responses[3]["error"], "Unknown action no_such_action");
    EXPECT_TRUE(responses[4].contains("error"));
    EXPECT_TRUE(responses[5].contains("error"));
    // Besides the answer, the stored state is checked, so an entry in a batch takes effect like a
    // single request.
    EXPECT_EQ((*m_server->PlayerState(client->uid))["settings"]["music"], 0);
}

TEST_F(GameServerTest, BadRequestsGetErrorAnswersAndTheServerKeepsServing) {
    server::ServerOptions options;
    options.max_body_bytes = 64 * 1024;
    Start(options);
    auto client = Client();
    client->StartUp();
    const std::string garbage = "{\"action\":";
    // The first two bodies carry a valid signature, so they get past that check and fail on their
    // content. The oversized one is 100 KiB against a limit of 64 KiB.
    const struct {
        const char* name;
        std::string target;
        std::string body;
        int status;
        std::string error_start;
    } cases[] = {
        {"malformed JSON", client->ApiTarget(), engine::Md5Hex(garbage + server::TEST_SALT) + garbage, 200,
         "Malformed request"},
        {"not an object", client->ApiTarget(), engine::Md5Hex(std::string("[1]") + server::TEST_SALT) + "[1]", 200,
         "Malformed request"},
        {"oversized", client->ApiTarget(), std::string(100 * 1024, 'a'), 413, "Request too large"},
        {"unknown file", "/other.php", "x", 404, "Unknown request file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto reply = client->PostBody(c.target, c.body, "application/json");
        ASSERT_TRUE(reply.transport_ok);
        EXPECT_EQ(reply.status, c.status);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test and the rest of the error text is free.
        EXPECT_EQ(reply.Error().rfind(c.error_start, 0), 0u) << reply.body;
        EXPECT_EQ(client->Api(client->ApiRequest("bank_show")).Error(), "");
    }
    Json unknown = client->ApiRequest("bank_show");
    // Api signs the altered request as usual, so it is refused for its key and not for its
    // signature.
    unknown["auth_key"] = "0123";
    EXPECT_EQ(client->Api(unknown).Error(), "Wrong auth key");
    EXPECT_EQ(client->Api(client->ApiRequest("fly_to_moon")).Error(), "Unknown action fly_to_moon");
}

TEST_F(GameServerTest, ABusyPortIsRefusedAndFreeAgainOnceItsServerStops) {
    auto& first = Start();
    // Built by hand because Start would replace the fixture's server, and here two have to exist
    // at the same time.
    server::ServerOptions options;
    options.port = first.Port();
    options.data_dir = m_folder.string();
    options.clock = &m_clock;
    {
        GameServer second(options);
        EXPECT_FALSE(second.Start());
        EXPECT_NE(second.Error().find("the address is in use"), std::string::npos) << second.Error();
    }
    // Every fresh connection reaches the one server that knows the player.
    auto client = Client();
    client->StartUp();
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(client->Api(client->ApiRequest("bank_show")).Error(), "");
    }
    first.Stop();
    // The same options and therefore the same port, which has to be free as soon as Stop returns.
    GameServer after(options);
    EXPECT_TRUE(after.Start()) << after.Error();
}

TEST_F(GameServerTest, StalledAndIdleConnectionsDoNotHoldBackAGoodRequest) {
    server::ServerOptions options;
    // Far longer than the client's 5 seconds, so a good answer cannot be owed to the server having
    // dropped the stalled connections first.
    options.read_timeout_seconds = 30;
    Start(options);
    auto client = Client();
    client->StartUp();
    // Owning the connections here keeps all 108 open until the test ends: 8 stalled in the middle
    // of a body and 100 that never send anything.
    std::vector<std::unique_ptr<RawConnection>> others;
    for (int i = 0; i < 8; ++i) {
        others.push_back(std::make_unique<RawConnection>(m_server->Port()));
        ASSERT_TRUE(others.back()->connected);
        ASSERT_TRUE(others.back()->Send(StalledPost(m_server->Port())));
    }
    for (int i = 0; i < 100; ++i) {
        others.push_back(std::make_unique<RawConnection>(m_server->Port()));
        ASSERT_TRUE(others.back()->connected);
    }
    client->SetReadTimeout(std::chrono::seconds(5));
    const Reply reply = client->Api(client->ApiRequest("bank_show"));
    ASSERT_TRUE(reply.transport_ok) << "no answer within the client's time-out";
    EXPECT_EQ(reply.Error(), "");
}

// The trickling client never lets the read time-out run out, so only the deadline for the whole
// request can end it. Both variants have to be answered with a 400 and closed.
TEST_F(GameServerTest, ARequestStillIncompleteAtItsDeadlineIsClosed) {
    server::ServerOptions options;
    options.read_timeout_seconds = 30;
    options.request_deadline_seconds = 1;
    Start(options);
    for (const bool trickles : {false, true}) {
        SCOPED_TRACE(trickles ? "a byte now and then" : "nothing more");
        RawConnection connection(m_server->Port());
        ASSERT_TRUE(connection.connected);
        ASSERT_TRUE(connection.Send(StalledPost(m_server->Port())));
        // Each byte comes well within the read time-out; the server answers (and closes) long before that.
        bool answered = false;
        // At most 100 waits of 200 ms, 20 seconds in all, which stays below the read time-out of
        // 30 and leaves the one-second deadline as the cause.
        for (int i = 0; i < 100 && !answered; ++i) {
            answered = connection.WaitForServer(std::chrono::milliseconds(200));
            if (!answered && trickles) {
                connection.Send("0");
            }
        }
        ASSERT_TRUE(answered);
        EXPECT_EQ(connection.ReadToClose(std::chrono::seconds(10)).rfind("HTTP/1.1 400", 0), 0u);
    }
}

TEST_F(GameServerTest, KeptLogTextsShareAByteBudgetAndTheNewestStaysWhole) {
    constexpr std::size_t MEGABYTE = 1024 * 1024;
    server::ServerOptions options;
    // Each text is one megabyte plus a short first line, so three fit into 3.5 megabytes and a
    // fourth does not.
    options.kept_log_bytes = 3 * MEGABYTE + MEGABYTE / 2;
    Start(options);
    auto client = Client();
    std::string last;
    for (int i = 0; i < 40; ++i) {
        // The number and the changing letter make neighbouring uploads differ, so the last check
        // can tell which one was kept.
        last = "upload " + std::to_string(i) + "\n" + std::string(MEGABYTE, static_cast<char>('a' + i % 26));
        ASSERT_EQ(client->PostBody("/gamelog.php?rnd=" + std::to_string(i), engine::GzipCompress(last),
                                   "application/octet-stream")
                      .status,
                  200);
    }
    const auto uploads = m_server->LogUploads();
    std::size_t kept = 0;
    for (const auto& upload : uploads) {
        // Counts the unpacked text, since the budget applies to that and not to the far smaller
        // gzip body.
        kept += upload.text.size();
    }
    EXPECT_LE(kept, options.kept_log_bytes);
    ASSERT_EQ(uploads.size(), 3u);
    EXPECT_EQ(uploads.back().text, last);
}

TEST_F(GameServerTest, GzipLogUploadsArriveWhole) {
    Start();
    auto client = Client();
    const std::string text = "line one\nzweite Zeile \xC3\xBC\n" + std::string(10000, 'x');
    auto crash = client->PostBody("/crash_log.php?uid=7&sn=mobile&ver=1.0.0&name=boot&rnd=5",
                                  engine::GzipCompress(text), "application/octet-stream");
    EXPECT_EQ(crash.status, 200);
    auto common = client->PostBody("/gamelog.php?uid=7&sn=mobile&ver=1.0.0&rnd=6", engine::GzipCompress("short"),
                                   "application/octet-stream");
    EXPECT_EQ(common.status, 200);
    // A body that cannot be unpacked gets a 400 and is not kept, so two uploads remain after three
    // posts.
    auto broken = client->PostBody("/gamelog.php?rnd=7", "not gzip", "application/octet-stream");
    EXPECT_EQ(broken.status, 400);
    EXPECT_EQ(broken.Error(), "Bad log body");

    const auto uploads = m_server->LogUploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].file, "crash_log.php");
    EXPECT_EQ(uploads[0].text, text);
    EXPECT_EQ(uploads[0].uid, "7");
    EXPECT_EQ(uploads[0].name, "boot");
    EXPECT_EQ(uploads[1].file, "gamelog.php");
    EXPECT_EQ(uploads[1].text, "short");
    EXPECT_EQ(uploads[1].name, "");
}

TEST_F(GameServerTest, ConcurrentClientsKeepTheirOwnState) {
    Start();
    constexpr int PLAYERS = 6;
    std::vector<std::unique_ptr<TestClient>> clients;
    for (int i = 0; i < PLAYERS; ++i) {
        clients.push_back(Client());
        clients.back()->StartUp();
    }
    std::vector<std::thread> threads;
    for (auto& client : clients) {
        // Each thread uses one client only, and the vector does not change while they run, so the
        // captured reference stays valid.
        threads.emplace_back([&client] {
            for (int i = 0; i < 5; ++i) {
                Json request = client->ApiRequest("settings_set");
                request["vars"] = {{"rate_us", i}};
                client->Api(request);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (auto& client : clients) {
        // Each client sends 0 to 4 one after the other, so 4 has to be the last value whatever the
        // order between players.
        EXPECT_EQ((*m_server->PlayerState(client->uid))["settings"]["rate_us"], 4);
    }
}

// Uses a server with default options and no fixture. A second Start fails while it runs, and a
// second Stop does nothing.
TEST(GameServerLifecycleTest, SecondStartIsRefusedAndStopIsIdempotent) {
    GameServer game_server;
    ASSERT_TRUE(game_server.Start()) << game_server.Error();
    EXPECT_GT(game_server.Port(), 0);
    EXPECT_TRUE(game_server.IsRunning());
    EXPECT_FALSE(game_server.Start());
    game_server.Stop();
    game_server.Stop();
    EXPECT_FALSE(game_server.IsRunning());
}

// Turns the callback interface into a plain call by pumping until the response is there. It gives
// up after 2000 rounds and then returns a default response, which the caller's checks have to
// catch.
engine::HttpResponse SendAndWait(engine::CurlHttpClient& http, engine::HttpRequest request) {
    std::optional<engine::HttpResponse> response;
    http.Send(std::move(request), [&response](const engine::HttpResponse& r) { response = r; });
    for (int i = 0; i < 2000 && !response; ++i) {
        http.Pump(10);
    }
    return response.value_or(engine::HttpResponse{});
}

TEST_F(GameServerTest, GameHttpClientSeesEachFaultAsItsOwnResultKind) {
    auto& game_server = Start();
    auto client = Client();
    client->StartUp();
    engine::CurlHttpClient http;
    // A status of 0 means it is not checked. The dropped connection still reports 200, as the
    // status had arrived before the connection broke. A 302 counts as a success and is not
    // followed.
    const struct {
        FaultKind kind;
        engine::HttpResultKind result;
        long status;
    } cases[] = {
        {FaultKind::DropConnection, engine::HttpResultKind::ConnectionError, 200},
        {FaultKind::HoldAnswer, engine::HttpResultKind::Timeout, 0},
        {FaultKind::Status500, engine::HttpResultKind::ProtocolError, 500},
        {FaultKind::Status204, engine::HttpResultKind::Success, 204},
        {FaultKind::Redirect302, engine::HttpResultKind::Success, 302},
        {FaultKind::NonJsonBody, engine::HttpResultKind::Success, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        game_server.InjectFault(Fault{c.kind, "bank_show", "", 1});
        const std::string text = engine::json::Dump(client->ApiRequest("bank_show"));
        engine::HttpRequest request;
        request.url = game_server.BaseUrl() + "api.php?rnd=" + std::to_string(client->next_seq) + "&uid=" + client->uid;
        request.body = engine::Md5Hex(text + server::TEST_SALT) + text;
        // Only the held answer is meant to run into the time-out; the other cases get 20 seconds,
        // so that a slow machine does not change their result.
        request.timeout_ms = c.kind == FaultKind::HoldAnswer ? 300 : 20000;
        const auto response = SendAndWait(http, request);
        EXPECT_EQ(response.kind, c.result) << response.error;
        if (c.status != 0) {
            EXPECT_EQ(response.status, c.status);
        }
        // Frees the held request before the next case; for the other faults nothing is waiting.
        game_server.ReleaseHeld();
    }
}

} // namespace
