#include "player/user_formula.h"

#include "core/game_logger.h"
#include "engine/formula.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/item.h"
#include "static_data/item_count_formula.h"
#include "static_data/static_data.h"

namespace player {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

const UserFormula::Provider& UserFormula::GetArgumentFunc(const std::string& argument_name) {
    if (auto it = m_argument_funcs.find(argument_name); it != m_argument_funcs.end()) {
        return it->second;
    }
    Provider provider;
    if (StartsWith(argument_name, GPS_PREFIX)) {
        provider = {Kind::Gps, argument_name};
    } else if (StartsWith(argument_name, ITEM_COUNT)) {
        provider = {Kind::ItemCount, argument_name.substr(ITEM_COUNT.size())};
    } else {
        core::GameLogger::error("Cant parse formula argument " + argument_name);
    }
    return m_argument_funcs.emplace(argument_name, std::move(provider)).first->second;
}

int64_t UserFormula::GetFormulaArgumentValue(const std::string& argument_name) {
    return Call(GetArgumentFunc(argument_name));
}

int64_t UserFormula::Call(const Provider& provider) {
    const static_data::StaticData* data = m_context.Static();
    if (provider.kind == Kind::Unknown || data == nullptr) {
        return 0;
    }
    const static_data::Item* item = data->Items().GetByCode(provider.code, true);
    if (item == nullptr || item == data->Items().UnknownItem()) {
        return 0;
    }
    if (provider.kind == Kind::ItemCount) {
        const UserData* user = m_context.CurrentUser();
        const UserItems* items = user != nullptr ? user->Items() : nullptr;
        return items != nullptr ? items->Get(item) : 0;
    }
    if (!item->Formula || item->Formula->empty()) {
        return 0;
    }
    return Evaluate(*item->Formula, 0, 0, 0);
}

int64_t UserFormula::Evaluate(const std::string& formula, int32_t level, int32_t entity_level,
                              int32_t upgrade_by_level) {
    if (m_depth >= MAX_DEPTH) {
        core::GameLogger::error("[UserFormula] formula \"" + formula +
                                "\" nests other formulas too deeply (a cycle of gps_ arguments?); counted as 0");
        return 0;
    }
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } guard(m_depth);
    try {
        const double value = engine::EvaluateFormula(
            formula,
            {{"tier", static_cast<double>(entity_level)},
             {"n_tier", static_cast<double>(upgrade_by_level)},
             {"n", static_cast<double>(level)}},
            [this](const std::string& name) { return static_cast<double>(GetFormulaArgumentValue(name)); });
        return static_data::ItemCountFormula::ToCount(value);
    } catch (const engine::FormulaError& e) {
        core::GameLogger::error("[UserFormula] " + std::string(e.what()));
        return 0;
    }
}

} // namespace player
