#pragma once

#include "engine/promise.h"

#include <cstdint>

namespace game {

// Starts the battle of a tutorial step (the playfield's StartGame).
class IBattleStarter {
public:
    virtual ~IBattleStarter() = default;
    virtual engine::Promise<void> StartGame(int32_t tutor_step) = 0;
};

} // namespace game
