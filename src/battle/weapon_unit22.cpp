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
    const PlayfieldView* playfield = Playfield();
    if (playfield == nullptr || playfield->IsFinished() || playfield->IsPaused()) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    UnitView* unit = Unit();
    if (unit == nullptr || CurrentMonster() == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    if (!SkillFires(Skill())) {
        return WeaponRangedView::Attack();
    }
    engine::Handle<WeaponUnit22> self(this);
    return unit->AttackAnimation(UnitView::ATTACK).Then([self]() -> engine::Promise<void> {
        WeaponUnit22* weapon = self.Get();
        if (weapon == nullptr) {
            return engine::Promise<void>::Rejected(engine::Error());
        }
        return weapon->Shoot(weapon->BulletPrefab(), weapon->Skill());
    });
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
    AreaHit(landing, skill->Range, skill);
    HoldEffect(m_stun_effect_prefab, landing, skill->StunTime);
}

} // namespace battle
