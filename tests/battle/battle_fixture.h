#pragma once

#include "battle/abilities_controller.h"
#include "support/source_dir.h"
#include "battle/battle_context.h"
#include "battle/battle_event_log.h"
#include "battle/battle_server.h"
#include "battle/battle_templates.h"
#include "battle/monster_view.h"
#include "battle/player_component.h"
#include "battle/playfield_holder.h"
#include "battle/playfield_pool_manager.h"
#include "battle/playfield_view.h"
#include "battle/stand_in_battle_windows.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "battle/wave_controller.h"
#include "core/locker.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/random.h"
#include "network/base_api_response.h"
#include "network/server_user.h"
#include "player/player_context.h"
#include "player/player_fakes.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/file_resources_loader.h"
#include "static_data/items.h"
#include "static_data/static_data.h"
#include "static_data/static_data_file_name.h"
#include "static_data/static_data_parser.h"
#include "ui/windows_controller.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace battle_test {

// The level start and end without a server: answers at once (or when released), counting the requests.
class FakeBattleServer : public battle::IBattleServer {
public:
    // The promise is already resolved when it is returned, so a battle need not wait for frames to
    // get its answer. The partner is read from coop_json at the time of the call; with an empty
    // text coop keeps its default.
    engine::Promise<std::shared_ptr<const network::LevelStartResponse>> LevelStart() override {
        ++starts;
        auto answer = std::make_shared<network::LevelStartResponse>();
        if (!coop_json.empty()) {
            answer->coop = engine::json::ReadText<network::ServerUser>(coop_json);
        }
        return engine::Promise<std::shared_ptr<const network::LevelStartResponse>>::Resolved(answer);
    }
    // Keeps the stats of each request in order, so the size of ends is the number of level ends
    // and front() is the first one sent.
    engine::Promise<std::shared_ptr<const network::BaseApiResponse>> LevelEnd(engine::json::Json stats) override {
        ends.push_back(std::move(stats));
        return engine::Promise<std::shared_ptr<const network::BaseApiResponse>>::Resolved(
            std::make_shared<network::BaseApiResponse>());
    }
    int starts = 0;
    std::vector<engine::json::Json> ends;
    // Must be set before the battle asks for its level start; a later change affects the next
    // request only.
    std::string coop_json;
};

// A modifier store whose values the test sets.
class TestAbilities : public battle::AbilitiesController {
public:
    using AbilitiesController::AbilitiesController;
};

