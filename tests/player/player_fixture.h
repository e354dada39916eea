/*
 * Sets up what a player test needs: an engine with its own file folder and a manual clock, a
 * captured log, small design tables and a player context wired to fakes. A test normally calls
 * MakeCurrent first, and UseRequestService before anything that sends or replies. The context
 * receives plain addresses of objects the fixture owns, so the order of members and of the
 * teardown matters. Helpers then move time, answer requests and list what was sent.
 */
#pragma once

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/fake_http_client.h"
#include "engine/json.h"
#include "foundation/game_time.h"
#include "network/base_api_response.h"
#include "network/basic_request_context.h"
#include "network/query_manager.h"
#include "network/server_user.h"
#include "player/player_context.h"
#include "player/server_data_updater.h"
#include "player/user_data.h"
#include "player_fakes.h"
#include "player_tables.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace player_test {

// Requests carry the current player's registration values, as the root object's context does.
class UserRequestContext : public network::BasicRequestContext {
public:
    // Keeps a reference to the player context, which therefore has to outlive this object.
    UserRequestContext(const engine::Clock& clock, const engine::DeviceInfo& device,
                       const player::PlayerContext& player)
        : BasicRequestContext(clock, device), m_player(player) {}

    // The identity is read at each call, so a uid that changes during start-up is used from the
    // next call on. Without a current user there is no identity.
    std::optional<network::PlayerIdentity> Player() const override {
        const player::UserData* user = m_player.CurrentUser();
        if (user == nullptr) {
            return std::nullopt;
        }
        return user->RegisterData().Identity();
    }
    // Answer times also move the game clock, when there is one.
    void UpdateServerTime(int64_t server_now) override {
        BasicRequestContext::UpdateServerTime(server_now);
        if (game_time != nullptr) {
            game_time->UpdateFromServer(server_now);
        }
    }

    // Not owned and null by default. While it is null, server times reach only the base class.
    foundation::GameTime* game_time = nullptr;

private:
    const player::PlayerContext& m_player;
};

// An engine with a temporary file root, a fixed clock and the log captured; the small design loaded; a player
// context with every collaborator faked except the request service.
class PlayerFixture : public ::testing::Test {
protected:
    // In seconds. The manual clock takes milliseconds, hence the factor of 1000 in the
    // constructor.
    static constexpr int64_t NOW = 1700000000;

