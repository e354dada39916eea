/*
 * Drives the client's start-up against GameServer objects on the loopback host: register and log
 * in, fetch the backend settings, download the static tables, ask for the user info, then send an
 * ordinary request. The request context carries the player and the session key from one step to
 * the next, so the order of the steps matters. The fake target records which settings the backend
 * step applied. Further tests bend one condition each: a different salt, a second context for the
 * same player, and servers that redirect.
 */
#include "loopback_fixture.h"
#include "network/backend_server_step.h"
#include "network/operations/bank_refresh_operation.h"
#include "network/server_logic_exception.h"
#include "network/static_data_requests.h"
#include "static_data/file_resources_loader.h"
#include "static_data/game_localization.h"
#include "static_data/static_data.h"
#include "static_data/static_data_file_name.h"
#include "static_data/static_data_parser.h"
#include "static_data/static_data_updater.h"
#include "static_data/version_table.h"

#include <fstream>
#include <sstream>

namespace network::integration {
namespace {

// Returns the raw bytes with no line-ending conversion. A file that can't be opened gives an empty
// string rather than an error, so a wrong path only shows up later, when the text is parsed or
// compared.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Serves as the parser's wait. Because the promise is already resolved, loading ends inside the
// GetStaticData call and its result can be checked without running frames.
engine::Promise<void> Immediately() {
    return engine::Promise<void>::Resolved();
}

class StartUpTest : public LoopbackFixture {
protected:
    // The localization keeps static state that outlives a test object. Resetting it here, which
    // also happens after a failed assertion, keeps one test's texts out of the next.
    void TearDown() override { static_data::GameLocalization::ResetStatics(); }

    network::testing::FakeBackendTarget m_target;
};

TEST_F(StartUpTest, RegisterProfileServerFilesAndInfoEndWithTheServersSessionKey) {
    server::GameServer& game_server = StartServer();
    QueryManager& queries = Connect(game_server);
    // A fatal assertion inside a helper only returns from that helper. The wrapper makes it end
    // the test too, before later steps run without a player.
    ASSERT_NO_FATAL_FAILURE(RegisterAndLogIn());
    EXPECT_FALSE(Uid().empty());

    BackendServerStep step(queries, *m_context, m_target);
    const auto settings = Resolved(step.Run());
    ASSERT_TRUE(settings);
    EXPECT_EQ(queries.Server(), game_server.BaseUrl());
    EXPECT_EQ(m_target.crash_url, game_server.BaseUrl());
    EXPECT_EQ(m_target.push_host, "127.0.0.1");

    // The client holds no data at all, so the server sends every table of its version table.
    static_data::FileResourcesLoader loader(*m_engine.Files(), m_engine.GetResources());
    StaticDataRequests requests(queries);
    static_data::StaticDataUpdater updater(requests, loader.NoGroup());
    const engine::Promise<void> updated = updater.Update();
    ASSERT_TRUE(Settle(updated));
    ASSERT_TRUE(updated.IsResolved()) << updated.GetError().ToString();

    // The expected versions come from the repository's own version table, so the test needs no
    // edit when a table gets a new version.
    const static_data::VersionTable served =
        static_data::VersionTable::FromText(ReadFile(RepositoryData() / "grp_0" / "files_crc.json"));
    for (const std::string& name : static_data::StaticDataFileName::ALL()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(served.Contains(name));
        EXPECT_EQ(loader.NoGroup().GetFromFiles(name), served.Get(name));
    }
    static_data::GameLocalization texts;
    static_data::StaticData data(&texts);
    static_data::StaticDataParser parser(
        static_data::StaticDataFileName::ALL(), loader.NoGroup(), [] { return 0.0; }, Immediately);
    const engine::Promise<void> loaded = data.GetStaticData(parser);
    ASSERT_TRUE(loaded.IsResolved()) << loaded.GetError().ToString();
    // Compared with the number of entries in the raw JSON, so a unit dropped while parsing would
    // show.
    EXPECT_EQ(data.Units().Size(), engine::json::Parse(ReadFile(RepositoryData() / "grp_0" / "units.json")).size());
    EXPECT_FALSE(data.Waves().Empty());
    // ADD_FAILURE doesn't stop the test, so one run lists each parsing issue instead of just the
    // first.
    for (const auto& issue : data.Issues()) {
        ADD_FAILURE() << issue.ToString();
    }

    // The info request reports the versions held after the download, so this copy has to be made
    // once the updater has finished.
    OrderedMap<int64_t> versions;
    const static_data::VersionTable held = loader.NoGroup().GetMaxFilesVersion();
    for (const auto& entry : held.Entries()) {
        versions.Entries.push_back(entry);
    }
    const auto info =
        Resolved(queries.RequestPromise(std::make_shared<UserInfoOperation>(std::move(versions), std::nullopt), false));
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->Fstssk.has_value()) << "the first answer of a session hands out the key";
    // The key must agree in three places: the info answer, the client's context and the server's
    // record for this player.
    EXPECT_EQ(m_context->SessionKey(), info->Fstssk);
    EXPECT_EQ(game_server.SessionKey(Uid()), info->Fstssk);
    ASSERT_TRUE(info->User && info->User->Info);
    EXPECT_FALSE(info->Version.has_value()) << "this server accepts every version";

