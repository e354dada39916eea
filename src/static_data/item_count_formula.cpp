/*
 * Computes an item count from a formula text, or returns the fixed Count when there is no text.
 * GetCount first has ForceCreateExpression check the text, then evaluates it with the three level
 * arguments and asks the player for other names, and ToCount turns the result into a whole count.
 * Formula errors are logged and give 0 instead of reaching the caller. A nesting counter shared by
 * all formulas stops chains in which one formula asks for another.
 */
#include "static_data/item_count_formula.h"

#include "core/game_logger.h"
#include "engine/formula.h"
#include "static_data/player_state.h"
#include "static_data/static_data.h"

#include <cmath>
#include <limits>

namespace static_data {

namespace {

// Arguments may name other formulas ("gps_"); a chain MAX_NESTING deep is a cycle in the data.
int g_nesting = 0;

// These names must match the ones GetCount supplies. Other names are reported by PlayerArguments
// as values that come from the player.
bool IsBuiltInArgument(const std::string& name) {
    return name == "tier" || name == "n_tier" || name == "n";
}

} // namespace

ItemCountFormula::ItemCountFormula(std::int32_t item_id, std::int64_t count, const StaticData* static_data)
    : ItemCount(item_id, count, std::nullopt, static_data) {}

ItemCountFormula::ItemCountFormula(const Item* item, std::int64_t count) : ItemCount(item, count) {}

// Count starts at 0 and is used just when the text is unset or empty.
ItemCountFormula::ItemCountFormula(std::int32_t item_id, std::string formula, const StaticData* static_data)
    : ItemCount(item_id, 0, std::nullopt, static_data), Formula(std::move(formula)) {}

ItemCountFormula::ItemCountFormula(const Item* item, std::string formula)
    : ItemCount(item, 0), Formula(std::move(formula)) {}

bool ItemCountFormula::ForceCreateExpression() const {
    if (m_built) {
        return !m_broken;
    }
    // Set before the text is examined, so a broken formula is logged once and later calls return
    // the stored verdict. The text must therefore be final before the first call.
    m_built = true;
    m_player_arguments.clear();
    if (!Formula || Formula->empty()) {
        // No text is not an error: there are no player arguments, and GetCount returns Count.
        return true;
    }
    try {
        for (const auto& name : engine::FormulaNames(*Formula)) {
            if (!IsBuiltInArgument(name)) {
                m_player_arguments.push_back(name);
            }
        }
    } catch (const engine::FormulaError& e) {
        m_broken = true;
        core::GameLogger::error(std::string("[ItemCountFormula] item ") + std::to_string(ItemId) + ": " + e.what());
    }
    return !m_broken;
}

const std::vector<std::string>& ItemCountFormula::PlayerArguments() const {
    ForceCreateExpression();
    return m_player_arguments;
}

std::int64_t ItemCountFormula::ToCount(double value) {
    // NaN needs its own test because it compares false with everything. Negative values and
    // negative infinity end here too.
    if (std::isnan(value) || value <= 0.0) {
        return 0;
    }
    // Must come before the upper limit check, which would otherwise turn positive infinity into
    // the largest count instead of 0.
    if (std::isinf(value)) {
        return 0;
    }
    const double truncated = std::trunc(value);
    // As a double this limit rounds up to 2 to the power of 63, the first value that no longer
    // fits, so the cast below stays defined. Fractions are cut, not rounded: 7.9 gives 7 and 0.5
    // gives 0.
    if (truncated >= 9223372036854775807.0) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(truncated);
}

double ItemCountFormula::ResolvePlayerArgument(const std::string& name) const {
    PlayerState* player = m_static != nullptr ? m_static->Player() : nullptr;
    // Without a player the name counts as 0 and the rest of the formula is still evaluated.
    return player != nullptr ? static_cast<double>(player->FormulaArgumentValue(name)) : 0.0;
}

std::int64_t ItemCountFormula::GetCount(std::int32_t level, std::int32_t entity_level,
                                        std::int32_t upgrade_by_level) const {
    if (!Formula || Formula->empty()) {
        return Count;
    }
    if (!ForceCreateExpression()) {
        return 0;
    }
    // The counter is global because a cycle may run through several formula objects, each of which
    // would see just its own call.
    if (g_nesting >= MAX_NESTING) {
        core::GameLogger::error("[ItemCountFormula] formula of item " + std::to_string(ItemId) +
                                " nests other formulas too deeply (a cycle of gps_ arguments?)");
        return 0;
    }
    ++g_nesting;
    double value = 0.0;
    try {
        // Mind the mapping: "tier" is entity_level, "n_tier" is upgrade_by_level and "n" is level.
        value = engine::EvaluateFormula(*Formula,
                                        {{"tier", static_cast<double>(entity_level)},
                                         {"n_tier", static_cast<double>(upgrade_by_level)},
                                         {"n", static_cast<double>(level)}},
                                        [this](const std::string& name) { return ResolvePlayerArgument(name); });
    } catch (const engine::FormulaError& e) {
        core::GameLogger::error(e.what());
        value = 0.0;
    }
    // Reached after a normal result and after a caught FormulaError. A return added between the
    // increment and this line would have to decrement as well, or the depth would creep up to the
    // limit.
    --g_nesting;
    return ToCount(value);
}

std::optional<ItemCount> ItemCountFormula::GetItemCount(std::int32_t level, std::int32_t entity_level,
                                                        std::int32_t upgrade_by_level) const {
    const std::int64_t count = GetCount(level, entity_level, upgrade_by_level);
    // A fixed Count of 0 or less also gives no value, so a returned count is always positive.
    if (count <= 0) {
        return std::nullopt;
    }
    const Item* item = GetItem();
    if (item == nullptr) {
        // An unresolved item keeps the raw id, while the path below uses the id of the resolved
        // item.
        return ItemCount(ItemId, count, std::nullopt, m_static);
    }
    return item->CreateItemCount(count);
}

// "alt" is not part of this table, so an alternative is neither read nor written for a formula
// count.
const engine::json::Fields<ItemCountFormula>& ItemCountFormula::JsonFields() {
    using engine::json::Opt;
    static const auto fields =
        engine::json::Fields<ItemCountFormula>()
            .Field("id", &ItemCount::ItemId, Opt<std::int32_t>().SkipIfZero())
            .Field("cnt", &ItemCount::Count, Opt<std::int64_t>().SkipIfZero())
            .Field("icon", &ItemCount::ReplaceIconPath, Opt<std::optional<std::string>>().SkipIfZero())
            .Field("formula", &ItemCountFormula::Formula, Opt<std::optional<std::string>>().SkipIfZero());
    return fields;
}

} // namespace static_data
