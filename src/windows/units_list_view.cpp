/*
 * Fills a row with one small card per unit, made from a named prefab under the template card's
 * parent. SetParts has to run first, because Init reads both the template handle and the prefab
 * name; Cards later resolves the handles that Init collected.
 */
#include "windows/units_list_view.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace windows {

void UnitsListView::SetParts(const Parts& parts) {
    m_template = engine::Handle<engine::GameObject>(parts.unit_card_template);
    m_card_prefab = parts.card_prefab;
}

void UnitsListView::Init(const std::vector<const static_data::Unit*>& units,
                         const ui_views::UnitCardMiniView::OnSelect& on_select) {
    engine::GameObject* card_template = m_template.Get();
    if (card_template == nullptr) {
        core::GameLogger::error("[UnitsListView] no card template: no cards are shown");
        return;
    }
    card_template->SetActive(true);
    for (const static_data::Unit* unit : units) {
        // The template lends only its parent here: the copy is made from the prefab name.
        engine::GameObject* copy = GetEngine().Instantiate(m_card_prefab, card_template->Parent());
        auto* card = copy != nullptr ? copy->GetComponent<ui_views::UnitCardMiniView>() : nullptr;
        if (card == nullptr) {
            core::GameLogger::error("[UnitsListView] \"" + m_card_prefab + "\" makes no small unit card");
            // A failed card leaves no gap: if the second of three units fails, Cards has two
            // entries and the third unit's card is at index 1.
            continue;
        }
        card->Init(unit, on_select);
        m_cards.emplace_back(card);
    }
    card_template->SetActive(false);
}

std::vector<ui_views::UnitCardMiniView*> UnitsListView::Cards() const {
    std::vector<ui_views::UnitCardMiniView*> cards;
    cards.reserve(m_cards.size());
    for (const auto& card : m_cards) {
        cards.push_back(card.Get());
    }
    return cards;
}

} // namespace windows