    const auto shop = Resolved(queries.RequestPromise(std::make_shared<BankRefreshOperation>()));
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->Ssk, info->Fstssk) << "the key is the account's current one";
    EXPECT_EQ(JsonOfBody(SentActions("bank_show").at(0))["ssk"], *info->Fstssk) << "requests carry the key";

    // Listed in sending order, since the index gives the expected number: "server" is 1,
    // "getrawfiles" 2, "info" 3 and "bank_show" 4. Registration and login came earlier, yet
    // "server" is still 1, so they use up no number.
    const std::vector<std::string> numbered = {"server", "getrawfiles", "info", "bank_show"};
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        SCOPED_TRACE(numbered[i]);
        ASSERT_EQ(SentActions(numbered[i]).size(), 1u);
        EXPECT_EQ(JsonOfBody(SentActions(numbered[i])[0])["seq"], i + 1);
    }
    // After the whole sequence nothing may linger: no request lock held, each loader show matched
    // by a hide, and no error window opened.
    EXPECT_EQ(HeldCount(QueryManager::REQUEST_LOCK_KEY), 0);
    EXPECT_EQ(m_loader.shows, m_loader.hides);
    EXPECT_TRUE(m_windows.shown.empty());
}

TEST_F(StartUpTest, WronglySignedRequestIsRefusedAndChangesNothing) {
    server::GameServer& game_server = StartServer();
    ASSERT_NO_FATAL_FAILURE(StartPlayer(game_server));
    // Read after start-up, so that only the two item requests below can account for a change.
    const int64_t money = Money(game_server);

    QueryManagerSettings settings = Settings(game_server.BaseUrl());
    settings.salt = "SomeOtherSalt123";
    // Shares the context with the regular service, so player and session key are the same and the
    // salt alone sets the two apart.
    QueryManager forger(m_engine, *m_context, settings);
    const auto refused = forger.RequestPromise(std::make_shared<TestAddItemOperation>(MONEY1, 1000));
    ASSERT_TRUE(Settle(refused));
    ASSERT_TRUE(refused.IsRejected());
    const auto* failure = ServerLogicException::From(refused.GetError());
    ASSERT_NE(failure, nullptr) << refused.GetError().ToString();
    EXPECT_EQ(failure->Message(), "Wrong signature");
    EXPECT_EQ(failure->Type(), QueryErrorType::GameLogic);
    EXPECT_EQ(Money(game_server), money);

    // Shows that the refusal did not disturb the account or the regular service: the balance rises
    // by exactly 5, with nothing left over from the refused 1000.
    ASSERT_TRUE(Resolved(Queries().RequestPromise(std::make_shared<TestAddItemOperation>(MONEY1, 5))));
    EXPECT_EQ(Money(game_server), money + 5) << "the rightly signed request goes through";
}

