#pragma once

// What the fuzz targets share: a quiet engine on a folder of its own with a fixed clock, the sample design data, and
// a current player built from them with recording stand-ins for the game around it.

#include "engine/clock.h"
#include "support/source_dir.h"
#include "engine/engine.h"
#include "player/player_context.h"
#include "player/player_fakes.h"
#include "player/player_tables.h"
#include "player/user_data.h"
#include "static_data/static_data.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

// Server seconds of the fixed clock.
inline constexpr std::int64_t NOW = 1700000000;

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::filesystem::path SampleData() {
    return std::filesystem::path(brantholm::SourceDir()) / "data" / "grp_0";
}

// The engine of one fuzz process: no log echo, a fresh file root under the temporary folder (removed at exit), the
// clock standing at NOW.
class QuietEngine {
public:
    explicit QuietEngine(const std::string& name)
        : root(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        engine.Log().SetEcho(false);
        std::filesystem::remove_all(root);
        engine.SetFileRoot(root);
        engine.SetClock(std::make_unique<engine::ManualClock>(NOW * 1000, 0));
    }
    ~QuietEngine() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    QuietEngine(const QuietEngine&) = delete;
    QuietEngine& operator=(const QuietEngine&) = delete;

    std::filesystem::path root;
    engine::Engine engine;
};

// The sample design data, loaded once per process.
inline static_data::StaticData& SampleStaticData() {
    static const std::unique_ptr<static_data::StaticData> data =
        player_test::LoadTables(player_test::ReadDataFolder(SampleData()));
    return *data;
}

// A player context with the game around it faked and its current player initialised: built fresh for each input, so
// that one input's effects never reach the next.
struct CurrentPlayer {
    explicit CurrentPlayer(engine::Engine& engine) : context(engine) {
        context.SetRoot(&root);
        context.SetWindows(&windows);
        context.SetTutorials(&tutorials);
        context.SetMobile(&mobile);
        context.SetStaticData(&SampleStaticData());
        user = std::make_unique<player::UserData>(context);
        context.SetCurrentUser(user.get());
        user->Init();
    }

    player_test::FakeRoot root;
    player_test::FakeWindows windows;
    player_test::FakeTutorials tutorials;
    player_test::FakeMobile mobile;
    player::PlayerContext context;
    std::unique_ptr<player::UserData> user;
};

} // namespace fuzz
