#pragma once

#include "core/unit_upgrade_group.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"
#include "hud/battle/battle_hud_services.h"
#include "ui/basic_button.h"
#include "ui/text_hint.h"
#include "ui_views/price_buttons.h"

#include <string>
#include <vector>

namespace match {
class PlayerUnitUpgrades;
class SummonController;
} // namespace match

namespace hud {

// One in-battle upgrade track of the upgrades panel: its title, level ("MAX" at the track's limit, which hides the
// buy button) and price, a buy button and, where there is one, the info button that shows the summon odds.
class UnitsUpgradeItemView : public engine::Component {
public:
    using Type = core::UnitUpgradeGroup;
    static constexpr const char* TITLE_KEY = "unit_upgrade_title_{0}";
    static constexpr const char* LEVEL_KEY = "lvl";
    static constexpr const char* MAX_TEXT = "MAX";
    static constexpr const char* PROBS_KEY = "upgrade_probs";
    // Seconds the upgrade effect plays before it is freed.
    static constexpr float PARTICLES_TIME = 0.5f;

    static UnitsUpgradeItemView& Build(engine::GameObject& object, Type type, bool with_info);
    void Init(const BattleHudServices& services);

    Type GetType() const { return m_type; }
    ui_views::ButtonTextIcon* BuyButton() const { return m_btn_buy.Get(); }
    ui::BasicButton* InfoButton() const { return m_info_btn.Get(); }
    ui::TextHint* Hint() const { return m_hint.Get(); }
    engine::RichText* Title() const { return m_title.Get(); }
    engine::RichText* Level() const { return m_lvl.Get(); }
    // The four summon chances, Common to Legend, as the info hint shows them ("0.00%" each while the odds sum to 0).
    static std::vector<std::string> SummonChances(const match::SummonController& summon);

private:
    void OnBattle(battle::PlayfieldView* playfield);
    void OnBuyClick();
    void OnInfoClick();
    void ShowLevel(int level);

    Type m_type = Type::SUMMON;
    BattleHudServices m_services;
    engine::Handle<engine::RichText> m_title;
    engine::Handle<engine::RichText> m_lvl;
    engine::Handle<ui_views::ButtonTextIcon> m_btn_buy;
    engine::Handle<ui::BasicButton> m_info_btn;
    engine::Handle<ui::TextHint> m_hint;
    engine::Handle<battle::PlayfieldView> m_playfield;
    engine::Handle<match::PlayerUnitUpgrades> m_upgrades;
    const static_data::Item* m_cost_item = nullptr;
};

// The in-battle upgrades panel: the four tracks; its close button deactivates it.
class UnitsUpgradesView : public engine::Component {
public:
    static UnitsUpgradesView& Build(engine::GameObject& object);
    void Init(const BattleHudServices& services);

    UnitsUpgradeItemView* Item(core::UnitUpgradeGroup type) const;
    ui::BasicButton* CloseButton() const { return m_btn_close.Get(); }

private:
    engine::Handle<ui::BasicButton> m_btn_close;
    std::vector<engine::Handle<UnitsUpgradeItemView>> m_items;
};

} // namespace hud
