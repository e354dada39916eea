/*
 * Shows, among a unit's position markers, those whose cell number is in the unit's recommended
 * positions, and hides the rest.
 */
#include "windows/unit_best_positions_view.h"

#include "core/game_logger.h"
#include "engine/game_object.h"
#include "static_data/unit.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

namespace windows {

void UnitBestPositionsView::Init(const static_data::Unit& unit) {
    const engine::GameObject& root = GetGameObject();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& marker = *root.Child(i);
        const std::string& name = marker.Name();
        std::int32_t cell = 0;
        // The whole name must be a number: "12" is accepted, while "12a", "+3" and an empty name
        // are refused and logged.
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), cell);
        if (error != std::errc() || end != name.data() + name.size()) {
            // A marker without a cell number can stand for no cell.
            core::GameLogger::error("[UnitBestPositionsView] marker \"" + name + "\" is not named by a cell number");
            marker.SetActive(false);
            continue;
        }
        const auto& positions = unit.RecommendedPositions;
        // Sets both states, so Init can be called again for another unit; an empty list hides
        // every marker.
        marker.SetActive(std::find(positions.begin(), positions.end(), cell) != positions.end());
    }
}

} // namespace windows
