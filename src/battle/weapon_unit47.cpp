/*
 * Deals plain damage along a line at the moment of firing, while the main skill's damage waits for
 * its projectile to land. Attack either launches that projectile or schedules one or more line
 * shots, all towards the spot where the target stood at the start. LineShot fires a projectile and
 * hits the line itself, so OnBulletEnd acts just on bullets of the main skill.
 */
#include "battle/weapon_unit47.h"

#include "battle/bullet_view.h"
#include "battle/monster_view.h"
#include "battle/playfield_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

#include <vector>

namespace battle {

void WeaponUnit47::Configure(const UnitTemplate& unit_template) {
    WeaponRangedView::Configure(unit_template);
    m_ult_skill_id = unit_template.ExtraSkillId(ULT_SKILL);
    m_skill_bullet_prefab = unit_template.BulletPath(SKILL_BULLET);
    m_skill_explosion = unit_template.EffectPath(SKILL_EXPLOSION);
}

void WeaponUnit47::Init(UnitView& unit) {
    WeaponRangedView::Init(unit);
    m_ult_skill = LookUpSkill(m_ult_skill_id);
}

engine::Promise<void> WeaponUnit47::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    UnitView& unit = *Unit();
    const engine::Vector3 aim = CurrentMonster()->GetTransform().Position();
    engine::Handle<WeaponUnit47> self(this);
    // Returning here means the ultimate is neither tested nor spent on an attack that uses the
    // main skill.
    if (SkillFires(Skill())) {
        return AnimateThenShoot(UnitView::ATTACK2, m_skill_bullet_prefab, Skill());
    }
    int shots = 1;
    if (SkillFires(m_ult_skill.get())) {
        unit.UseUltimate();
        shots = m_ult_skill->Count;
    }
    return unit.AttackAnimation(UnitView::ATTACK).Then([self, shots, aim] {
        WeaponUnit47* weapon = self.Get();
        if (weapon == nullptr || !weapon->IsAttackValid(false)) {
            return;
        }
        // The first shot leaves at once; a Count of 0 or less fires none.
        if (shots > 0) {
            weapon->LineShot(aim);
        }
        for (int i = 1; i < shots; ++i) {
            // Delays are all measured from the same moment: a Count of 4 fires at 0, 0.05, 0.1 and
            // 0.15 seconds. Weapon and attack are checked again at each shot, as either may have
            // ended in between.
            weapon->Schedule(SHOT_INTERVAL * i, [self, aim] {
                WeaponUnit47* shooting = self.Get();
                if (shooting != nullptr && shooting->IsAttackValid(false)) {
                    shooting->LineShot(aim);
                }
            });
        }
    });
}

void WeaponUnit47::LineShot(engine::Vector3 aim) {
    PlayfieldView* playfield = Playfield();
    if (playfield == nullptr) {
        return;
    }
    // Firing re-picks the target first.
    Fire(BulletPrefab(), nullptr);
    const engine::Vector3 from = Position();
    const engine::Vector3 offset = aim - from;
    const float length = offset.Magnitude();
    // Scaled to length 1: an offset of (3, 4, 0) becomes (0.6, 0.8, 0). When the unit is
    // practically at the aim, the zero vector avoids dividing by zero.
    const engine::Vector3 direction = length > 1e-5f ? offset / length : engine::Vector3::Zero();
    // A hit may kill and so change the wave's list: work on handles.
    std::vector<engine::Handle<MonsterView>> line;
    // The reach is the attack range, not the distance to the aim, so monsters behind the target
    // can be hit as well.
    for (MonsterView* monster : playfield->GetMonstersOnLine(from, direction, AttackRange())) {
        line.emplace_back(monster);
    }
    for (const engine::Handle<MonsterView>& handle : line) {
        if (MonsterView* monster = handle.Get()) {
            HitMonster(*monster, nullptr);
        }
    }
}

void WeaponUnit47::OnBulletEnd(BulletView& bullet, MonsterView* monster) {
    (void)monster;
    const player::UserUnitSkill* skill = bullet.Skill();
    // A plain projectile stops here because LineShot has already dealt its damage.
    if (skill == nullptr || skill != Skill() || !IsAttackValid(false)) {
        return;
    }
    const engine::Vector3 at = bullet.GetTransform().Position();
    AreaHit(at, skill->Range, skill);
    PlayEffect(m_skill_explosion, at);
}

} // namespace battle
