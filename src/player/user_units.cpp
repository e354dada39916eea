/*
 * Builds a record for each static unit up front and applies the server's unit levels to them. The
 * vector owns the records and keeps their order, while the map finds them by id through plain
 * pointers.
 */
#include "player/user_units.h"

#include "core/game_logger.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"

#include <fmt/format.h>

namespace player {

UserUnits::UserUnits(PlayerContext& context, const static_data::StaticData& data) : m_data(data) {
    const auto& units = data.Units().All();
    m_all.reserve(units.size());
    m_by_id.reserve(units.size());
    for (const auto& [id, unit] : units) {
        m_all.push_back(std::make_unique<UserUnit>(context, unit));
        // The plain pointer stays valid because each record has its own allocation and the vector
        // is not changed after construction.
        m_by_id.emplace(id, m_all.back().get());
    }
}

UserUnit* UserUnits::Get(const static_data::Unit& unit) const {
    return Get(unit.Id);
}

UserUnit* UserUnits::Get(int32_t unit_id) const {
    auto it = m_by_id.find(unit_id);
    return it == m_by_id.end() ? nullptr : it->second;
}

std::vector<UserUnit*> UserUnits::AllMythicOwned() const {
    std::vector<UserUnit*> result;
    const static_data::UnitType* mythical = m_data.UnitTypes().Mythical();
    for (const auto& unit : m_all) {
        // Compares type pointers, so both must come from the same static data; without a mythical
        // type the result is empty.
        if (unit->IsOwned().Value() && mythical != nullptr && unit->Data().GetUnitType() == mythical) {
            result.push_back(unit.get());
        }
    }
    return result;
}

void UserUnits::Update(const std::optional<std::map<int32_t, int32_t>>& data) {
    if (!data) {
        return;
    }
    for (const auto& [id, level] : *data) {
        UserUnit* unit = Get(id);
        if (unit == nullptr) {
            // The insert succeeds only for an id not seen before, which keeps repeated updates
            // from logging it again.
            if (m_reported.insert(id).second) {
                core::GameLogger::warning(fmt::format("[UserUnits] unit {} is not in the static data; skipped", id));
            }
            continue;
        }
        // Such a unit keeps its former level and ownership.
        if (level < 1) {
            core::GameLogger::warning(
                fmt::format("[UserUnits] unit {} at level {} is skipped: levels start at 1", id, level));
            continue;
        }
        // The level first: whoever watches the ownership (the units page sorts by level) sees the new one.
        unit->Update(level);
        unit->SetOwned();
    }
}

} // namespace player
