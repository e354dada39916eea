#pragma once

#include "core/locker.h"
#include "support/source_dir.h"
#include "engine/curl_http_client.h"
#include "engine/engine.h"
#include "engine/error.h"
#include "engine/json.h"
#include "engine/promise.h"
#include "network/base_api_response.h"
#include "network/basic_request_context.h"
#include "network/game_network.h"
#include "network/network_fakes.h"
#include "network/operations/get_profile_operation.h"
#include "network/operations/register_operation.h"
#include "network/operations/test_add_item_operation.h"
#include "network/operations/user_info_operation.h"
#include "network/query_manager.h"
#include "recording_http_client.h"
#include "server/game_server.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace network::integration {

using engine::json::Json;

// The repository's own game data, served by the stand-in.
inline std::filesystem::path RepositoryData() {
    return std::filesystem::path(brantholm::SourceDir()) / "data";
}

// The JSON text of a signed request body.
inline Json JsonOfBody(const engine::HttpRequest& request) {
    return engine::json::Parse(request.body.substr(32));
}

// A real request service over libcurl talking to stand-in servers on loopback ports, with the windows, the loader
// and the answer application faked. Promises are settled by driving the engine's frames, each after a bounded
// wait for network activity; every wait has a frame cap, so a lost answer fails the test instead of hanging it.
class LoopbackFixture : public ::testing::Test {
protected:
    // A frame waits at most this long for the network.
    static constexpr int POLL_MS = 10;
    // Frames before a wait gives up: far beyond any answer on loopback, far below the test time-out.
    static constexpr int MAX_FRAMES = 2000;
    static constexpr int32_t MONEY1 = 1;

