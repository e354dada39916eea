/*
 * Reads wave records, connects them to the monsters they refer to, and makes the shortened wave
 * list for the tutorial. Bind must run before the monster and boss lookups can succeed; each found
 * record is then kept in the wave. The tutorial list is built from clones, so the stored waves
 * stay unchanged.
 */
#include "static_data/wave.h"

#include "static_data/static_data.h"

#include <algorithm>

namespace static_data {

const UnitType* Wave::BonusType::GetType(const StaticData& static_data) const {
    // Looked up on every call: a choice keeps no static data pointer, so the caller passes it in.
    return static_data.UnitTypes().Get(UnitTypeId, true);
}

const engine::json::Fields<Wave::BonusType>& Wave::BonusType::JsonFields() {
    static const auto fields =
        engine::json::Fields<BonusType>().Field("type", &BonusType::UnitTypeId).Field("random", &BonusType::Random);
    return fields;
}

void Wave::Bind(const StaticData& static_data) {
    StaticCollectionItem::Bind(static_data);
    // The drops and the road reward are separate records inside the wave, and each has to be bound
    // on its own.
    for (auto& entry : DropOnDeath) {
        entry.Bind(static_data);
    }
    if (RoadReward) {
        RoadReward->Bind(static_data);
    }
}

const Monster* Wave::GetMonster() const {
    if (m_monster == nullptr && m_static != nullptr) {
        m_monster = m_static->Monsters().Get(MonsterId, true);
    }
    return m_monster;
}

const Monster* Wave::GetBoss() const {
    // Id 0 means the wave has no boss, so it is answered before any lookup.
    if (BossId == 0) {
        return nullptr;
    }
    if (m_boss == nullptr && m_static != nullptr) {
        m_boss = m_static->Monsters().Get(BossId, true);
    }
    return m_boss;
}

std::string Wave::MonsterTemplatePath() const {
    const Monster* monster = GetMonster();
    if (monster == nullptr) {
        monster = GetBoss();
    }
    return monster != nullptr ? monster->TemplatePath() : std::string();
}

Wave Wave::Clone() const {
    Wave copy;
    copy.Id = Id;
    // With the pointer copied, a clone of a bound wave can find its monster and boss without
    // another Bind. Fields are copied one by one, so a new field of Wave stays at its default in
    // clones until it is added here.
    copy.m_static = m_static;
    copy.Level = Level;
    copy.MonsterId = MonsterId;
    copy.BossId = BossId;
    copy.Defence = Defence;
    copy.SpawnCount = SpawnCount;
    copy.SpawnInterval = SpawnInterval;
    copy.NextDelay = NextDelay;
    copy.StartGivePoint = StartGivePoint;
    copy.ArtifactWheel = ArtifactWheel;
    copy.DropOnDeath.reserve(DropOnDeath.size());
    for (const auto& entry : DropOnDeath) {
        copy.DropOnDeath.push_back(entry.Clone());
    }
    return copy;
}

const engine::json::Fields<Wave>& Wave::JsonFields() {
    static const auto fields = engine::json::Fields<Wave>()
                                   .Field("id", &Wave::Id)
                                   .Field("lvl", &Wave::Level)
                                   .Field("mnstr", &Wave::MonsterId)
                                   .Field("boss", &Wave::BossId)
                                   .Field("def", &Wave::Defence)
                                   .Field("cnt", &Wave::SpawnCount)
                                   .Field("int", &Wave::SpawnInterval)
                                   .Field("delay", &Wave::NextDelay)
                                   .Field("stpnts", &Wave::StartGivePoint)
                                   .Field("monster_drop", &Wave::DropOnDeath)
                                   .Field("artifact", &Wave::ArtifactWheel)
                                   .Field("bonus_card", &Wave::BonusUnits)
                                   .Field("road_reward", &Wave::RoadReward);
    return fields;
}

std::vector<Wave> Waves::GetTutorWaves() const {
    std::vector<Wave> result;
    const auto& all = All();
    // Fewer than four waves are all taken: two give two copies, and an empty collection gives an
    // empty list.
    const std::size_t count = std::min<std::size_t>(4, all.size());
    for (std::size_t i = 0; i < count; ++i) {
        Wave copy = all[i].second.Clone();
        // The first wave keeps the delay from its record.
        if (i > 0) {
            copy.NextDelay = TUTOR_NEXT_DELAY;
        }
        result.push_back(std::move(copy));
    }
    return result;
}

} // namespace static_data
