/*
 * Runs a complete game in the test's process against a local server, so a test can start it, step
 * it and look inside. StartServer comes before CreateGame, because Options takes the server's
 * address and push authority from the running server. CreateGame attaches the game to a new object
 * and records its load steps, and RunUntil and RunFrames then move it forward frame by frame. Log
 * lines and steps gather in vectors that the counting methods search. Changes to the settings are
 * made in a temporary copy of the data, before the game starts.
 */
#pragma once

#include "core/game_logger.h"
#include "support/source_dir.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "game/game.h"
#include "game/headless_runner.h"
#include "player/server_action.h"
#include "server/game_server.h"
#include "server/server_options.h"
#include "social/adapters/mobile_adapter.h"
#include "social/social_network.h"
#include "social/web/vk_api.h"
#include "static_data/game_localization.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace game_test {

namespace fs = std::filesystem;

// The start of the manual clocks of the root tests that set one.
constexpr std::int64_t START_MS = std::int64_t{1800000000} * 1000;

// Joins the prefix, the clock's tick count and a counter, so two calls within the same tick still
// get different names. The folder is only named here; the caller creates it.
inline fs::path UniqueTempFolder(const std::string& prefix) {
    static std::atomic<int> counter{0};
    return fs::temp_directory_path() /
           (prefix + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "_" +
            std::to_string(counter++));
}

// The statics the root object keeps for the whole process, back to a fresh process's values.
inline void ResetProcessState() {
    // These values outlive any game object, so without this reset a test would start with what the
    // one before it left behind.
    game::Game::SetSessionKey(std::nullopt);
    game::Game::SetShowConsent(true);
    game::Game::SetAlive(false);
    game::Game::ResetQuitRequest();
    static_data::GameLocalization::ResetStatics();
    static_data::GameLocalization::DEBUG_LOCALE_KEY().reset();
    core::GameLogger::SetCrashlogDelay(core::GameLogger::CRASHLOG_DELAY_DEFAULT);
    core::GameLogger::SetMaxLogs(core::GameLogger::MAX_LOGS_DEFAULT);
    social::SocialNetwork::SetNetwork(social::SocialNetwork::AND_RU);
    social::MobileAdapter::IS_LOGGED().SetValue(false);
    social::VkApi::SetCurrentToken({});
}

// A temporary copy of the repository's game data (so a test may change a table), the stand-in server on a
// loopback port serving it, and an engine whose persistent folder is fresh, with its log captured.
class GameFixture : public ::testing::Test {
protected:
    // The default limit of frames for each wait, so that a game that hangs fails its test instead
    // of blocking the run.
    static constexpr long long MAX_FRAMES = 6000;

