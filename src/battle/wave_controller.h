#pragma once

#include "engine/component.h"
#include "engine/reactive_property.h"
#include "engine/subject.h"
#include "static_data/wave.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace static_data {
class Monster;
}

namespace battle {

class MonsterView;
class MonstersPath;
class PlayfieldView;

// The wave clock of one battle: walks the waves in order, spawns each wave's monsters on both paths at once, keeps
// the living monsters of both sides in spawn order, decides the loss and runs the boss waves. A battle has no
// winning end: the last wave stays current until the battle is lost. The playfield calls Tick once per battle step.
class WaveController : public engine::Component {
public:
    // From this many living monsters on, a tutorial battle's wave loop stands still.
    static constexpr std::size_t TUTOR_MAX_LIVING = 97;
    static constexpr double MANY_MONSTERS_INTERVAL = 10.0;
    static constexpr double SECOND_BOSS_REWARD_CHANCE = 0.5;

    // Chooses the wave list (the tutorial copies in a tutorial battle) and starts the first wave.
    void Init(PlayfieldView& playfield);
    // Starts the next wave, if there is one.
    void NextWave();
    // One spawn step: the wave's monster (its boss when it has none) on the player's path, then the partner's.
    void SpawnWaveMonster();
    // Spawns one monster of `data` on `path` as part of the current wave and registers it; none when no view could
    // be made.
    MonsterView* SpawnMonster(MonstersPath& path, const static_data::Monster& data);
    void Tick(float dt);

    const engine::ReadOnlyReactiveProperty<const static_data::Wave*>& CurrentWave() const { return m_current_wave; }
    const engine::ReadOnlyReactiveProperty<int>& CurrentWaveIndex() const { return m_current_wave_index; }
    const engine::ReadOnlyReactiveProperty<float>& TimeLeftToWaveEnd() const { return m_time_left; }
    // The living monsters of both sides in spawn order.
    const std::vector<MonsterView*>& Monsters() const { return m_monsters; }
    std::size_t MonstersCount() const { return m_monsters.size(); }
    // Raised once for every registered monster that dies, after the loop's own handling.
    const engine::Subject<MonsterView*>& OnMonsterDied() const { return m_on_monster_died; }
    // Raised when a monster joins or leaves the living list.
    const engine::Subject<std::size_t>& MonstersCountChanged() const { return m_count_changed; }
    // Raised once for each boss wave cleared, before its rewards, with the fast-clear flag.
    struct BossWaveClear {
        const static_data::Wave* wave = nullptr;
        bool fast = false;
    };
    const engine::Subject<BossWaveClear>& OnBossWaveClearedEvent() const { return m_on_boss_wave_cleared; }
    const std::vector<const static_data::Wave*>& WaveList() const { return m_waves; }
    bool IsInited() const { return m_inited; }
    float WaveTime() const { return m_wave_time; }
    int SpawnedCount() const { return m_spawned_count; }

private:
    void OnMonsterDead(MonsterView& monster);
    void OnMonsterEscaped(MonsterView& monster);
    bool RemoveFromLiving(MonsterView& monster);
    // "p1" for a monster on the player's path, "p2" otherwise.
    const char* SideOf(const MonsterView& monster) const;
    // The log record of a death or an escape.
    void RecordGone(const MonsterView& monster, std::string_view kind) const;
    // Clears the current boss wave once when `gone` (dead or escaped) was its last living boss monster.
    void CheckBossWaveCleared(const MonsterView& gone);
    void OnBossWaveCleared();
    void OnBossOutlivedWave(const static_data::Wave& wave);
    bool AnyLivingBoss() const;

    PlayfieldView* m_playfield = nullptr;
    engine::ReactiveProperty<const static_data::Wave*> m_current_wave{nullptr};
    std::vector<MonsterView*> m_monsters;
    engine::ReactiveProperty<float> m_time_left{0.0f};
    engine::ReactiveProperty<int> m_current_wave_index{-1};
    std::vector<const static_data::Wave*> m_waves;
    std::vector<static_data::Wave> m_tutor_waves;
    int m_spawned_count = 0;
    float m_wave_time = 0.0f;
    float m_spawn_time = 0.0f;
    bool m_inited = false;
    engine::Subject<MonsterView*> m_on_monster_died;
    engine::Subject<std::size_t> m_count_changed;
    engine::Subject<BossWaveClear> m_on_boss_wave_cleared;
    const static_data::Wave* m_last_hurry_up_wave = nullptr;
    // The index of the last boss wave cleared: a wave is cleared once.
    int m_cleared_wave_index = -1;
    std::optional<double> m_last_many_monsters_time;
};

} // namespace battle
