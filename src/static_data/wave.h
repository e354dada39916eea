#pragma once

#include "engine/json_fields.h"
#include "static_data/item_count.h"
#include "static_data/static_collection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace static_data {

class Monster;
class UnitType;

// One wave of a battle (record of "waves"); waves play in file order.
class Wave : public StaticCollectionItem {
public:
    // A choice of the boss reward.
    struct BonusType {
        std::int32_t UnitTypeId = 0;
        bool Random = false;

        const UnitType* GetType(const StaticData& static_data) const;

        static const engine::json::Fields<BonusType>& JsonFields();
    };

    std::int32_t Level = 0;
    std::int32_t MonsterId = 0;
    std::int32_t BossId = 0;
    float Defence = 0.0f;
    std::int32_t SpawnCount = 0;
    float SpawnInterval = 0.0f;
    float NextDelay = 0.0f;
    std::int32_t StartGivePoint = 0;
    std::vector<ItemCount> DropOnDeath;
    bool ArtifactWheel = false;
    std::vector<BonusType> BonusUnits;
    std::optional<ItemCount> RoadReward;

    void Bind(const StaticData& static_data);

    // The number shown to the player: max(1, Id - 1).
    std::int32_t Number() const { return Id - 1 > 1 ? Id - 1 : 1; }
    const Monster* GetMonster() const;
    // Null without a message for boss id 0.
    const Monster* GetBoss() const;
    // The template path of the monster (of the boss when the wave has none); empty when neither resolves.
    std::string MonsterTemplatePath() const;
    // Same values and a fresh drop list; no boss reward choices, no road reward, no caches.
    Wave Clone() const;

    static const engine::json::Fields<Wave>& JsonFields();

private:
    mutable const Monster* m_monster = nullptr;
    mutable const Monster* m_boss = nullptr;
};

class Waves : public StaticCollection<Wave> {
public:
    static constexpr float TUTOR_NEXT_DELAY = 13.0f;

    Waves() : StaticCollection("Waves") {}
    Waves(RecordTable<Wave> table, const StaticData* static_data)
        : StaticCollection("Waves", std::move(table), static_data) {}

    // Copies of the first four waves; all but the first get a delay of 13 s.
    std::vector<Wave> GetTutorWaves() const;
};

} // namespace static_data
