/*
 * Gives the ultimate and the main skill their own bullets and lets an ultimate that kills summon
 * another unit. Configure reads ids and paths, then Init resolves the skill and looks up the
 * static data of the unit to summon. Attack tags the bullet with its skill, and OnBulletEnd uses
 * that tag to decide on the summon and the explosion. SummonOnKill places the unit through the
 * side that owns the weapon's group.
 */
#include "battle/weapon_unit58.h"

#include "battle/bullet_view.h"
#include "battle/monster_view.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_group_view.h"
#include "battle/unit_positions_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "core/game_logger.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"

namespace battle {

void WeaponUnit58::Configure(const UnitTemplate& unit_template) {
    WeaponRangedView::Configure(unit_template);
    m_ult_skill_id = unit_template.ExtraSkillId(ULT_SKILL);
    m_ult_bullet_prefab = unit_template.BulletPath(ULT_BULLET);
    m_skill_bullet_prefab = unit_template.BulletPath(SKILL_BULLET);
    m_skill_bullet_expl = unit_template.EffectPath(SKILL_BULLET_EXPLOSION);
}

void WeaponUnit58::Init(UnitView& unit) {
    WeaponRangedView::Init(unit);
    m_ult_skill = LookUpSkill(m_ult_skill_id);
    const PlayfieldView* playfield = Playfield();
    m_generate_unit = playfield != nullptr ? playfield->Static().Units().GetByCode(GENERATE_UNIT, false) : nullptr;
    // Missing data is reported here, at setup, and the weapon goes on working: SummonOnKill
    // returns early while the pointer is null.
    if (m_generate_unit == nullptr) {
        core::GameLogger::error(std::string("[WeaponUnit58] No static unit ") + GENERATE_UNIT +
                                "; the ultimate's kills summon nothing");
    }
}

engine::Promise<void> WeaponUnit58::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    UnitView& unit = *Unit();
    if (SkillFires(m_ult_skill.get())) {
        unit.UseUltimate();
        return AnimateThenShoot(UnitView::ATTACK3, m_ult_bullet_prefab, m_ult_skill.get());
    }
    // Reached only when the ultimate does not fire, so one attack never uses both skills.
    if (SkillFires(Skill())) {
        return AnimateThenShoot(UnitView::ATTACK2, m_skill_bullet_prefab, Skill());
    }
    return WeaponRangedView::Attack();
}

void WeaponUnit58::OnBulletEnd(BulletView& bullet, MonsterView* monster) {
    WeaponRangedView::OnBulletEnd(bullet, monster);
    const player::UserUnitSkill* skill = bullet.Skill();
    if (skill == nullptr) {
        return;
    }
    const bool ult = skill == m_ult_skill.get();
    // IsDead is read after the base call, so a kill made while the base handles the bullet counts.
    // A bullet that ends without a target summons nothing.
    if (ult && monster != nullptr && monster->IsDead()) {
        SummonOnKill();
    }
    // Both skills share one explosion, played where the bullet ended whether or not it had a
    // target.
    if (ult || skill == Skill()) {
        PlayEffect(m_skill_bullet_expl, bullet.GetTransform().Position());
    }
}

void WeaponUnit58::SummonOnKill() {
    UnitGroupView* group = Unit() != nullptr ? Unit()->GroupView() : nullptr;
    PlayerComponent* side = group != nullptr ? group->Side() : nullptr;
    // All conditions are checked before anything is placed; a side already at its unit limit gets
    // no summon, and the kill is not saved for later.
    if (m_generate_unit == nullptr || side == nullptr || side->Positions() == nullptr || !side->CanSummonByMaxCount()) {
        return;
    }
    PlayfieldView* playfield = Playfield();
    const auto& summon = playfield != nullptr ? playfield->Hooks().summon_unit : nullptr;
    // A summon_unit hook, when set, takes the place of PlaceUnit altogether. Either way a null
    // result means no unit appeared, so no effect is played.
    UnitView* summoned = summon ? summon(*side, *m_generate_unit) : side->Positions()->PlaceUnit(*m_generate_unit);
    if (summoned != nullptr) {
        PlayEffect(m_skill_bullet_expl, summoned->GetTransform().Position());
    }
}

} // namespace battle
