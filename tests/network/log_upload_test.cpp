/*
 * Checks how log texts leave the client: gzipped, posted to a script chosen by the log type, and
 * sent beside the request queue rather than through it. The first two tests call SendLog on the
 * fixture's manager and inspect the recorded HTTP requests. The last one wires a GameLogger to a
 * GameNetwork through hooks and follows the switch from the game's service to the logger's own
 * channel.
 */
#include "core/game_logger.h"
#include "core/game_logger_hooks.h"
#include "engine/gzip.h"
#include "network/game_network.h"
#include "network/operations/unit_upgrade_operation.h"
#include "network_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace network::testing {
namespace {

class LogUploadTest : public NetworkFixture {
protected:
    LogUploadTest() : m_manager(MakeManager()) {}

    // The query keys of a URL in order.
    static std::vector<std::string> QueryKeys(const std::string& url) {
        // Each round takes the text between a separator and the next equals sign, then jumps to
        // the following ampersand. For "?uid=u1&sn=mobile" it yields "uid", then "sn", and stops
        // when no ampersand is left. A URL without a question mark gives an empty list.
        std::vector<std::string> keys;
        std::size_t position = url.find('?');
        while (position != std::string::npos) {
            const std::size_t equals = url.find('=', position + 1);
            keys.push_back(url.substr(position + 1, equals - position - 1));
            position = url.find('&', equals);
        }
        return keys;
    }

    std::unique_ptr<QueryManager> m_manager;
};

TEST_F(LogUploadTest, BodyIsTheGzipOfTheTextSentBesideTheQueue) {
    // Mixes line breaks, non-ASCII characters and a long run, so the round trip through gzip
    // covers more than short plain text.
    const std::string text = "line one\nстрока два\n" + std::string(10000, 'z');
    // Left unanswered on purpose: it keeps the queue busy while the two uploads are sent, and it
    // is why the queue size is still 1 at the end.
    m_manager->RequestPromise(std::make_shared<UnitUpgradeOperation>(1)).Done([](const auto&) {});
    m_manager->SendLog(QueryManager::LogType::CRASH, text);
    m_manager->SendLog(QueryManager::LogType::COMMON, "second", "gamelogs");
    ASSERT_EQ(SentCount(), 3u) << "uploads do not wait for the request in flight";

    const engine::HttpRequest& crash = Sent(1);
    EXPECT_EQ(crash.url.rfind(std::string(SERVER) + "crash_log.php?", 0), 0u) << crash.url;
    EXPECT_EQ(crash.content_type, "application/octet-stream");
    const std::optional<std::string> unpacked = engine::GzipDecompress(crash.body);
    ASSERT_TRUE(unpacked.has_value());
    EXPECT_EQ(*unpacked, text);
    EXPECT_EQ(crash.body.substr(0, 2), std::string("\x1f\x8b")) << "a gzip stream";
    // Holds only if zipping the same text twice gives the same bytes.
    EXPECT_EQ(QueryManager::Zip(text), crash.body);

    EXPECT_EQ(Sent(2).url.rfind(std::string(SERVER) + "gamelog.php?", 0), 0u);
    EXPECT_EQ(QueryKeys(crash.url), (std::vector<std::string>{"uid", "sn", "ver", "rnd"}));
    EXPECT_EQ(QueryKeys(Sent(2).url), (std::vector<std::string>{"uid", "sn", "ver", "name", "rnd"}));
    EXPECT_NE(crash.url.find("uid=u1&sn=mobile&ver=1.0.0&rnd="), std::string::npos) << crash.url;
    EXPECT_TRUE(Logged("[QueryManager] Send Log -> " + crash.url));
    EXPECT_TRUE(Logged("[QueryManager] Send Log gamelogs -> " + Sent(2).url));
    // The unit upgrade took number 1, so 2 is next. Had the uploads been counted, it would be 4.
    EXPECT_EQ(m_manager->NextSequence(), 2u) << "uploads take no sequence number";
    EXPECT_EQ(m_manager->QueueSize(), 1u);
}

TEST_F(LogUploadTest, EmptyTextSendsNothingAndFailuresAreOnlyLogged) {
    m_manager->SendLog(QueryManager::LogType::CRASH, "");
    EXPECT_EQ(SentCount(), 0u);

    // Without a player the log is still sent, with an empty "uid" value rather than without the
    // key.
    m_context->PlayerValue.reset();
    m_manager->SendLog(QueryManager::LogType::COMMON, "text");
    ASSERT_EQ(SentCount(), 1u);
    EXPECT_NE(Sent(0).url.find("?uid=&sn="), std::string::npos) << Sent(0).url;
    Fail(engine::HttpResultKind::ConnectionError);
    EXPECT_TRUE(Logged("[QueryManager] SendLog Completed with: Error ConnectionError"));
    // A lost log must not bother the player, so the failure ends in a log line, with no window and
    // no second attempt.
    EXPECT_TRUE(m_windows.shown.empty());
    EXPECT_EQ(SentCount(), 1u) << "no retry";

    m_manager->SendLog(QueryManager::LogType::COMMON, "text");
    Answer("ok");
    EXPECT_TRUE(Logged("[QueryManager] SendLog Completed with: OK"));
}

TEST_F(LogUploadTest, LoggerUploadsThroughTheGameServiceUntilItHasItsOwnChannel) {
    // The hooks below capture this object by reference, so it is declared before the logger and
    // therefore destroyed after it.
    GameNetwork network(m_engine, *m_context, Settings());
    network.Init();
    core::GameLoggerHooks hooks;
    hooks.is_game_alive = [] { return true; };
    hooks.crash_logs_allowed = [] { return true; };
    hooks.game_uploader = [&network]() -> core::ILogUploader* { return network.GetQueryManager(); };
    hooks.create_uploader = [&network](const std::string& server) -> std::unique_ptr<core::ILogUploader> {
        return network.CreateLogQueryManager(server);
    };
    core::GameLogger logger(m_engine, hooks);

    // Sent before Init has given the logger an address, so it goes out through the game's own
    // query manager.
    ASSERT_TRUE(logger.SendLogs(false, core::LogUploadKind::Common, true));
    // From here on uploads go to the server named here, as the second request's URL shows, while
    // the player keys stay the same.
    logger.Init(5, "https://crash.example/");
    ASSERT_TRUE(logger.SendLogs(false, core::LogUploadKind::Crash, true));
    ASSERT_EQ(SentCount(), 2u);
    EXPECT_EQ(Sent(0).url.rfind(std::string(SERVER) + "gamelog.php?uid=u1&sn=mobile&ver=1.0.0&rnd=", 0), 0u)
        << Sent(0).url;
    EXPECT_EQ(Sent(1).url.rfind("https://crash.example/crash_log.php?uid=u1&", 0), 0u) << Sent(1).url;
    const std::optional<std::string> text = engine::GzipDecompress(Sent(1).body);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("Current Log: "), std::string::npos);
}

} // namespace
} // namespace network::testing
