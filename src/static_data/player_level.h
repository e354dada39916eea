#pragma once

#include "engine/json_fields.h"
#include "static_data/item_count.h"
#include "static_data/static_collection.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace static_data {

// A player level (record of "user_levels").
class PlayerLevel : public StaticCollectionItem {
public:
    std::optional<ItemCount> ExpToNext;
    std::vector<ItemCount> Reward;

    void Bind(const StaticData& static_data);

    // The levels with the ids next to this one; looked up without messages.
    const PlayerLevel* NextLevel() const;
    const PlayerLevel* PrevLevel() const;

    static const engine::json::Fields<PlayerLevel>& JsonFields();

private:
    mutable const PlayerLevel* m_next = nullptr;
    mutable const PlayerLevel* m_prev = nullptr;
};

// The player levels. Building it from an empty table throws: the game needs at least one level.
class PlayerLevels : public StaticCollection<PlayerLevel> {
public:
    PlayerLevels() : StaticCollection("PlayerLevels") {}
    PlayerLevels(RecordTable<PlayerLevel> table, const StaticData* static_data);

    // The record under the largest id; null only for a collection that was never built from a table.
    const PlayerLevel* HighestLevel() const { return m_highest; }
    // The first level, in file order, whose threshold is above exp; else the highest level.
    const PlayerLevel* GetByExp(std::int64_t exp) const;

private:
    const PlayerLevel* m_highest = nullptr;
};

} // namespace static_data
