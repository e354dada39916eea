/*
 * Hits an area and holds a stun effect where a skill bullet lands; other bullets get the ordinary
 * single hit.
 */
#include "battle/weapon_unit22.h"

#include "battle/bullet_view.h"
#include "battle/playfield_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

namespace battle {

void WeaponUnit22::Configure(const UnitTemplate& unit_template) {
    WeaponRangedView::Configure(unit_template);
    m_stun_effect_prefab = unit_template.EffectPath(STUN_EFFECT);
}

engine::Promise<void> WeaponUnit22::Attack() {
    return SkillShotAttack(UnitView::ATTACK, BulletPrefab());
}

void WeaponUnit22::OnBulletEnd(BulletView& bullet, MonsterView* monster) {
    if (!IsAttackValid(false)) {
        return;
    }
    const player::UserUnitSkill* skill = Skill();
    if (bullet.Skill() == nullptr || bullet.Skill() != skill) {
        WeaponRangedView::OnBulletEnd(bullet, monster);
        return;
    }
    const engine::Vector3 landing = bullet.GetTransform().Position();
    // `monster` is not consulted on this path, so the area is hit even when the target has gone
    // since the shot. Both calls use one landing point.
    AreaHit(landing, skill->Range, skill);
    HoldEffect(m_stun_effect_prefab, landing, skill->StunTime);
}

} // namespace battle
