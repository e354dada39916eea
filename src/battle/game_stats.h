#pragma once

#include "battle/damage_data.h"
#include "battle/game_stats_base.h"
#include "engine/disposable.h"

namespace player {
class UserData;
}

namespace battle {

class PlayfieldView;

// The statistics of the running battle: tallies for both sides, the current wave's id, kills and damage.
class GameStats : public GameStatsBase {
public:
    explicit GameStats(PlayfieldView& playfield);
    ~GameStats() override;

    void FinishGame(GameResult result);
    // Adds the hit's full damage to the attacker's side, also the part beyond the remaining hit points.
    void OnMonsterAttack(const DamageData& damage);
    // Counts the hit's monster as a boss kill or a monster kill.
    void OnMonsterDied(const DamageData& damage);

    // The partner of the battle.
    player::UserData* Coop() const { return m_coop; }

private:
    player::UserData* m_coop = nullptr;
    engine::Disposable m_wave_subscription;
};

} // namespace battle
