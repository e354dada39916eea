/*
 * Builds a unit's recipe as a row of mini cards with plus signs between them, then ticks the cards
 * that a side's field units can cover. Init discards the previous row before building the next and
 * fills two lists: m_items for the made objects it must destroy later, m_unit_items for the card
 * views alone. UpdateCheckersByPlayer and UnitItems read the second list, so they reflect the last
 * Init.
 */
#include "ui_views/unit_recipe_view.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "foundation/game_hooks.h"
#include "static_data/unit.h"
#include "ui_views/unit_card_view.h"

#include <unordered_map>

namespace ui_views {

void UnitRecipeView::SetParts(Parts parts) {
    m_row = engine::Handle<engine::GameObject>(parts.row);
    m_card_prefab = std::move(parts.card_prefab);
    m_plus_prefab = std::move(parts.plus_prefab);
    m_card_template = engine::Handle<engine::GameObject>(parts.card_template);
    m_plus_template = engine::Handle<engine::GameObject>(parts.plus_template);
    m_common_unit_desc = engine::Handle<engine::RichText>(parts.common_unit_desc);
    m_title = engine::Handle<engine::RichText>(parts.title);
}

void UnitRecipeView::SetTemplatesActive(bool active) {
    for (engine::GameObject* object : {m_card_template.Get(), m_plus_template.Get()}) {
        if (object != nullptr) {
            object->SetActive(active);
        }
    }
}

void UnitRecipeView::Init(const static_data::Unit* unit) {
    m_unit = unit;
    if (engine::RichText* title = m_title.Get()) {
        title->SetText(foundation::Localize("recipe"));
    }
    // Objects are reached through handles because one may have gone since the last Init; those are
    // skipped.
    for (const engine::Handle<engine::GameObject>& item : m_items) {
        if (engine::GameObject* alive = item.Get()) {
            GetEngine().Destroy(*alive);
        }
    }
    m_items.clear();
    m_unit_items.clear();

    // A null unit and a unit that needs no others end alike: no cards, and the description in
    // their place.
    if (unit == nullptr || unit->NeedUnits().empty()) {
        SetTemplatesActive(false);
        if (engine::RichText* desc = m_common_unit_desc.Get()) {
            desc->GetGameObject().SetActive(true);
            desc->SetText(foundation::Localize("common_unit_recipe_desc"));
        }
        return;
    }
    SetTemplatesActive(true);
    engine::GameObject* row = m_row.Get();
    if (row == nullptr) {
        core::GameLogger::error("[UnitRecipeView] No row for the recipe");
        return;
    }
    const std::vector<const static_data::Unit*>& needed = unit->NeedUnits();
    for (std::size_t i = 0; i < needed.size(); ++i) {
        engine::GameObject* card = GetEngine().Instantiate(m_card_prefab, row);
        UnitCardMiniView* view = card != nullptr ? card->GetComponent<UnitCardMiniView>() : nullptr;
        if (view == nullptr) {
            core::GameLogger::error("[UnitRecipeView] No unit card template " + m_card_prefab);
        } else {
            // The spelled-out empty OnSelect picks the overload; a bare {} would fit the
            // std::function<void()> one equally well.
            view->Init(needed[i], UnitCardMiniView::OnSelect{});
            m_unit_items.emplace_back(view);
        }
        // A card without the view component is still recorded, so the next Init destroys it too.
        if (card != nullptr) {
            m_items.emplace_back(card);
        }
        // Signs go between cards, not after the last: three needed units give three cards and two
        // signs.
        if (i + 1 < needed.size() && !m_plus_prefab.empty()) {
            if (engine::GameObject* plus = GetEngine().Instantiate(m_plus_prefab, row)) {
                m_items.emplace_back(plus);
            }
        }
    }
    SetTemplatesActive(false);
    if (engine::RichText* desc = m_common_unit_desc.Get()) {
        desc->GetGameObject().SetActive(false);
    }
}

void UnitRecipeView::UpdateCheckersByPlayer(const IFieldUnits& side) {
    // Each card takes one field unit of its kind; a later card of the same kind needs one more.
    std::unordered_map<const static_data::Unit*, std::size_t> taken;
    for (const engine::Handle<UnitCardMiniView>& handle : m_unit_items) {
        UnitCardMiniView* card = handle.Get();
        if (card == nullptr) {
            continue;
        }
        const static_data::Unit* unit = card->Unit();
        bool found = false;
        if (unit != nullptr) {
            std::size_t& used = taken[unit];
            // For a recipe A, A, B and a side with one A and one B, the first A passes with 1 > 0,
            // the second fails with 1 > 1, and B passes.
            found = side.CountUnits(*unit) > used;
            if (found) {
                ++used;
            }
        }
        card->SetChecked(found);
    }
}

// Positions match m_unit_items: a destroyed card leaves a null in its place, but a card that
// failed to build has no entry.
std::vector<UnitCardMiniView*> UnitRecipeView::UnitItems() const {
    std::vector<UnitCardMiniView*> cards;
    cards.reserve(m_unit_items.size());
    for (const engine::Handle<UnitCardMiniView>& handle : m_unit_items) {
        cards.push_back(handle.Get());
    }
    return cards;
}

} // namespace ui_views
