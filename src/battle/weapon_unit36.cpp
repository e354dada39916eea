/*
 * Hits the current target after the animation and, with the slash skill unlocked, also strikes an
 * area. Attack fixes the slash position and the main skill's result up front, and Strike uses both
 * once the animation ends.
 */
#include "battle/weapon_unit36.h"

#include "battle/monster_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

namespace battle {

void WeaponUnit36::Configure(const UnitTemplate& unit_template) {
    WeaponMeleeView::Configure(unit_template);
    m_slash_skill_id = unit_template.ExtraSkillId(SLASH_SKILL);
}

void WeaponUnit36::Init(UnitView& unit) {
    WeaponMeleeView::Init(unit);
    m_slash_skill = LookUpSkill(m_slash_skill_id);
}

engine::Promise<void> WeaponUnit36::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    // Saved before the animation: if the target walks on, the slash still lands here while the
    // direct hit follows the current target.
    const engine::Vector3 slash_at = CurrentMonster()->GetTransform().Position();
    const bool skilled = SkillFires(Skill());
    engine::Handle<WeaponUnit36> self(this);
    return Unit()->AttackAnimation(skilled ? UnitView::ATTACK2 : UnitView::ATTACK).Then([self, slash_at, skilled] {
        if (WeaponUnit36* weapon = self.Get()) {
            weapon->Strike(slash_at, skilled);
        }
    });
}

void WeaponUnit36::Strike(engine::Vector3 slash_at, bool skilled) {
    if (!IsAttackValid(true)) {
        return;
    }
    HitMonster(*CurrentMonster(), skilled ? Skill() : nullptr);
    // The slash names no monster to spare, so a target still within its range can take both the
    // direct hit and the slash.
    if (m_slash_skill != nullptr) {
        AreaHit(slash_at, m_slash_skill->Range, m_slash_skill.get());
    }
}

} // namespace battle