    GameFixture() {
        // Reset here as well as in the destructor, so the fixture does not depend on what ran
        // earlier in the process.
        ResetProcessState();
        m_root = UniqueTempFolder("game_test_");
        data_dir = m_root / "data";
        fs::create_directories(data_dir);
        fs::copy(fs::path(brantholm::SourceDir()) / "data" / "grp_0", data_dir / "grp_0", fs::copy_options::recursive);
        persistent = m_root / "player";
        // Setting the environment variable to any value, even an empty one, prints the game's log
        // while the tests run.
        engine.Log().SetEcho(std::getenv("GAME_TEST_ECHO") != nullptr);
        // The callback writes to this fixture's logs, which is why the destructor unsubscribes it
        // before the members go.
        m_log_token = engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType t) {
            logs.push_back({message, t});
        });
    }

    ~GameFixture() override {
        // The game goes first, while the server and the log subscription still exist, so its
        // shutdown can use the one and is captured by the other.
        DestroyGame();
        engine.Log().Unsubscribe(m_log_token);
        if (server) {
            // Answers still held back are released before the server is stopped.
            server->ReleaseHeld();
            server->Stop();
        }
        ResetProcessState();
        // With an error code, a folder that cannot be removed is ignored instead of throwing out
        // of a destructor.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    // Replaces a text of the settings table in the data copy (before the game starts), for values SetSetting cannot
    // reach (objects).
    void ReplaceInSettings(const std::string& from, const std::string& to) {
        const fs::path path = data_dir / "grp_0" / "sett.json";
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::string json = text.str();
        // Only the first match is replaced, so the text should be long enough to be unique in the
        // table.
        const size_t at = json.find(from);
        // A failed ASSERT leaves this method with the file untouched, but the calling test goes on
        // and is reported as failed.
        ASSERT_NE(at, std::string::npos) << "no " << from << " in sett.json";
        json.replace(at, from.size(), to);
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // the method returns.
        std::ofstream(path) << json;
    }
    // Changes one key of the settings table in the data copy (before the game starts).
    void SetSetting(const std::string& key, const std::string& value) {
        const fs::path path = data_dir / "grp_0" / "sett.json";
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        const std::string replaced =
            std::regex_replace(text.str(), std::regex("\"" + key + "\":[^,\n}]*"), "\"" + key + "\":" + value);
        // Also fails when the key already has this value, since the text then stays the same.
        ASSERT_NE(replaced, text.str()) << "no key " << key << " in sett.json";
        std::ofstream(path) << replaced;
    }

    void StartServer(server::ServerOptions options = {}) {
        // Any data folder in the given options is overwritten, so the server always serves this
        // test's copy.
        options.data_dir = data_dir.string();
        server = std::make_unique<server::GameServer>(std::move(options));
        ASSERT_TRUE(server->Start()) << server->Error();
    }

    // The engine's files and built-in data; call once before the first game.
    void PrepareEngine() {
        // Later games in the same test reuse the engine's folders, so the resource folder is added
        // just once.
        if (m_prepared) {
            return;
        }
        m_prepared = true;
        // The persistent folder stays when a game is destroyed, so a second CreateGame in one test
        // acts as a restart on the same player files.
        engine.SetFileRoot(persistent);
        engine.GetResources().AddTextFolder(data_dir, "Static/");
    }

    game::GameOptions Options() const {
        game::GameOptions options;
        // Without a server the game gets a fixed loopback address, for tests of a start-up that
        // finds nobody to talk to.
        options.server = server ? server->BaseUrl() : std::string("http://127.0.0.1:1/");
        options.queries.salt = server::TEST_SALT;
        // A fixed seed makes the request service's random choices repeat from run to run.
        options.queries.rnd_seed = 7;
        if (server) {
            options.push.ca_pem = server->PushAuthorityPem();
        }
        return options;
    }

    game::Game& CreateGame(game::GameServices services = {}, std::optional<game::GameOptions> options = {}) {
        PrepareEngine();
        // Ends any earlier game and resets the process-wide values even if there was none, so a
        // test that changes such a value must do it after CreateGame.
        DestroyGame();
        m_steps.Dispose();
        steps.clear();
        m_game_object = engine::Handle<engine::GameObject>(&engine.CreateObject("Game"));
        // Options given by the test are used whole; they are not merged with those of Options.
        game = &m_game_object->AddComponent<game::Game>(options ? std::move(*options) : Options(), std::move(services));
        m_steps = game->LoadSteps().Subscribe([this](const game::LoadStep& step) {
            // Recorded before the test's handler runs, so the handler already finds the step in
            // the list.
            steps.push_back(step);
            if (on_step) {
                on_step(step);
            }
        });
        return *game;
    }

    void DestroyGame() {
        // Unsubscribed first, so nothing the dying game does can add a step. Calling this again,
        // or without a game, is harmless.
        m_steps.Dispose();
        if (engine::GameObject* object = m_game_object.Get()) {
            engine.Destroy(*object);
            // A tick of zero length lets the engine carry out the destruction without moving the
            // game's time on.
            engine.Tick(0.0);
        }
        m_game_object.Reset();
        game = nullptr;
        ResetProcessState();
    }

    bool RunUntil(const std::function<bool()>& done, long long max_frames = MAX_FRAMES) {
        return runner.RunUntil(done, max_frames);
    }
    // Sends an operation through the game's request service, applies its answer, and waits for it; true when it
    // was answered without an error.
    bool Send(std::shared_ptr<network::IOperation> operation) {
        bool settled = false;
        bool ok = false;
        // Goes through the same path as the game's own requests, so the user data is already
        // updated when Send returns true.
        player::RequestAndApply(game->PlayerContext(), std::move(operation))
            .Done(
                [&](const player::Answer&) {
                    settled = true;
                    ok = true;
                },
                [&](const engine::Error&) { settled = true; });
        // An operation that gets no answer within 600 frames gives false, just as an error does.
        RunUntil([&] { return settled; }, 600);
        return ok;
    }
    bool RunUntilState(game::LoadState state, long long max_frames = MAX_FRAMES) {
        return RunUntil([this, state] { return game->State() == state; }, max_frames);
    }
    // Until the start-up has ended one way or the other.
    game::LoadState RunToOutcome(long long max_frames = MAX_FRAMES) {
        RunUntil(
            [this] {
                // Both end states stop the wait, so a failed start-up is reported at once and not
                // after the full number of frames.
                return game->State() == game::LoadState::FirstScreen || game->State() == game::LoadState::Failed;
            },
            max_frames);
        // Still the loading state if the frames ran out, so callers compare the result with the
        // state they expect.
        return game->State();
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            runner.Step();
        }
    }

    int CountLogs(const std::string& part) const {
        // Counts log entries of every type that contain the text; an entry that contains it twice
        // counts once.
        return static_cast<int>(std::count_if(
            logs.begin(), logs.end(), [&](const auto& entry) { return entry.text.find(part) != std::string::npos; }));
    }
    std::vector<int> StepProgress() const {
        std::vector<int> values;
        for (const auto& step : steps) {
            values.push_back(step.progress);
        }
        return values;
    }
    int CountSteps(const std::string& name) const {
        // The name must match in full, and only steps since the last CreateGame are counted.
        return static_cast<int>(
            std::count_if(steps.begin(), steps.end(), [&](const game::LoadStep& step) { return step.name == name; }));
    }

    struct LogEntry {
        std::string text;
        engine::LogType type;
    };

    // Declared before the runner, which is built from it, and therefore destroyed after it.
    engine::Engine engine;
    game::HeadlessRunner runner{engine, 2};
    std::unique_ptr<server::GameServer> server;
    fs::path data_dir;
    fs::path persistent;
    // Owned by the engine's object and null between games, so a pointer to it must not be kept
    // across DestroyGame or CreateGame.
    game::Game* game = nullptr;
    std::vector<LogEntry> logs;
    std::vector<game::LoadStep> steps;
    // Kept when a game is created or destroyed, so a handler set once serves every later game in
    // the test.
    std::function<void(const game::LoadStep&)> on_step;

private:
    fs::path m_root;
    int m_log_token = 0;
    bool m_prepared = false;
    // A handle and not a pointer, so DestroyGame can tell whether the object still exists before
    // destroying it.
    engine::Handle<engine::GameObject> m_game_object;
    engine::Disposable m_steps;
};

} // namespace game_test
