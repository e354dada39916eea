#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "ui/abstract_window.h"
#include "ui_views/unit_card_view.h"

#include <vector>

namespace battle {
class PlayerComponent;
class PlayfieldView;
} // namespace battle

namespace ui {
class ButtonText;
}

namespace ui_views {
class UnitRecipeView;
}

namespace windows {

// The list card of a mythic unit: its card and how complete its recipe is on the side, rounded to whole percent
// (halves to the even neighbour).
class UnitMythicInGameView : public ui_views::UnitCardMiniView {
public:
    void SetPrc(engine::RichText* prc) { m_prc = engine::Handle<engine::RichText>(prc); }
    // The side whose units the progress counts; before Init.
    void SetSide(const battle::PlayerComponent* side) { m_side = side; }

    using UnitCardMiniView::Init;
    void Init(const static_data::Unit* unit, OnSelect on_select) override;
    std::string Prc() const;

private:
    engine::Handle<engine::RichText> m_prc;
    const battle::PlayerComponent* m_side = nullptr;
};

// The player's owned mythic units during a battle, the most complete recipe first; the selected one's recipe with
// the units the player's side holds checked, and its summon once the recipe is complete.
class MythicUnitsWindow : public ui::AbstractWindow {
public:
    static constexpr const char* CARD_TEMPLATE = "Windows/MythicUnitsWindow/Card";
    static constexpr const char* RECIPE_CARD_TEMPLATE = "Windows/MythicUnitsWindow/RecipeCard";
    static constexpr const char* PLUS_TEMPLATE = "Windows/MythicUnitsWindow/Plus";

    // select_unit: shown first; none selects the first card. Null when the window service refused it.
    static engine::Handle<MythicUnitsWindow> Of(battle::PlayfieldView* playfield,
                                                const static_data::Unit* select_unit);
    void Init(battle::PlayfieldView* playfield, const static_data::Unit* select_unit);
    void OnSelectMythic(UnitMythicInGameView& card);
    void DrawMythic(const static_data::Unit& unit);

    // The list cards in list order.
    std::vector<UnitMythicInGameView*> Cards() const;
    // The unit drawn in the detail; none before a selection.
    const static_data::Unit* Drawn() const { return m_drawn; }
    std::string DetailPrc() const;
    ui::ButtonText* ButtonSummon() const;
    engine::RectTransform* ResultUnitRect() const;
    ui_views::UnitRecipeView* Recipe() const;

private:
    void Summon();

    engine::Handle<battle::PlayfieldView> m_playfield;
    std::vector<engine::Handle<UnitMythicInGameView>> m_mythic_units;
    const static_data::Unit* m_drawn = nullptr;
};

void RegisterMythicUnitsTemplates(engine::Engine& engine);

} // namespace windows
