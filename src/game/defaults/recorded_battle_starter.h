#pragma once

#include "game/battle_starter.h"

#include <vector>

namespace game {

// Stands in for the battle until it exists: records the tutorial step it was asked to start and resolves.
class RecordedBattleStarter : public IBattleStarter {
public:
    engine::Promise<void> StartGame(int32_t tutor_step) override {
        m_started.push_back(tutor_step);
        return engine::Promise<void>::Resolved();
    }
    const std::vector<int32_t>& Started() const { return m_started; }

private:
    std::vector<int32_t> m_started;
};

} // namespace game
