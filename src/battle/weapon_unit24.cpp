#include "battle/weapon_unit24.h"

#include "battle/bullet_view.h"
#include "battle/playfield_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

namespace battle {

void WeaponUnit24::Configure(const UnitTemplate& unit_template) {
    WeaponRangedView::Configure(unit_template);
    m_stun_effect_prefab = unit_template.EffectPath(STUN_EFFECT);
}

engine::Promise<void> WeaponUnit24::Attack() {
    UnitView* unit = Unit();
    if (unit == nullptr || CurrentMonster() == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    const PlayfieldView* playfield = Playfield();
    if (playfield == nullptr || playfield->IsFinished() || playfield->IsPaused()) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    if (!SkillFires(Skill())) {
        return WeaponRangedView::Attack();
    }
    engine::Handle<WeaponUnit24> self(this);
    return unit->AttackAnimation(UnitView::ATTACK).Then([self]() -> engine::Promise<void> {
        WeaponUnit24* weapon = self.Get();
        if (weapon == nullptr) {
            return engine::Promise<void>::Rejected(engine::Error());
        }
        return weapon->Shoot(weapon->BulletPrefab(), weapon->Skill());
    });
}

void WeaponUnit24::OnBulletEnd(BulletView& bullet, MonsterView* monster) {
    const PlayfieldView* playfield = Playfield();
    if (playfield == nullptr || playfield->IsFinished() || playfield->IsPaused() || Unit() == nullptr) {
        return;
    }
    const player::UserUnitSkill* skill = Skill();
    if (skill != nullptr && bullet.Skill() == skill) {
        const engine::Vector3 landing = bullet.GetTransform().Position();
        engine::Handle<WeaponUnit24> self(this);
        for (std::int32_t i = 0; i < skill->Count; ++i) {
            if (i == 0) {
                Pulse(landing);
                continue;
            }
            Schedule(static_cast<double>(skill->Interval) * i, [self, landing] {
                if (WeaponUnit24* weapon = self.Get()) {
                    weapon->Pulse(landing);
                }
            });
        }
        HoldEffect(m_stun_effect_prefab, landing, skill->Duration);
    }
    WeaponRangedView::OnBulletEnd(bullet, monster);
}

void WeaponUnit24::Pulse(engine::Vector3 center) {
    const player::UserUnitSkill* skill = Skill();
    if (!IsAttackValid(false) || skill == nullptr) {
        return;
    }
    AreaHit(center, skill->Range, skill, nullptr, true);
}

} // namespace battle
