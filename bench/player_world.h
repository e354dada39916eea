#pragma once

#include "engine/engine.h"
#include "network/base_api_response.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "static_data/static_data.h"

#include <filesystem>
#include <memory>
#include <string>

// One engine, a design of about 300 items, 200 units, 100 artifacts and 150 shop packs, and the current player's
// record, shared by every benchmark of the run.
struct World {
    World();
    ~World();

    engine::Engine engine;
    std::filesystem::path root;
    player::PlayerContext context{engine};
    std::unique_ptr<static_data::StaticData> data;
    std::unique_ptr<player::UserData> user;
};

World& TheWorld();

network::BaseApiResponse ParseAnswer(const std::string& text);
