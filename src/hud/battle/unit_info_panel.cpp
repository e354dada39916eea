/*
 * Fills a panel with one unit's picture, stats and skills. Build makes the fixed parts once, and
 * Init can then be called for one unit after another: it rewrites the texts, moves the two bonus
 * subscriptions to the new unit and rebuilds the row of skill icons. A tap on an icon leads to
 * SelectSkill, which writes the title and description, passes the skill to SkillEmblems for its
 * badges and moves the selection mark. The icons in m_skill_items are owned by the row, and the
 * panel holds handles to them.
 */
#include "hud/battle/unit_info_panel.h"

#include "battle/player_component.h"
#include "battle/unit_data_in_game.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/button.h"
#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "hud/battle/hud_widgets.h"
#include "player/user_data.h"
#include "player/user_unit.h"
#include "player/user_units.h"
#include "static_data/skill.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"
#include "static_data/unit_upgrade.h"
#include "ui_views/icon_placer.h"

namespace hud {

// Creates the four badge labels in a row, 160 apart. Their texts and visibility are left to Init.
SkillEmblems& SkillEmblems::Build(engine::GameObject& object) {
    auto& emblems = object.AddComponent<SkillEmblems>();
    emblems.m_passive = engine::Handle<engine::RichText>(&widgets::Label(object, "Passive", {150, 40}, {-240, 0}));
    emblems.m_skill = engine::Handle<engine::RichText>(&widgets::Label(object, "Skill", {150, 40}, {-80, 0}));
    emblems.m_ult = engine::Handle<engine::RichText>(&widgets::Label(object, "Ult", {150, 40}, {80, 0}));
    emblems.m_mp = engine::Handle<engine::RichText>(&widgets::Label(object, "Mp", {150, 40}, {240, 0}));
    return emblems;
}

// Picks badges by skill type: Attack, Initialize and Chance show the skill badge, Active shows the
// ult and mp badges together, and another type shows none.
void SkillEmblems::Init(const static_data::Skill& skill) {
    using static_data::SkillType;
    const bool skill_badge =
        skill.Type == SkillType::Attack || skill.Type == SkillType::Initialize || skill.Type == SkillType::Chance;
    const bool active = skill.Type == SkillType::Active;
    // Every badge is written on each call, the hidden ones too, so nothing remains from the skill
    // shown before.
    const struct {
        engine::RichText* badge;
        const char* key;
        bool shown;
    } badges[] = {{m_passive.Get(), "skill_type_passive", false},
                  {m_skill.Get(), "skill_type_skill", skill_badge},
                  {m_ult.Get(), "skill_type_ult", active},
                  {m_mp.Get(), "skill_type_mp", active}};
    for (const auto& badge : badges) {
        if (badge.badge != nullptr) {
            badge.badge->SetText(foundation::Localize(badge.key));
            badge.badge->GetGameObject().SetActive(badge.shown);
        }
    }
}

// Builds a complete icon on the given object. It serves both the template and the icons Init
// makes, so a change here reaches both.
ui_views::SkillIconView& UnitInfoPanel::BuildSkillIcon(engine::GameObject& object) {
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    ui_views::SkillIconView::Parts parts;
    parts.back_common = &widgets::Picture(object, "BackCommon", {100, 100}).GetGameObject();
    parts.back_ult = &widgets::Picture(object, "BackUlt", {100, 100}).GetGameObject();
    parts.icon = &widgets::Picture(object, "Icon", {80, 80});
    parts.lock = &widgets::Picture(object, "Lock", {40, 40}, {30, -30}).GetGameObject();
    parts.select = &widgets::Picture(object, "Select", {110, 110}).GetGameObject();
    // The parts cover the button's object, so their raycasts are turned off to let a tap reach the
    // button.
    for (engine::GameObject* part :
         {parts.back_common, parts.back_ult, &parts.icon->GetGameObject(), parts.lock, parts.select}) {
        part->GetComponent<engine::Image>()->SetRaycastTarget(false);
    }
    auto& icon = object.AddComponent<ui_views::SkillIconView>();
    // The view gets its button and parts here, ahead of the Init call that gives it a skill.
    icon.SetButton(&button);
    icon.SetParts(parts);
    return icon;
}

// Lays out the panel and keeps handles to the parts that Init and SelectSkill fill. Nothing is
// shown for a unit until Init is called.
UnitInfoPanel& UnitInfoPanel::Build(engine::GameObject& object) {
    object.AddComponent<engine::Image>();
    auto& panel = object.AddComponent<UnitInfoPanel>();
    panel.m_unit_back = engine::Handle<engine::Image>(&widgets::Picture(object, "UnitBack", {160, 160}, {-380, 40}));
    panel.m_unit_back->SetRaycastTarget(false);
    panel.m_unit_icon = engine::Handle<engine::Image>(&widgets::Picture(object, "UnitIcon", {140, 140}, {-380, 40}));
    panel.m_unit_icon->SetRaycastTarget(false);
    panel.m_unit_name = engine::Handle<engine::RichText>(&widgets::Label(object, "UnitName", {400, 50}, {-80, 90}));
    panel.m_attack = engine::Handle<engine::RichText>(&widgets::Label(object, "Attack", {150, 40}, {-200, 30}));
    panel.m_attack_add = engine::Handle<engine::RichText>(&widgets::Label(object, "AttackAdd", {120, 40}, {-60, 30}));
    panel.m_attack_speed =
        engine::Handle<engine::RichText>(&widgets::Label(object, "AttackSpeed", {150, 40}, {-200, -20}));
    panel.m_attack_speed_add =
        engine::Handle<engine::RichText>(&widgets::Label(object, "AttackSpeedAdd", {120, 40}, {-60, -20}));
    engine::GameObject& skills = widgets::Child(object, "SkillInfoContent", {600, 260}, {200, 0});
    panel.m_skill_info_content = engine::Handle<engine::GameObject>(&skills);
    engine::GameObject& row = widgets::Child(skills, "SkillRow", {600, 110}, {0, 70});
    panel.m_skill_template =
        engine::Handle<ui_views::SkillIconView>(&BuildSkillIcon(widgets::Child(row, "SkillIcon", {100, 100})));
    // The template marks the row for new icons through its parent and is not itself a skill, so it
    // stays hidden.
    panel.m_skill_template->GetGameObject().SetActive(false);
    panel.m_skill_title = engine::Handle<engine::RichText>(&widgets::Label(skills, "SkillTitle", {580, 40}, {0, 0}));
    panel.m_skill_desc = engine::Handle<engine::RichText>(&widgets::Label(skills, "SkillDesc", {580, 60}, {0, -50}));
    panel.m_skill_emblems = engine::Handle<SkillEmblems>(
        &SkillEmblems::Build(widgets::Child(skills, "SkillEmblems", {600, 40}, {0, -105})));
    return panel;
}

// Shows a bonus as "+value" and hides the label while the value is zero or less. Resetting the
// subscription ends the one for the previous unit, which would otherwise go on writing to the same
// label.
void UnitInfoPanel::FollowBonus(const engine::ReadOnlyReactiveProperty<float>& bonus,
                                engine::Handle<engine::RichText> text, engine::ScopedDisposable& subscription) {
    // The label is captured as a handle, because the bonus belongs to the unit and may change
    // after the label is gone.
    subscription.Reset(bonus.Subscribe([text](const float& value) {
        if (engine::RichText* label = text.Get()) {
            label->SetText("+" + foundation::TextFormatting::ToKiloFormat(value));
            label->GetGameObject().SetActive(value > 0.0f);
        }
    }));
}

// Switches the panel to another unit. Base stats are read once, at this call, while the bonuses
// are followed as they change.
void UnitInfoPanel::Init(const battle::UnitDataInGame& unit) {
    const static_data::Unit& data = unit.Data();
    // The load reports back through callbacks; both are empty, so a failed load changes nothing
    // else in the panel.
    ui_views::IconPlacer::LoadFromAssets(m_unit_icon.Get(), data.IconPath())
        .Done([](const ui_views::IconPlacer::SpritePtr&) {}, [](const engine::Error&) {});
    const static_data::UnitType* type = data.GetUnitType();
    if (engine::Image* back = m_unit_back.Get(); back != nullptr && type != nullptr) {
        auto found = m_backs.find(type->ModelId);
        // A type without an entry in m_backs gets a null sprite, so the previous unit's back does
        // not remain.
        back->SetSprite(found != m_backs.end() ? found->second : nullptr);
    }
    if (engine::RichText* name = m_unit_name.Get()) {
        name->SetText(data.Name());
    }
    battle::PlayerComponent* side = unit.Player();
    player::UserData* owner = side != nullptr ? side->User() : nullptr;
    // Base stats and skill state come from the side's own user, not from the battle unit. A side
    // without a user, or a user without units, gives null here: the stats then read as 0 and the
    // skills are hidden.
    player::UserUnit* user_unit = owner != nullptr && owner->Units() != nullptr ? owner->Units()->Get(data) : nullptr;
    if (engine::RichText* attack = m_attack.Get()) {
        attack->SetText(
            foundation::TextFormatting::ToKiloFormat(user_unit != nullptr ? user_unit->Attack().Value() : 0.0f));
    }
    if (engine::RichText* speed = m_attack_speed.Get()) {
        speed->SetText(
            foundation::TextFormatting::ToKiloFormat(user_unit != nullptr ? user_unit->AttackSpeed().Value() : 0.0f));
    }
    FollowBonus(unit.AttackAdd(), m_attack_add, m_sub_attack_add);
    FollowBonus(unit.AttackSpeedAdd(), m_attack_speed_add, m_sub_attack_speed);

    // The previous unit's icons are destroyed before their handles are cleared, as the handles are
    // the panel's way to find them. An icon already gone is passed over.
    for (const auto& item : m_skill_items) {
        if (ui_views::SkillIconView* icon = item.Get()) {
            GetEngine().Destroy(icon->GetGameObject());
        }
    }
    // Must be empty before the loop below, which takes each new icon's place from the list's size.
    m_skill_items.clear();
    const static_data::StaticData* statics = data.Static();
    const static_data::UnitUpgrade* upgrade = statics != nullptr ? statics->UnitUpgrades().GetByUnit(data) : nullptr;
    engine::GameObject* content = m_skill_info_content.Get();
    ui_views::SkillIconView* skill_template = m_skill_template.Get();
    // Skills need the unit's upgrade data and the user's unit. If either is missing the whole
    // skill block is hidden, while the name, stats and bonuses written above remain.
    if (upgrade == nullptr || user_unit == nullptr || content == nullptr || skill_template == nullptr) {
        if (content != nullptr) {
            content->SetActive(false);
        }
        return;
    }
    // Shown again explicitly, because an earlier unit without skill data may have hidden it.
    content->SetActive(true);
    engine::GameObject& template_object = skill_template->GetGameObject();
    template_object.SetActive(true);
    engine::Handle<UnitInfoPanel> self(this);
    for (const static_data::Skill* skill : upgrade->Skills()) {
        if (skill == nullptr) {
            continue;
        }
        // Icons are 110 apart from x = -250, so the first three stand at -250, -140 and -30.
        // Counting the icons made rather than the skills visited means a null skill leaves no gap.
        engine::GameObject& copy =
            BuildSkillIcon(widgets::Child(*template_object.Parent(), "SkillIcon", {100, 100},
                                          {static_cast<float>(m_skill_items.size()) * 110 - 250, 0}))
                .GetGameObject();
        auto* icon = copy.GetComponent<ui_views::SkillIconView>();
        icon->Init(*user_unit, *skill);
        engine::Handle<ui_views::SkillIconView> handle(icon);
        // Both the panel and the icon are held as handles, since either may be destroyed before a
        // tap is handled; the tap is then ignored.
        icon->SetOnClick([self, handle] {
            UnitInfoPanel* panel = self.Get();
            ui_views::SkillIconView* tapped = handle.Get();
            if (panel != nullptr && tapped != nullptr) {
                panel->SelectSkill(*tapped);
            }
        });
        m_skill_items.push_back(handle);
    }
    template_object.SetActive(false);
    // Selects the first skill, so that the title, description and badges belong to this unit from
    // the start.
    if (!m_skill_items.empty()) {
        SelectSkill(*m_skill_items.front());
    }
}

// An icon without a skill changes nothing, so the current selection and its texts stay.
void UnitInfoPanel::SelectSkill(ui_views::SkillIconView& icon) {
    const static_data::Skill* skill = icon.Skill();
    if (skill == nullptr) {
        return;
    }
    if (engine::RichText* title = m_skill_title.Get()) {
        title->SetText(skill->Name());
    }
    if (engine::RichText* desc = m_skill_desc.Get()) {
        desc->SetText(skill->Desc());
    }
    if (SkillEmblems* emblems = m_skill_emblems.Get()) {
        emblems->Init(*skill);
    }
    // Clears the mark on every icon, the tapped one included, so Select has to come after this
    // loop.
    for (const auto& item : m_skill_items) {
        if (ui_views::SkillIconView* other = item.Get()) {
            other->UnSelect();
        }
    }
    icon.Select();
}

// Ends both bonus subscriptions with the panel, as the unit they follow can outlive it.
void UnitInfoPanel::OnDestroy() {
    m_sub_attack_add.Reset();
    m_sub_attack_speed.Reset();
}

} // namespace hud
