/*
 * Sends the game logger's text to a loopback server over two channels and compares what arrives
 * with what was logged. The first upload goes through the game's own request service; after Init
 * gives the logger a crash-log address, the second goes through an uploader created for it.
 * Uploads finish only while frames are driven, so each SendLogs is followed by a wait on the
 * server's list.
 */
#include "core/game_logger.h"
#include "core/game_logger_hooks.h"
#include "loopback_fixture.h"

namespace network::integration {
namespace {

class LogUploadRoundTripTest : public LoopbackFixture {
protected:
    core::GameLoggerHooks Hooks() {
        core::GameLoggerHooks hooks;
        hooks.is_game_alive = [] { return true; };
        hooks.crash_logs_allowed = [] { return true; };
        hooks.has_room_for = [](std::string_view) { return true; };
        // Looked up when the logger asks for it, not when the hooks are built: the test creates
        // the logger before StartPlayer, and until then there is no request service to point to.
        hooks.game_uploader = [this]() -> core::ILogUploader* { return &Queries(); };
        hooks.create_uploader = [this](const std::string& server_url) -> std::unique_ptr<core::ILogUploader> {
            return m_network->CreateLogQueryManager(server_url);
        };
        return hooks;
    }

    bool UploadsReach(const server::GameServer& game_server, std::size_t count) {
        return DriveUntil([&] { return game_server.LogUploads().size() >= count; });
    }
};

TEST_F(LogUploadRoundTripTest, LoggerUploadsArriveWholeAndWithoutSecrets) {
    server::GameServer& game_server = StartServer();
    core::GameLogger logger(m_engine, Hooks());
    // Logging starts before the sign-in, so the requests that carry the player's keys are part of
    // the uploaded text.
    logger.StartLogging();
    ASSERT_NO_FATAL_FAILURE(StartPlayer(game_server));
    // Non-ASCII bytes and a very long line, to show that neither is damaged or cut on the way.
    const std::string marker = "[Loopback] line to find: \xD0\xB4\xD0\xB0 " + std::string(5000, 'x');
    core::GameLogger::info(marker);

    ASSERT_TRUE(logger.SendLogs(false, core::LogUploadKind::Common, true));
    // Waiting here fixes the order of arrival that the expected file names below rely on.
    ASSERT_TRUE(UploadsReach(game_server, 1));

    // The server's settings give the logger its own channel, to the crash-log address.
    logger.Init(3, game_server.BaseUrl());
    ASSERT_TRUE(logger.SendLogs(false, core::LogUploadKind::Crash, true));
    ASSERT_TRUE(UploadsReach(game_server, 2));

    const std::vector<server::LogUpload> uploads = game_server.LogUploads();
    const struct { const char* file; } expected[] = {{"gamelog.php"}, {"crash_log.php"}};
    for (std::size_t i = 0; i < uploads.size(); ++i) {
        SCOPED_TRACE(expected[i].file);
        const server::LogUpload& upload = uploads[i];
        EXPECT_EQ(upload.file, expected[i].file);
        EXPECT_EQ(upload.uid, Uid());
        EXPECT_EQ(upload.sn, "mobile");
        EXPECT_EQ(upload.ver, "1.0.0");
        EXPECT_NE(upload.text.find(marker), std::string::npos) << "inflated to the very text logged";
        // Proves that request lines are in the text; without them the checks for missing keys
        // would pass for no reason.
        EXPECT_NE(upload.text.find("[QueryManager] --> Request"), std::string::npos);
        EXPECT_EQ(upload.text.find(m_context->PlayerValue->AuthKey), std::string::npos) << "the auth key is masked";
        EXPECT_EQ(upload.text.find(m_context->PlayerValue->MauthKey), std::string::npos);
        EXPECT_EQ(upload.text.find(server::TEST_SALT), std::string::npos);
    }
    // The server can have the upload before the client has handled the reply, so more frames may
    // be needed.
    EXPECT_TRUE(DriveUntil([&] { return Logged("[QueryManager] SendLog Completed with: OK"); }));
    EXPECT_EQ(Queries().NextSequence(), 2u) << "uploads take no place in the request queue";
    logger.StopLogging();
}

} // namespace
} // namespace network::integration