    PlayerFixture() {
        static std::atomic<int> counter{0};
        // Time and counter together give every fixture its own folder, even when two are created
        // within one clock step.
        m_root_dir = std::filesystem::temp_directory_path() /
                     ("player_test_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                      "_" + std::to_string(counter++));
        engine.Log().SetEcho(false);
        engine.SetFileRoot(m_root_dir);
        auto clock = std::make_unique<engine::ManualClock>(NOW * 1000, 0);
        // The address is taken before the engine becomes the owner, so that tests can still
        // advance the clock.
        clock_ptr = clock.get();
        engine.SetClock(std::move(clock));
        m_log_token =
            engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
                logs.push_back({message, type});
            });
        context.SetRoot(&root);
        context.SetWindows(&windows);
        context.SetTutorials(&tutorials);
        context.SetMobile(&mobile);
        // A constant offset keeps day boundaries and similar results independent of the machine's
        // time zone.
        context.SetTimeZoneOffset([] { return -180; });
        LoadStatic(SmallTables());
    }
    ~PlayerFixture() override {
        // The player records go first, while the context and the static data they work with still
        // exist. The log handler is removed after them, so messages from their destruction are
        // still captured.
        others.clear();
        current.reset();
        data.reset();
        engine.Log().Unsubscribe(m_log_token);
        std::error_code ec;
        std::filesystem::remove_all(m_root_dir, ec);
    }

    void LoadStatic(const std::map<std::string, std::string>& tables) {
        // Assigning destroys the earlier tables, so pointers a test took from them end here. The
        // context gets the new address right after.
        data = LoadTables(tables);
        context.SetStaticData(data.get());
    }

    // The current player's record, made current and initialised.
    player::UserData& MakeCurrent() {
        current = std::make_unique<player::UserData>(context);
        // Made current before Init, so anything Init looks up through the context already finds
        // this record.
        context.SetCurrentUser(current.get());
        current->Init();
        return *current;
    }
    player::UserData& MakeOther(const std::string& uid) {
        // The list holds pointers, so the returned reference stays valid when more players are
        // added. The current player is not changed.
        others.push_back(std::make_unique<player::UserData>(context, uid));
        others.back()->Init();
        return *others.back();
    }

    // A request service on scripted HTTP, feeding its batch answers to the answer application.
    void UseRequestService() {
        auto client = std::make_unique<engine::FakeHttpClient>();
        // The engine owns the client. This pointer is null until the service is set up, so Reply
        // and the functions that list sent requests need that call first.
        http = client.get();
        engine.SetHttpClient(std::move(client));
        request_context = std::make_unique<UserRequestContext>(engine.GetClock(), engine.Device(), context);
        network::QueryManagerSettings settings;
        settings.salt = "TestSalt0123abcd";
        settings.server = "http://127.0.0.1:8080/";
        settings.rnd_seed = 7;
        queries = std::make_unique<network::QueryManager>(engine, *request_context, settings);
        queries->SetServerDataUpdater(&context.Updater());
        context.SetQueryManager(queries.get());
        context.SetRequestContext(request_context.get());
    }
    // Answers the oldest open request and lets a frame pass.
    void Reply(const std::string& body) {
        // A failed assertion leaves only this helper; the calling test continues.
        ASSERT_TRUE(http->CompleteOldest(engine::FakeHttpClient::Ok(body)));
        engine.RunFrames(1);
    }
    std::vector<engine::json::Json> SentRequests() const {
        std::vector<engine::json::Json> sent;
        for (const auto& entry : http->Requests()) {
            // The JSON begins after the first 32 characters of the body. A body shorter than that
            // makes substr throw.
            sent.push_back(engine::json::Parse(entry.request.body.substr(32)));
        }
        return sent;
    }
    // The action word of every request sent; a batch lists its entries: "requests[settings_set,uname]".
    std::vector<std::string> SentActions() const {
        std::vector<std::string> actions;
        for (const auto& request : SentRequests()) {
            std::string action = request.value("action", "");
            if (action == "requests") {
                action += "[";
                bool first = true;
                for (const auto& entry : request["requests"]) {
                    // The comma goes before each entry but the first. A batch without entries
                    // would come out as "requests[]".
                    action += (first ? "" : ",") + entry.value("action", std::string());
                    first = false;
                }
                action += "]";
            }
            actions.push_back(action);
        }
        return actions;
    }
    int CountSent(const std::string& action) const {
        // Compares whole words, so entries inside a batch are not found by their own name: a
        // batched settings_set counts under "requests[settings_set]" and not under "settings_set".
        const auto actions = SentActions();
        return static_cast<int>(std::count(actions.begin(), actions.end(), action));
    }

    // A server user record applied to the current player.
    void ApplyToCurrent(const std::string& json) {
        const network::ServerUser record = User(json);
        // Needs a current player. The record is local, so the pointer is good only during the
        // call.
        current->Update(&record);
    }
    // One second of the clock and of the frame loop.
    void Second() {
        // The clock moves first, so code run by the tick already sees the new second. The tick is
        // a single frame of a full second, not sixty short ones.
        clock_ptr->AdvanceMs(1000);
        engine.Tick(1.0);
    }
    void Seconds(int count) {
        // Steps second by second, so something that acts once per second gets a turn in each:
        // Seconds(3) makes three ticks instead of one long one.
        for (int i = 0; i < count; ++i) {
            Second();
        }
    }

    static network::ServerUser User(const std::string& json) {
        return engine::json::ReadText<network::ServerUser>(json);
    }
    static network::BaseApiResponse Answer(const std::string& json) {
        return engine::json::ReadText<network::BaseApiResponse>(json);
    }

    int CountLogs(const std::string& part) const {
        // Counts log entries, so a text found twice in one message counts once.
        return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](const auto& entry) {
            return entry.message.find(part) != std::string::npos;
        }));
    }
    bool AnyLogContains(const std::string& part) const { return CountLogs(part) > 0; }

    struct LogEntry {
        std::string message;
        engine::LogType type;
    };

    engine::Engine engine;
    engine::ManualClock* clock_ptr = nullptr;
    std::vector<LogEntry> logs;
    FakeRoot root;
    FakeWindows windows;
    FakeTutorials tutorials;
    FakeMobile mobile;
    // Declared after the engine and the fakes whose addresses it holds, so it is destroyed before
    // them.
    player::PlayerContext context{engine};
    engine::FakeHttpClient* http = nullptr;
    std::unique_ptr<UserRequestContext> request_context;
    // Built on the request context and declared after it, so the manager is destroyed first.
    std::unique_ptr<network::QueryManager> queries;
    std::unique_ptr<static_data::StaticData> data;
    std::unique_ptr<player::UserData> current;
    std::vector<std::unique_ptr<player::UserData>> others;

private:
    std::filesystem::path m_root_dir;
    int m_log_token = 0;
};

} // namespace player_test
