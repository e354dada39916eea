#pragma once

#include "engine/disposable.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui/event_handlers.h"
#include "engine/widgets/image.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/rich_text.h"
#include "ui/abstract_window.h"
#include "ui/basic_button.h"
#include "ui/text_hint.h"
#include "ui_views/price_buttons.h"
#include "ui_views/views_hooks.h"
#include "windows/unit_best_positions_view.h"

#include <functional>
#include <string>
#include <vector>

namespace player {
class UserUnit;
}

namespace static_data {
class UnitUpgradeByLevel;
}

namespace ui_views {
class SkillIconView;
class UnitCardView;
class UnitRecipeView;
} // namespace ui_views

namespace windows {

// One level of a unit's upgrade track: the level, what it brings (its description may hold links), and a backing
// that shows whether the unit has reached it. A click on a link of the description runs OnLinkClick.
class UnitUpgradeByLevelItemView : public engine::Component, public engine::IPointerClickHandler {
public:
    void SetParts(engine::RichText* level, engine::RichText* desc, engine::GameObject* available_back,
                  engine::GameObject* unavailable_back);
    void Init(const static_data::UnitUpgradeByLevel& upgrade_by_level, player::UserUnit& user_unit);
    void OnPointerClick(engine::PointerEventData& event_data) override;

    std::function<void()> OnLinkClick;
    engine::RichText* DescText() const { return m_desc.Get(); }
    engine::GameObject* AvailableBack() const { return m_available_back.Get(); }
    engine::GameObject* UnavailableBack() const { return m_unavailable_back.Get(); }

protected:
    void OnDestroy() override;

private:
    engine::Handle<engine::RichText> m_lvl;
    engine::Handle<engine::RichText> m_desc;
    engine::Handle<engine::GameObject> m_available_back;
    engine::Handle<engine::GameObject> m_unavailable_back;
    engine::Disposable m_level_sub;
};

// One unit of the player's collection in full: card, rarity, attack type and values, description, recipe, the
// level rows and the skills; buys a unit not owned yet or upgrades an owned one.
class UnitInfoWindow : public ui::AbstractWindow {
public:
    static constexpr float PARTICLE_TIME = 0.6f;
    static constexpr const char* UPGRADE_TEXT = "upgrade_card_text";
    static constexpr const char* ROW_TEMPLATE = "Windows/UnitInfoWindow/LevelRow";
    static constexpr const char* SKILL_TEMPLATE = "Windows/UnitInfoWindow/SkillIcon";

    struct Parts {
        ui::BasicButton* close = nullptr;
        ui_views::ButtonTextIcon* upgrade = nullptr;
        ui_views::ButtonTextIcon* buy = nullptr;
        engine::RichText* upgrade_text = nullptr;
        engine::RichText* unit_type_name = nullptr;
        engine::Image* unit_type_name_back = nullptr;
        engine::RichText* unit_attack_type = nullptr;
        ui_views::UnitCardView* unit_card = nullptr;
        engine::RichText* desc = nullptr;
        ui_views::UnitRecipeView* recipe = nullptr;
        engine::RichText* recommended_positions_title = nullptr;
        UnitBestPositionsView* best_positions = nullptr;
        engine::ParticleSystem* upgrade_particle = nullptr;
        engine::RichText* attack_name = nullptr;
        engine::RichText* attack_value = nullptr;
        engine::RichText* attack_speed_name = nullptr;
        engine::RichText* attack_speed_value = nullptr;
        // Where the level rows and the skill icons are made.
        engine::GameObject* rows = nullptr;
        engine::GameObject* skills = nullptr;
        ui::SkillHint* skill_hint = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // Null when the window service refused it.
    static engine::Handle<UnitInfoWindow> Of(player::UserUnit& user_unit);
    void Init(player::UserUnit& user_unit);

    ui::BasicButton* BtnClose() const { return m_btn_close.Get(); }
    ui_views::ButtonTextIcon* BtnUpgrade() const { return m_btn_upgrade.Get(); }
    ui_views::ButtonTextIcon* BtnBuy() const { return m_btn_buy.Get(); }
    UnitBestPositionsView* BestPositions() const { return m_best_positions.Get(); }
    engine::ParticleSystem* UpgradeParticle() const { return m_upgrade_particle.Get(); }
    engine::RichText* AttackValue() const { return m_attack_value.Get(); }
    const std::vector<engine::Handle<UnitUpgradeByLevelItemView>>& Rows() const { return m_rows; }
    const std::vector<engine::Handle<ui_views::SkillIconView>>& SkillItems() const { return m_skill_items; }

    // The window's own templates, and the window at its path unless the engine has a template there.
    static void RegisterTemplate(engine::Engine& engine);
    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnDestroy() override;

private:
    void OnUpgrade();
    void OnBuy();
    void ShowSkillHint(const ui_views::SkillIconView& icon);

    engine::Handle<ui::BasicButton> m_btn_close;
    engine::Handle<ui_views::ButtonTextIcon> m_btn_upgrade;
    engine::Handle<ui_views::ButtonTextIcon> m_btn_buy;
    engine::Handle<engine::RichText> m_btn_upgrade_text;
    engine::Handle<engine::RichText> m_unit_type_name;
    engine::Handle<engine::Image> m_unit_type_name_back;
    engine::Handle<engine::RichText> m_unit_attack_type;
    engine::Handle<ui_views::UnitCardView> m_unit_card;
    engine::Handle<engine::RichText> m_desc;
    engine::Handle<ui_views::UnitRecipeView> m_recipe;
    engine::Handle<engine::RichText> m_recommended_positions_title;
    engine::Handle<UnitBestPositionsView> m_best_positions;
    engine::Handle<engine::ParticleSystem> m_upgrade_particle;
    engine::Handle<engine::RichText> m_attack_name;
    engine::Handle<engine::RichText> m_attack_value;
    engine::Handle<engine::RichText> m_attack_speed_name;
    engine::Handle<engine::RichText> m_attack_speed_value;
    engine::Handle<engine::GameObject> m_rows_parent;
    engine::Handle<engine::GameObject> m_skills_parent;
    engine::Handle<ui::SkillHint> m_skill_hint;
    std::vector<engine::Handle<UnitUpgradeByLevelItemView>> m_rows;
    std::vector<engine::Handle<ui_views::SkillIconView>> m_skill_items;
    player::UserUnit* m_user_unit = nullptr;
    engine::Tween m_particle_hide;
    engine::CompositeDisposable m_subscriptions;
};

} // namespace windows
