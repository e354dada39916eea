/*
 * Turns a formula's argument name into a number. The name's prefix decides the kind of source and
 * the item code; that choice is cached per name, while the item and its value are looked up afresh
 * on each call. What can't be resolved counts as 0.
 */
#include "player/user_formula.h"

#include "core/game_logger.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/item.h"
#include "static_data/item_count_formula.h"
#include "static_data/static_data.h"

namespace player {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

const UserFormula::Provider& UserFormula::GetArgumentFunc(const std::string& argument_name) {
    if (auto it = m_argument_funcs.find(argument_name); it != m_argument_funcs.end()) {
        return it->second;
    }
    Provider provider;
    if (StartsWith(argument_name, GPS_PREFIX)) {
        // Here the whole name, prefix included, is the item code; the count branch cuts its prefix
        // off.
        provider = {Kind::Gps, argument_name};
    } else if (StartsWith(argument_name, ITEM_COUNT)) {
        provider = {Kind::ItemCount, argument_name.substr(ITEM_COUNT.size())};
    } else {
        core::GameLogger::error("Cant parse formula argument " + argument_name);
    }
    // A name that matched neither prefix is stored too, so its error is logged only on first use.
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
        // The record has no items until its Init has run.
        const UserItems* items = user != nullptr ? user->Items() : nullptr;
        return items != nullptr ? items->Get(item) : 0;
    }
    const static_data::ItemCountFormula* formula = item->GetItemCountFormula();
    return formula != nullptr ? formula->GetCount() : 0;
}

} // namespace player
