#pragma once

#include "engine/promise.h"
#include "static_data/item_count.h"
#include "static_data/wave.h"

#include <memory>
#include <vector>

namespace player {
class UserData;
}

namespace battle {

class GameStatsBase;
class LevelEndAnswer;

// The windows a battle opens, through the window service. Ribbons open on top of other windows without closing
// them and close themselves after their delay. A window that cannot open (a creation lock, no template) settles its
// promise at once, so no battle step waits for a window that never comes.
class IBattleWindows {
public:
    virtual ~IBattleWindows() = default;

    // The partner search; resolves when a partner was found, rejects without an error when the player cancels.
    virtual engine::Promise<void> LookingForCoop() = 0;
    virtual void CloseLookingForCoop() = 0;
    // The co-op introduction; resolves when it has closed.
    virtual engine::Promise<void> CoopIntro(player::UserData* coop) = 0;
    virtual void RibbonNewWave(const static_data::Wave& wave) = 0;
    virtual void RibbonBossWave(const static_data::Wave& wave) = 0;
    virtual void RibbonHurryUp() = 0;
    virtual void RibbonManyMonsters() = 0;
    // Both resolve when the ribbon has closed.
    virtual engine::Promise<void> RibbonGameOverByBoss(const static_data::Wave& wave) = 0;
    virtual engine::Promise<void> RibbonBossClear(const static_data::Wave& wave, bool was_fast_clear) = 0;
    // The boss reward choice among the cleared wave's bonus list; holds a pause tag on the battle while open.
    virtual void BossReward(const std::vector<static_data::Wave::BonusType>& bonuses, bool advert) = 0;
    // The level end; resolves when it has closed. A doubled reward applies the level-end answer (at most once) before
    // it asks for its own.
    virtual engine::Promise<void> LevelEnd(const GameStatsBase& stats, const std::vector<static_data::ItemCount>& drop,
                                           const std::shared_ptr<LevelEndAnswer>& answer) = 0;
    // Closes every window; resolves when all are closed.
    virtual engine::Promise<void> CloseAllScreens() = 0;
    // Resolves as soon as no window is open (at once when none is).
    virtual engine::Promise<void> WhenAllClosed() = 0;
    // A window is on screen now (the window service's current screen is not empty).
    virtual bool IsAnyWindowOnScreen() const = 0;
};

} // namespace battle
