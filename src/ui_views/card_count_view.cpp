/*
 * Shows a counted card by writing the count and building a card object from a template inside a
 * container. SetCard sets the text, finds the kind of the item and hands the player's unit or
 * artifact to the matching Add method. That method empties the container, creates the template and
 * initialises the component found on it. The small form shares the clearing and the count text but
 * needs no player data, since it works from the static unit.
 */
#include "ui_views/card_count_view.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "foundation/utils_children.h"
#include "player/player_context.h"
#include "player/user_artifacts.h"
#include "player/user_data.h"
#include "player/user_units.h"
#include "static_data/item.h"
#include "ui_views/artifact_view.h"
#include "ui_views/views_hooks.h"

namespace ui_views {

namespace {

// Replaces the container's content with one new object made from the template. Returns null
// without a container, or after logging when the template could not be created; by then the old
// card is already cleared.
engine::GameObject* ClearContainerAndCreate(engine::RectTransform* container, engine::RichText* count_text,
                                            const std::string& prefab) {
    if (container == nullptr) {
        return nullptr;
    }
    engine::GameObject& object = container->GetGameObject();
    std::vector<engine::GameObject*> keep;
    if (count_text != nullptr) {
        // The count text may be a child of the container, so it is spared from the clearing and
        // stays usable for the next card.
        keep.push_back(&count_text->GetGameObject());
    }
    foundation::Utils::ClearChildren(object, keep);
    engine::GameObject* card = object.GetEngine().Instantiate(prefab, &object);
    if (card == nullptr) {
        core::GameLogger::error("[CardCountView] No card template " + prefab);
    }
    return card;
}

} // namespace

void ShowCardProgress(engine::Slider* gauge, engine::RichText* text, int64_t amount, int64_t maximum) {
    if (gauge != nullptr) {
        // The maximum goes first, so the new value is not set against the previous card's range.
        // The gauge works in floats, while the text below keeps the exact integers.
        gauge->SetMaxValue(static_cast<float>(maximum));
        gauge->SetValue(static_cast<float>(amount));
    }
    if (text != nullptr) {
        text->SetText(std::to_string(amount) + "/" + std::to_string(maximum));
    }
}

std::string CardCountText(int64_t count, bool no_count_if_one) {
    // With the flag set, 1 gives an empty text, while 0 gives "0" and 5 gives "5".
    return no_count_if_one && count == 1 ? std::string() : std::to_string(count);
}

void CardCountView::SetParts(engine::RichText* count_text, std::string unit_card_prefab,
                             std::string artifact_card_prefab, engine::RectTransform* card_container) {
    m_count_text = engine::Handle<engine::RichText>(count_text);
    m_unit_card_prefab = std::move(unit_card_prefab);
    m_artifact_card_prefab = std::move(artifact_card_prefab);
    m_card_container = engine::Handle<engine::RectTransform>(card_container);
}

void CardCountView::SetCard(const static_data::ItemCount& item_count) {
    // The count is written before the item is looked up, so it changes even when the item or the
    // player is missing and the container is left as it was.
    if (engine::RichText* text = m_count_text.Get()) {
        text->SetText(CardCountText(item_count.Count, NoCountIfOne));
    }
    const static_data::Item* item = item_count.GetItem();
    player::UserData* user = CurrentUser();
    if (item == nullptr || user == nullptr) {
        return;
    }
    if (item->IsUnitCard()) {
        const static_data::Unit* unit = item->GetUnit();
        // A unit the player's data cannot supply is passed on as null, and the card is still
        // created.
        AddUnitCard(unit != nullptr && user->Units() != nullptr ? user->Units()->Get(*unit) : nullptr);
    } else if (item->IsArtifactCard()) {
        const static_data::Artifact* artifact = item->GetArtifact();
        AddArtifactCard(artifact != nullptr && user->Artifacts() != nullptr ? user->Artifacts()->Get(*artifact)
                                                                              : nullptr);
    }
}

engine::GameObject* CardCountView::ClearAndCreate(const std::string& prefab) {
    return ClearContainerAndCreate(m_card_container.Get(), m_count_text.Get(), prefab);
}

void CardCountView::AddUnitCard(player::UserUnit* user_unit) {
    if (engine::GameObject* card = ClearAndCreate(m_unit_card_prefab)) {
        if (auto* init = card->GetComponent<IUnitCardInit>()) {
            init->Init(user_unit);
        }
    }
}

void CardCountView::AddArtifactCard(player::UserArtifact* user_artifact) {
    if (engine::GameObject* card = ClearAndCreate(m_artifact_card_prefab)) {
        if (auto* view = card->GetComponent<ArtifactFullView>()) {
            // ArtifactFullView accepts null: the card then stays as its template made it, apart
            // from a click that does nothing.
            view->Init(user_artifact);
        }
    }
}

void MiniCardCountView::SetParts(engine::RichText* count_text, std::string unit_card_mini_prefab,
                                 engine::RectTransform* card_container) {
    m_count_text = engine::Handle<engine::RichText>(count_text);
    m_unit_card_mini_prefab = std::move(unit_card_mini_prefab);
    m_card_container = engine::Handle<engine::RectTransform>(card_container);
}

void MiniCardCountView::SetCard(const static_data::ItemCount& item_count) {
    if (engine::RichText* text = m_count_text.Get()) {
        text->SetText(CardCountText(item_count.Count, NoCountIfOne));
    }
    const static_data::Item* item = item_count.GetItem();
    // Other kinds of item change only the count text and leave the container untouched.
    if (item != nullptr && item->IsUnitCard()) {
        AddUnitCard(item->GetUnit());
    }
}

void MiniCardCountView::AddUnitCard(const static_data::Unit* unit) {
    engine::GameObject* card =
        ClearContainerAndCreate(m_card_container.Get(), m_count_text.Get(), m_unit_card_mini_prefab);
    if (card != nullptr) {
        if (auto* init = card->GetComponent<IUnitCardInit>()) {
            // The null callback means this card gets no select action from here.
            init->Init(unit, nullptr);
        }
    }
}

} // namespace ui_views
