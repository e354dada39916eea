#pragma once

#include "player/user_unit.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace static_data {
class StaticData;
class Unit;
} // namespace static_data

namespace player {

class PlayerContext;

// One UserUnit for every static unit, in the static collection's order; records are never added or removed.
class UserUnits {
public:
    UserUnits(PlayerContext& context, const static_data::StaticData& data);
    UserUnits(const UserUnits&) = delete;
    UserUnits& operator=(const UserUnits&) = delete;

    // In the static collection's order.
    const std::vector<std::unique_ptr<UserUnit>>& All() const { return m_all; }
    // The record of that unit (by id); null for a unit of other static data.
    UserUnit* Get(const static_data::Unit& unit) const;
    UserUnit* Get(int32_t unit_id) const;
    // The owned records of mythical units, in All order.
    std::vector<UserUnit*> AllMythicOwned() const;

    // "units": each listed unit becomes owned at its level, in the map's order; ids without a static unit are
    // skipped (logged once); units not listed keep their state.
    void Update(const std::optional<std::map<int32_t, int32_t>>& data);

private:
    const static_data::StaticData& m_data;
    std::vector<std::unique_ptr<UserUnit>> m_all;
    std::unordered_map<int32_t, UserUnit*> m_by_id;
    std::unordered_set<int32_t> m_reported;
};

} // namespace player
