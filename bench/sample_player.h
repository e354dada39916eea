/*
 * Builds a current player over the sample data, so that a benchmark can run views against real
 * tables. The constructor points the engine at a scratch folder, parses the tables into data,
 * links data and players to each other, then creates the user and puts players into the view
 * hooks. Those hooks are shared by the whole process, so one instance should live at a time; the
 * destructor resets them.
 */
#pragma once

#include "engine/engine.h"
#include "support/source_dir.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "static_data/file_resources_loader.h"
#include "static_data/static_data.h"
#include "static_data/static_data_file_name.h"
#include "static_data/static_data_parser.h"
#include "ui_views/views_hooks.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace bench {

// The sample data of the repository loaded into one engine, with a current player the views reach through their
// hooks; a scratch file folder that goes with it. Loaded() is false when the data did not load.
class SamplePlayer {
public:
    explicit SamplePlayer(const std::string& name)
        : m_root(std::filesystem::temp_directory_path() /
                 (name + "_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
        engine.Log().SetEcho(false);
        engine.SetFileRoot(m_root);
        engine.GetResources().AddTextFolder(std::filesystem::path(brantholm::SourceDir()) / "data", "Static/");
        static_data::FileResourcesLoader loader(*engine.Files(), engine.GetResources());
        static_data::StaticDataParser parser(
            static_data::StaticDataFileName::ALL(), loader.NoGroup(), [] { return 0.0; },
            [] { return engine::Promise<void>::Resolved(); });
        // A failed load does not stop the constructor: the user is still created, and callers
        // check Loaded().
        m_loaded = data.GetStaticData(parser).IsResolved();
        players.SetStaticData(&data);
        data.SetPlayerState(&players.PlayerState());
        user = std::make_unique<player::UserData>(players, "1");
        players.SetCurrentUser(user.get());
        user->Init();
        ui_views::Hooks().player = &players;
    }
    // The hooks and the current user are cleared while what they point to still exists. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    ~SamplePlayer() {
        ui_views::Hooks() = ui_views::ViewsHooks{};
        players.SetCurrentUser(nullptr);
        user.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    SamplePlayer(const SamplePlayer&) = delete;
    SamplePlayer& operator=(const SamplePlayer&) = delete;

    bool Loaded() const { return m_loaded; }

    // Declared before players, which is built from it and so must be destroyed first.
    engine::Engine engine;
    static_data::StaticData data;
    player::PlayerContext players{engine};
    std::unique_ptr<player::UserData> user;

private:
    std::filesystem::path m_root;
    bool m_loaded = false;
};

} // namespace bench
