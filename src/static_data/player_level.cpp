/*
 * Links player levels to their neighbours and finds the level that belongs to an amount of
 * experience. Neighbours are found by id through the static data, while the search by experience
 * walks the records in their stored order and falls back to the highest id, which the constructor
 * determines once.
 */
#include "static_data/player_level.h"

#include "static_data/static_data.h"

#include <stdexcept>

namespace static_data {

void PlayerLevel::Bind(const StaticData& static_data) {
    StaticCollectionItem::Bind(static_data);
    if (ExpToNext) {
        ExpToNext->Bind(static_data);
    }
    for (auto& entry : Reward) {
        entry.Bind(static_data);
    }
}

// Without static data this gives null. Only a found neighbour is cached, so the last level repeats
// the lookup on each call. Gaps are not stepped over: with ids 1, 2 and 4, level 2 asks for 3, not
// 4.
const PlayerLevel* PlayerLevel::NextLevel() const {
    if (m_next == nullptr && m_static != nullptr) {
        m_next = m_static->PlayerLevels().Get(Id + 1, false);
    }
    return m_next;
}

const PlayerLevel* PlayerLevel::PrevLevel() const {
    if (m_prev == nullptr && m_static != nullptr) {
        m_prev = m_static->PlayerLevels().Get(Id - 1, false);
    }
    return m_prev;
}

const engine::json::Fields<PlayerLevel>& PlayerLevel::JsonFields() {
    static const auto fields = engine::json::Fields<PlayerLevel>()
                                   .Field("id", &PlayerLevel::Id)
                                   .Field("need", &PlayerLevel::ExpToNext)
                                   .Field("reward", &PlayerLevel::Reward);
    return fields;
}

PlayerLevels::PlayerLevels(RecordTable<PlayerLevel> table, const StaticData* static_data)
    : StaticCollection("PlayerLevels", std::move(table), static_data) {
    // This check has to come first: with no rows, `highest` would stay null and be dereferenced
    // below.
    if (Empty()) {
        throw std::runtime_error(
            "Table \"user_levels\" is missing or has no levels: the player's level needs at least one record");
    }
    // The rows need not be sorted by id, so all are compared: ids 3, 10, 7 give 10.
    const Row* highest = nullptr;
    for (const auto& row : All()) {
        if (highest == nullptr || row.first > highest->first) {
            highest = &row;
        }
    }
    m_highest = &highest->second;
}

const PlayerLevel* PlayerLevels::GetByExp(std::int64_t exp) const {
    // Thresholds are compared as they stand, not summed, and reaching one moves on to the next
    // level. With thresholds 100 and 250, exp 99 gives the first level, 100 the second, and 250
    // the highest. Levels without a threshold are skipped.
    for (const auto& [id, level] : All()) {
        if (level.ExpToNext && level.ExpToNext->Count > exp) {
            return &level;
        }
    }
    return m_highest;
}

} // namespace static_data
