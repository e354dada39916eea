#pragma once

#include "engine/disposable.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "ui_views/player_panels.h"
#include "ui_views/unit_card_view.h"

#include <string>
#include <vector>

namespace battle {
class PlayfieldView;
}

namespace hud {

// The battle HUD's player panel: a side's portrait, nick and experience, with a small card per mythic unit that the
// player's side can summon right now (a tap opens that unit's mythic window). Shown during a battle that is not a
// tutorial; the current player's panel shows the player's side, the other one the partner's.
class PlayerPanelInHudView : public ui_views::PlayerInfoPanel {
public:
    static constexpr const char* TAG = "[PlayerPanelInHudView] ";
    static constexpr const char* MYTHIC_CARD_TEMPLATE = "Prefabs/UI/Battle/MythicUnitCardMini";

    // Set on the template: the row the mythic cards are made in, and their template (none: no cards).
    void SetMythicParts(engine::GameObject* row, std::string card_template);

    // Builds the panel on the object (a rect) and registers the card template when the engine has none.
    static PlayerPanelInHudView& Build(engine::GameObject& object, bool is_current);

    const std::vector<engine::Handle<ui_views::UnitCardMiniView>>& Mythic() const { return m_mythic; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBattle(battle::PlayfieldView* playfield);
    void RefreshMythic();

    engine::Handle<engine::GameObject> m_mythic_row;
    std::string m_mythic_unit_template;
    std::vector<engine::Handle<ui_views::UnitCardMiniView>> m_mythic;
    engine::Handle<battle::PlayfieldView> m_playfield;
    engine::Disposable m_playfield_obs;
    engine::Disposable m_units_obs;
};

} // namespace hud
