#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"
#include "hud/battle/battle_hud_services.h"
#include "ui/basic_button.h"
#include "ui_views/price_buttons.h"

#include <string>

namespace battle {
class UnitView;
}

namespace core {
class AbstractAnimationController;
}

namespace match {
class SummonController;
}

namespace static_data {
class UnitType;
}

namespace hud {

// One gamble of the lucky-summon panel: a unit of one rarity ("Rare", "Epic" or "Legend") for its fixed price, with
// the side's current chance of success and a win or lose animation of its icon. The won unit stays hidden until the
// animation ends; meanwhile the buy button is locked and takes no tap.
class SummonItemView : public engine::Component {
public:
    static constexpr const char* IDLE = "idle";
    static constexpr const char* LOSE = "lose";
    static constexpr const char* WIN = "win";
    // Seconds of the icon's win and lose animations.
    static constexpr float RESULT_ANIMATION_TIME = 1.0f;
    static constexpr const char* MAX_COUNT_HINT = "units_max_count_hint";
    static constexpr const char* WIN_TEXT = "yeah";
    static constexpr const char* FAIL_TEXT = "fail";

    // Builds the item's parts on the object: the animated icon, the chance text, the result-text point and the buy
    // button.
    static SummonItemView& Build(engine::GameObject& object, const std::string& unit_type_id);

    void Init(const BattleHudServices& services);

    const std::string& UnitTypeId() const { return m_unit_type_id; }
    ui_views::ButtonTextIcon* BuyButton() const { return m_btn_buy.Get(); }
    engine::RichText* PrcText() const { return m_prc_text.Get(); }
    engine::GameObject* FloatingTextPoint() const { return m_floating_text_point.Get(); }
    core::AbstractAnimationController* AnimatedIcon() const;
    // While a win or lose animation plays.
    bool IsAnimating() const { return m_animating; }

protected:
    void OnDisable() override;

private:
    const static_data::UnitType* UnitType() const;
    void OnBattle(battle::PlayfieldView* playfield);
    void WriteChance();
    void OnBuyClick();
    void PlayResult(bool won, battle::UnitView* unit);
    void FinishResult();
    void UpdateLock();

    std::string m_unit_type_id;
    BattleHudServices m_services;
    engine::Handle<ui_views::ButtonTextIcon> m_btn_buy;
    engine::Handle<engine::GameObject> m_animated_icon;
    engine::Handle<engine::GameObject> m_floating_text_point;
    engine::Handle<engine::RichText> m_prc_text;
    engine::Handle<battle::PlayfieldView> m_playfield;
    engine::Handle<match::SummonController> m_summon;
    const engine::ReadOnlyReactiveProperty<float>* m_chance = nullptr;
    const engine::ReadOnlyReactiveProperty<float>* m_bonus = nullptr;
    engine::CompositeDisposable m_price;
    bool m_animating = false;
    // The animation now playing: its result and the unit it holds back.
    bool m_won = false;
    engine::Handle<battle::UnitView> m_pending_unit;
    engine::Handle<battle::PlayfieldView> m_pending_battle;
    int m_animation_run = 0;
};

// The lucky-summon panel: the Rare, Epic and Legend gambles; its close button deactivates it.
class SummonPanelView : public engine::Component {
public:
    static SummonPanelView& Build(engine::GameObject& object);
    void Init(const BattleHudServices& services);

    SummonItemView* RareItem() const { return m_rare.Get(); }
    SummonItemView* EpicItem() const { return m_epic.Get(); }
    SummonItemView* LegendItem() const { return m_legend.Get(); }
    ui::BasicButton* CloseButton() const { return m_btn_close.Get(); }

private:
    engine::Handle<ui::BasicButton> m_btn_close;
    engine::Handle<SummonItemView> m_rare;
    engine::Handle<SummonItemView> m_epic;
    engine::Handle<SummonItemView> m_legend;
};

} // namespace hud