// An engine with the sample data loaded by the static-data loader (some tables replaceable), the battle templates,
// the window service with the battle's stand-in windows, the local player and a battle context.
class BattleFixture : public ::testing::Test {
protected:
    explicit BattleFixture(std::map<std::string, std::string> overrides = {}, uint64_t seed = 7) : random(seed) {
        static std::atomic<int> counter{0};
        // Clock ticks keep separate test processes apart, and the counter keeps apart two fixtures
        // created within one tick in the same process. Each fixture therefore starts on its own
        // file root.
        m_root = std::filesystem::temp_directory_path() /
                 ("battle_test_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "_" +
                  std::to_string(counter++));
        engine.Log().SetEcho(false);
        engine.SetFileRoot(m_root);
        // A fixed start time keeps results independent of the day and hour of the run.
        engine.SetClock(std::make_unique<engine::ManualClock>(1700000000000LL, 0));
        // Subscribed before the data is loaded, so errors from loading are collected as well. The
        // handler writes into members through this, which is why the fixture must not be copied or
        // moved.
        engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            logs.push_back(message);
            // A fresh install has no downloaded version table yet.
            if (type == engine::LogType::Error && message.find("files_crc.json") == std::string::npos) {
                errors.push_back(message);
            }
        });
        engine.GetResources().AddTextFolder(std::filesystem::path(brantholm::SourceDir()) / "data", "Static/");
        // Registered under the same resource names as the folder's tables, and before the parser
        // runs; a text registered after the load would not reach the parsed data.
        for (const auto& [name, text] : overrides) {
            engine.GetResources().RegisterText("Static/grp_0/" + name, text);
        }
        m_loader = std::make_unique<static_data::FileResourcesLoader>(*engine.Files(), engine.GetResources());
        data = std::make_unique<static_data::StaticData>();
        // Neither callback waits for anything, so the load is expected to be finished when
        // GetStaticData returns. The check below turns a load that is still pending or has failed
        // into a test failure.
        static_data::StaticDataParser parser(
            static_data::StaticDataFileName::ALL(), m_loader->NoGroup(), [] { return 0.0; },
            [] { return engine::Promise<void>::Resolved(); });
        auto loaded = data->GetStaticData(parser);
        EXPECT_TRUE(loaded.IsResolved()) << loaded.GetError().ToString();
        // The player context receives its services and data before a UserData is created on it,
        // and the user is made current before Init(), so that code run by Init() finds both.
        players.SetRoot(&root);
        players.SetWindows(&player_windows);
        players.SetTutorials(&tutorials);
        players.SetMobile(&mobile);
        players.SetStaticData(data.get());
        user = std::make_unique<player::UserData>(players);
        players.SetCurrentUser(user.get());
        user->Init();

        battle::RegisterBattleTemplates(engine, battle::BattlePrefabPaths{}, *data);
        StandInBattleWindows::Register(engine);
        locker = &engine.CreateObject("Locker").AddComponent<core::Locker>();
        ui::WindowsServices services;
        services.locker = locker;
        controller = &engine.CreateObject("WindowsController").AddComponent<ui::WindowsController>(services);
        windows = std::make_unique<StandInBattleWindows>(*controller, random, &holder);
    }
    // Takes the battle down before what it points to. The holder is emptied first, then the scene
    // is unloaded and one frame runs while the user and the static data still exist; only then are
    // those released.
    ~BattleFixture() override {
        holder.Set(nullptr);
        engine.UnloadScene();
        engine.RunFrames(1);
        user.reset();
        data.reset();
        std::error_code ec;
        // The overload with an error code does not throw, so a file that cannot be deleted does
        // not end the test program from a destructor.
        std::filesystem::remove_all(m_root, ec);
    }

    // The context holds plain pointers into this fixture, so a battle made from it must not
    // outlive the fixture. Without windows the pointer is null, which lets the battle run at once.
    battle::BattleContext Context(bool with_windows = true) {
        battle::BattleContext context(engine, *data, *data->Settings());
        context.random = &random;
        context.players = &players;
        context.user = user.get();
        context.server = &server;
        context.windows = with_windows ? windows.get() : nullptr;
        context.holder = &holder;
        context.event_log = &log;
        context.prefabs = prefabs;
        // Runs when the battle asks for its modifier store. The battle receives the ownership, and
        // the fixture keeps a bare pointer so that a test can change values later.
        // configure_abilities runs before the store is handed over, so its values are in place
        // from the first step; it has to be set before StartBattle().
        context.hooks.make_abilities = [this](battle::PlayfieldView&) {
            auto store = std::make_unique<TestAbilities>(*data->Settings());
            abilities = store.get();
            if (configure_abilities) {
                configure_abilities(*store);
            }
            return store;
        };
        return context;
    }

    // A normal battle against a default partner, published in the holder; running at once without windows.
    battle::PlayfieldView& StartBattle(bool with_windows = false) {
        engine::GameObject* object = engine.Instantiate(battle::BattlePrefabPaths{}.playfield);
        playfield = object->GetComponent<battle::PlayfieldView>();
        auto partner = std::make_unique<player::UserData>(players, "42");
        partner->Init();
        // The reference is taken before the pointer is moved. The move hands over ownership but
        // leaves the object where it is, so coop stays valid for Init() as long as the playfield
        // keeps its partner.
        player::UserData& coop = *partner;
        playfield->AdoptPartner(std::move(partner));
        playfield->Init(Context(with_windows), coop);
        holder.Set(playfield);
        return *playfield;
    }

    // Battle steps of 1/60 s, driven directly (no engine frame).
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            playfield->Step(1.0f / 60.0f);
        }
    }
    void Frames(int count) { engine.RunFrames(count); }
    int64_t Coins(player::UserData& owner) const { return owner.Items()->Get(data->Items().WaveCoin()); }
    // Counts lines, not occurrences, and matches any part of a line. Spaces around a word, as in "
    // spawn ", keep it from matching inside a longer name.
    int CountLines(const std::string& part) const {
        int n = 0;
        for (const auto& line : log.Lines()) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    int CountOpened(const std::string& part) const {
        int n = 0;
        for (const auto& name : windows->Opened()) {
            n += name.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    // Declared first among the members, so it is destroyed last, after the user, the windows and
    // the player context that refer to it.
    engine::Engine engine;
    engine::Random random;
    std::vector<std::string> logs;
    std::vector<std::string> errors;
    player_test::FakeRoot root;
    player_test::FakeWindows player_windows;
    player_test::FakeTutorials tutorials;
    player_test::FakeMobile mobile;
    player::PlayerContext players{engine};
    std::unique_ptr<static_data::StaticData> data;
    std::unique_ptr<player::UserData> user;
    FakeBattleServer server;
    battle::PlayfieldHolder holder;
    battle::BattleEventLog log;
    // The battle's template paths; the defaults of BattlePrefabPaths when null.
    const core::BasePrefabs* prefabs = nullptr;
    core::Locker* locker = nullptr;
    ui::WindowsController* controller = nullptr;
    std::unique_ptr<StandInBattleWindows> windows;
    // Null until a battle has made its store, then the store of the latest battle; it is valid
    // only while that battle keeps it.
    TestAbilities* abilities = nullptr;
    std::function<void(TestAbilities&)> configure_abilities;
    battle::PlayfieldView* playfield = nullptr;

private:
    std::filesystem::path m_root;
    std::unique_ptr<static_data::FileResourcesLoader> m_loader;
};

} // namespace battle_test
