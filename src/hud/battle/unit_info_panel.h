#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/object.h"
#include "engine/reactive_property.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/sprite.h"
#include "ui/text_hint.h"
#include "ui_views/skill_icon_view.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace battle {
class UnitDataInGame;
}

namespace static_data {
class Skill;
}

namespace hud {

// The skill-type badges of a skill: the skill badge for attack, start and chance skills, the ultimate and mana badges
// for active ones; the passive badge is never shown.
class SkillEmblems : public engine::Component, public ui::ISkillEmblems {
public:
    static SkillEmblems& Build(engine::GameObject& object);
    void Init(const static_data::Skill& skill) override;

    engine::RichText* Passive() const { return m_passive.Get(); }
    engine::RichText* Skill() const { return m_skill.Get(); }
    engine::RichText* Ult() const { return m_ult.Get(); }
    engine::RichText* Mp() const { return m_mp.Get(); }

private:
    engine::Handle<engine::RichText> m_passive;
    engine::Handle<engine::RichText> m_skill;
    engine::Handle<engine::RichText> m_ult;
    engine::Handle<engine::RichText> m_mp;
};

// The selected unit of the battle: its picture on its rarity's backing, name, attack and attack speed with their
// in-battle bonuses, and its skills as icons; a tapped icon shows that skill's name, description and badges.
class UnitInfoPanel : public engine::Component {
public:
    static UnitInfoPanel& Build(engine::GameObject& object);
    // Replaces everything shown of an earlier unit.
    void Init(const battle::UnitDataInGame& unit);
    void SelectSkill(ui_views::SkillIconView& icon);

    // The rarity backings, by unit type code.
    void SetUnitIconBacks(std::map<std::string, std::shared_ptr<engine::Sprite>> backs) { m_backs = std::move(backs); }
    const std::vector<engine::Handle<ui_views::SkillIconView>>& SkillItems() const { return m_skill_items; }
    engine::RichText* UnitName() const { return m_unit_name.Get(); }
    engine::RichText* AttackText() const { return m_attack.Get(); }
    engine::RichText* AttackAdd() const { return m_attack_add.Get(); }
    engine::RichText* AttackSpeedText() const { return m_attack_speed.Get(); }
    engine::RichText* AttackSpeedAdd() const { return m_attack_speed_add.Get(); }
    engine::RichText* SkillTitle() const { return m_skill_title.Get(); }
    engine::RichText* SkillDesc() const { return m_skill_desc.Get(); }
    engine::GameObject* SkillInfoContent() const { return m_skill_info_content.Get(); }
    engine::Image* UnitBack() const { return m_unit_back.Get(); }
    SkillEmblems* Emblems() const { return m_skill_emblems.Get(); }

protected:
    void OnDestroy() override;

private:
    static ui_views::SkillIconView& BuildSkillIcon(engine::GameObject& object);
    void FollowBonus(const engine::ReadOnlyReactiveProperty<float>& bonus, engine::Handle<engine::RichText> text,
                     engine::ScopedDisposable& subscription);

    engine::Handle<engine::Image> m_unit_icon;
    engine::Handle<engine::Image> m_unit_back;
    engine::Handle<engine::RichText> m_unit_name;
    engine::Handle<engine::RichText> m_attack;
    engine::Handle<engine::RichText> m_attack_add;
    engine::Handle<engine::RichText> m_attack_speed;
    engine::Handle<engine::RichText> m_attack_speed_add;
    engine::Handle<engine::RichText> m_skill_title;
    engine::Handle<engine::RichText> m_skill_desc;
    engine::Handle<ui_views::SkillIconView> m_skill_template;
    engine::Handle<engine::GameObject> m_skill_info_content;
    engine::Handle<SkillEmblems> m_skill_emblems;
    std::map<std::string, std::shared_ptr<engine::Sprite>> m_backs;
    std::vector<engine::Handle<ui_views::SkillIconView>> m_skill_items;
    engine::ScopedDisposable m_sub_attack_add;
    engine::ScopedDisposable m_sub_attack_speed;
};

} // namespace hud
