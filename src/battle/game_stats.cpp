/*
 * Keeps the statistics of a running battle: the wave id follows the playfield's current wave
 * through a subscription, while damage, kills and the result come in through calls.
 */
#include "battle/game_stats.h"

#include "battle/monster_view.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/wave_controller.h"
#include "static_data/wave.h"

namespace battle {

GameStats::GameStats(PlayfieldView& playfield) : GameStatsBase(&playfield.Player(), &playfield.Bot()) {
    m_coop = playfield.Bot().User();
    m_wave_subscription = playfield.Wave().CurrentWave().Subscribe([this](const static_data::Wave* wave) {
        // A null wave leaves the last id standing.
        if (wave != nullptr) {
            Wave = wave->Id;
        }
    });
}

GameStats::~GameStats() {
    // The callback captures this, so it must be cut off before the record goes.
    m_wave_subscription.Dispose();
}

void GameStats::FinishGame(GameResult result) {
    Result = result;
}

void GameStats::OnMonsterAttack(const DamageData& damage) {
    (damage.IsCurrentPlayer ? Player : Bot).Damage += damage.Damage;
}

void GameStats::OnMonsterDied(const DamageData& damage) {
    if (damage.Monster == nullptr) {
        return;
    }
    if (damage.Monster->IsBoss()) {
        ++BossKilled;
    } else {
        ++MonsterKilled;
    }
}

} // namespace battle