TEST_F(StartUpTest, SecondCopysInfoChangesTheKeyTheFirstCopyIsAnswered) {
    server::GameServer& game_server = StartServer();
    ASSERT_NO_FATAL_FAILURE(StartPlayer(game_server));
    const std::optional<int32_t> first_key = m_context->SessionKey();
    ASSERT_TRUE(first_key);

    // The same account started on another device: its own context and request service, numbering from 1.
    BasicRequestContext other(m_engine.GetClock(), m_engine.Device());
    // Only the identity is copied. The session key stays unset, as on a device that has just
    // started.
    other.PlayerValue = m_context->PlayerValue;
    QueryManager second(m_engine, other, Settings(game_server.BaseUrl()));
    const auto other_info = Resolved(
        second.RequestPromise(std::make_shared<UserInfoOperation>(OrderedMap<int64_t>{}, std::nullopt), false));
    ASSERT_TRUE(other_info && other_info->Fstssk);
    EXPECT_NE(other_info->Fstssk, first_key);

    const auto answer = Resolved(Queries().RequestPromise(std::make_shared<BankRefreshOperation>()));
    ASSERT_TRUE(answer);
    ASSERT_TRUE(answer->Ssk.has_value());
    EXPECT_NE(answer->Ssk, first_key) << "the first copy learns that another one took over";
    EXPECT_EQ(answer->Ssk, other_info->Fstssk);
    // The bank answer brings the new key in "ssk", but the context keeps the old one, which is how
    // the first copy can tell the two apart.
    EXPECT_EQ(m_context->SessionKey(), first_key) << "only \"fstssk\" changes the game's own key";
}

TEST_F(StartUpTest, RedirectToASecondServerIsFollowedOnce) {
    server::GameServer& entry = StartServer();
    server::GameServer& backend = StartServer();
    // Has to be set before the step runs, because the step's first request goes to the entry
    // server and its answer names the backend.
    entry.SetServerRedirect(backend.BaseUrl());
    QueryManager& queries = Connect(entry);
    ASSERT_NO_FATAL_FAILURE(RegisterAndLogIn());

    BackendServerStep step(queries, *m_context, m_target);
    const auto settings = Resolved(step.Run());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->server, backend.BaseUrl());
    EXPECT_EQ(queries.Server(), backend.BaseUrl());
    EXPECT_EQ(m_target.crash_url, backend.BaseUrl()) << "the settings are those of the backend";

    const std::vector<engine::HttpRequest> asked = SentActions("server");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].url.rfind(entry.BaseUrl() + "api.php?", 0), 0u) << asked[0].url;
    EXPECT_EQ(asked[1].url.rfind(backend.BaseUrl() + "api.php?", 0), 0u) << asked[1].url;
    EXPECT_EQ(JsonOfBody(asked[1])["seq"], 1) << "the service was reset for the new entry point";
    // The repeated "server" request took number 1 after the reset, so the next one is 2. Without
    // the reset it would be 3.
    EXPECT_EQ(queries.NextSequence(), 2u);
}

// Two servers that point at each other would keep the step going forever, so the cap alone ends
// it.
TEST_F(StartUpTest, RedirectLoopStopsAfterTheCapWithAClearError) {
    server::GameServer& first = StartServer();
    server::GameServer& second = StartServer();
    first.SetServerRedirect(second.BaseUrl());
    second.SetServerRedirect(first.BaseUrl());
    QueryManager& queries = Connect(first);
    ASSERT_NO_FATAL_FAILURE(RegisterAndLogIn());

    BackendServerStep step(queries, *m_context, m_target);
    const auto looped = step.Run();
    ASSERT_TRUE(Settle(looped));
    ASSERT_TRUE(looped.IsRejected());
    const auto* failure = ServerLogicException::From(looped.GetError());
    ASSERT_NE(failure, nullptr) << looped.GetError().ToString();
    EXPECT_EQ(failure->Type(), QueryErrorType::Server);
    EXPECT_NE(failure->Message().find("more than 5 redirects"), std::string::npos) << failure->Message();
    // The first request is not a redirect, hence the extra one: with the 5 redirects named in the
    // message, 6 requests are sent.
    EXPECT_EQ(SentActions("server").size(), static_cast<std::size_t>(BackendServerStep::MAX_REDIRECTS) + 1);
    EXPECT_EQ(m_target.logger_inits, 0) << "no settings of either server were applied";
    EXPECT_EQ(HeldCount(QueryManager::REQUEST_LOCK_KEY), 0);
}

} // namespace
} // namespace network::integration
