#pragma once

#include "static_data/item_count.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace static_data {

// A count computed from an expression over "tier" (the entity's level), "n_tier" (its upgrade level), "n" (the
// level) and further names whose values the player state gives (StaticData::Player, 0 without one). Results are
// truncated toward zero and clamped: NaN, +inf and negative results give 0, finite results past the 64-bit range
// the nearest limit. A formula that does not compile logs once and counts 0. Formulas that reach each other through
// their arguments stop MAX_NESTING deep with an error and count 0 there.
class ItemCountFormula : public ItemCount {
public:
    static constexpr int MAX_NESTING = 8;

    std::optional<std::string> Formula;

    ItemCountFormula() = default;
    ItemCountFormula(std::int32_t item_id, std::int64_t count, const StaticData* static_data = nullptr);
    ItemCountFormula(const Item* item, std::int64_t count);
    ItemCountFormula(std::int32_t item_id, std::string formula, const StaticData* static_data = nullptr);
    ItemCountFormula(const Item* item, std::string formula);

    // Compiles the expression now; false (after the error log) when it does not compile.
    bool ForceCreateExpression() const;
    // The names the expression uses besides tier, n_tier and n.
    const std::vector<std::string>& PlayerArguments() const;

    std::int64_t GetCount() const { return GetCount(0, 0, 0); }
    std::int64_t GetCount(std::int32_t level, std::int32_t entity_level, std::int32_t upgrade_by_level) const;
    // Null when the count is 0 or less.
    std::optional<ItemCount> GetItemCount(std::int32_t level, std::int32_t entity_level,
                                          std::int32_t upgrade_by_level) const;

    // The clamping rule of GetCount.
    static std::int64_t ToCount(double value);

    static const engine::json::Fields<ItemCountFormula>& JsonFields();

private:
    double ResolvePlayerArgument(const std::string& name) const;

    mutable bool m_built = false;
    mutable bool m_broken = false;
    mutable std::vector<std::string> m_player_arguments;
};

} // namespace static_data