    LoopbackFixture() {
        static std::atomic<int> counter{0};
        m_root = std::filesystem::temp_directory_path() /
                 ("brantholm_loopback_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                  "_" + std::to_string(counter++));
        m_engine.Log().SetEcho(false);
        m_engine.SetFileRoot(m_root);
        auto http = std::make_unique<RecordingHttpClient>(std::make_unique<engine::CurlHttpClient>());
        m_http = http.get();
        m_engine.SetHttpClient(std::move(http));
        m_log_token =
            m_engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
                m_logs.push_back({message, type});
            });
        engine::GameObject& overlay = m_engine.CreateObject("Locker");
        overlay.SetActive(false);
        m_locker = &overlay.AddComponent<core::Locker>();
        m_context = std::make_unique<BasicRequestContext>(m_engine.GetClock(), m_engine.Device());
        m_context->SocialNetworkCode = "mobile";
        m_context->Version = "1.0.0";
    }

    ~LoopbackFixture() override {
        m_network.reset();
        // Closing the client's kept-alive connections first lets the servers stop without waiting them out.
        m_engine.SetHttpClient(nullptr);
        m_servers.clear();
        m_engine.Log().Unsubscribe(m_log_token);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // A stand-in on a free loopback port over the repository's data.
    server::GameServer& StartServer(server::ServerOptions options = {}) {
        if (options.data_dir.empty()) {
            options.data_dir = RepositoryData().string();
        }
        auto game_server = std::make_unique<server::GameServer>(std::move(options));
        EXPECT_TRUE(game_server->Start()) << game_server->Error();
        m_servers.push_back(std::move(game_server));
        return *m_servers.back();
    }

    QueryManagerSettings Settings(const std::string& server_url) const {
        QueryManagerSettings settings;
        settings.salt = server::TEST_SALT;
        settings.server = server_url;
        return settings;
    }

    // The game's network service and request service, pointed at the server, with every collaborator in place.
    QueryManager& Connect(const server::GameServer& game_server) {
        m_network = std::make_unique<GameNetwork>(m_engine, *m_context, Settings(game_server.BaseUrl()));
        m_network->Init();
        QueryManager& queries = *m_network->GetQueryManager();
        queries.SetLocker(m_locker);
        queries.SetLoader(&m_loader);
        queries.SetErrorWindows(&m_windows);
        queries.SetServerDataUpdater(&m_updater);
        return queries;
    }
    QueryManager& Queries() { return *m_network->GetQueryManager(); }

    // Runs frames until done() holds; false when the frame cap came first.
    bool DriveUntil(const std::function<bool()>& done, int max_frames = MAX_FRAMES) {
        for (int frame = 0; frame < max_frames; ++frame) {
            if (done()) {
                return true;
            }
            m_engine.Http().Pump(POLL_MS);
            m_engine.RunFrames(1);
        }
        return done();
    }

    // Drives frames until the promise settles; a rejection counts as seen. False when it is still pending.
    template <class T> bool Settle(const engine::Promise<T>& promise, int max_frames = MAX_FRAMES) {
        promise.Catch([](const engine::Error&) {});
        return DriveUntil([&] { return !promise.IsPending(); }, max_frames);
    }

    // Settles the promise and expects it resolved; its value, or null.
    template <class T> T Resolved(const engine::Promise<T>& promise) {
        if (!Settle(promise)) {
            ADD_FAILURE() << "the promise never settled";
            return T{};
        }
        if (!promise.IsResolved()) {
            ADD_FAILURE() << "rejected: " << promise.GetError().ToString();
            return T{};
        }
        return promise.Value();
    }

    // reg_guest -> get_profile, as the start-up does; the context then carries the whole identity.
    void RegisterAndLogIn() {
        QueryManager& queries = Queries();
        const auto registered =
            Resolved(queries.RequestPromise(std::make_shared<RegisterOperation>("mobile", std::nullopt)));
        ASSERT_TRUE(registered && registered->muid && registered->mauth_key);
        m_context->PlayerValue = PlayerIdentity{"", "", *registered->muid, *registered->mauth_key};
        const auto profile = Resolved(queries.RequestPromise(
            std::make_shared<GetProfileOperation>("mobile", *registered->muid, *registered->mauth_key)));
        ASSERT_TRUE(profile && profile->uid && profile->auth_key);
        m_context->PlayerValue->Uid = *profile->uid;
        m_context->PlayerValue->AuthKey = *profile->auth_key;
    }

    std::shared_ptr<const BaseApiResponse> Info() {
        return Resolved(
            Queries().RequestPromise(std::make_shared<UserInfoOperation>(OrderedMap<int64_t>{}, std::nullopt), false));
    }

    // Registers, logs in and fetches the state; the player may use the test actions.
    void StartPlayer(server::GameServer& game_server) {
        Connect(game_server);
        ASSERT_NO_FATAL_FAILURE(RegisterAndLogIn());
        ASSERT_TRUE(Info());
        ASSERT_TRUE(game_server.SetTester(Uid(), true));
    }

    const std::string& Uid() const { return m_context->PlayerValue->Uid; }

    int64_t Money(server::GameServer& game_server) {
        const std::optional<Json> state = game_server.PlayerState(Uid());
        if (!state) {
            ADD_FAILURE() << "no player " << Uid();
            return -1;
        }
        return (*state)["items"].value(std::to_string(MONEY1), int64_t{0});
    }

    // The requests sent so far whose JSON names this action.
    std::vector<engine::HttpRequest> SentActions(const std::string& action) const {
        std::vector<engine::HttpRequest> found;
        for (const engine::HttpRequest& request : m_http->Sent()) {
            if (request.body.size() <= 32) {
                continue;
            }
            const std::optional<Json> json = engine::json::TryParse(request.body.substr(32));
            if (json && json->is_object() && json->value("action", std::string()) == action) {
                found.push_back(request);
            }
        }
        return found;
    }

    bool Logged(const std::string& text) const {
        for (const auto& entry : m_logs) {
            if (entry.message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    long HeldCount(const std::string& key) const {
        const std::vector<std::string> keys = m_locker->GetAllLocks();
        return std::count(keys.begin(), keys.end(), key);
    }

    struct LogEntry {
        std::string message;
        engine::LogType type;
    };

    std::filesystem::path m_root;
    engine::Engine m_engine;
    RecordingHttpClient* m_http = nullptr;
    int m_log_token = 0;
    std::vector<LogEntry> m_logs;
    core::Locker* m_locker = nullptr;
    std::unique_ptr<BasicRequestContext> m_context;
    network::testing::FakeLoader m_loader;
    network::testing::FakeErrorWindows m_windows;
    network::testing::FakeDataUpdater m_updater;
    std::vector<std::unique_ptr<server::GameServer>> m_servers;
    std::unique_ptr<GameNetwork> m_network;
};

} // namespace network::integration
