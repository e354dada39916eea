/*
 * Replaces the plain melee hit with strikes on a shape: a sector when the main skill fires, a line
 * otherwise. Attack decides which before the animation, and the strike gathers its monsters from
 * the playfield after it. Both strikes aim with DirectionToTarget, collect into the shared
 * m_struck list and deal their hits through HitAll.
 */
#include "battle/weapon_unit33.h"

#include "battle/monster_view.h"
#include "battle/playfield_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

namespace battle {

namespace {

// At or below this distance the direction counts as zero, which avoids dividing by a length close
// to nothing.
constexpr float MIN_DIRECTION_LENGTH = 1e-5f;

} // namespace

void WeaponUnit33::Configure(const UnitTemplate& unit_template) {
    WeaponMeleeView::Configure(unit_template);
    m_common_piercing_skill_id = unit_template.ExtraSkillId(COMMON_PIERCING_SKILL);
}

void WeaponUnit33::Init(UnitView& unit) {
    WeaponMeleeView::Init(unit);
    m_common_piercing_skill = LookUpSkill(m_common_piercing_skill_id);
}

engine::Promise<void> WeaponUnit33::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    // Decided once and captured, so that the animation and the strike that follows it agree.
    const bool skilled = SkillFires(Skill());
    engine::Handle<WeaponUnit33> self(this);
    return Unit()->AttackAnimation(skilled ? UnitView::ATTACK2 : UnitView::ATTACK).Then([self, skilled] {
        if (WeaponUnit33* weapon = self.Get()) {
            if (skilled) {
                weapon->SectorStrike();
            } else {
                weapon->LineStrike();
            }
        }
    });
}

// Dereferences the target and the unit without a test, so callers must pass IsAttackValid(true)
// first. An offset of (3, 4, 0) has length 5 and gives (0.6, 0.8, 0).
engine::Vector3 WeaponUnit33::DirectionToTarget() const {
    const engine::Vector3 to = CurrentMonster()->GetTransform().Position() - Unit()->GetTransform().Position();
    const float length = to.Magnitude();
    return length > MIN_DIRECTION_LENGTH ? to * (1.0f / length) : engine::Vector3::Zero();
}

void WeaponUnit33::SectorStrike() {
    const player::UserUnitSkill* skill = Skill();
    if (!IsAttackValid(true) || skill == nullptr) {
        return;
    }
    // The list is a member so that its storage is reused; clearing it drops the monsters of the
    // previous strike.
    m_struck.clear();
    Playfield()->GetMonstersInSector(Unit()->GetTransform().Position(), DirectionToTarget(), skill->Range, SECTOR_ANGLE,
                                     m_struck);
    HitAll(m_struck, skill);
}

void WeaponUnit33::LineStrike() {
    if (!IsAttackValid(true)) {
        return;
    }
    m_struck.clear();
    // The length comes from the weapon's attack range and not from the piercing skill, so the line
    // also works while that skill is null.
    Playfield()->GetMonstersOnLine(Unit()->GetTransform().Position(), DirectionToTarget(), AttackRange(), m_struck);
    HitAll(m_struck, m_common_piercing_skill.get());
}

void WeaponUnit33::HitAll(const std::vector<MonsterView*>& monsters, const player::UserUnitSkill* skill) {
    // A hit may kill and so change the wave's list: the struck monsters are fixed before the first hit.
    const std::vector<engine::Handle<MonsterView>> struck(monsters.begin(), monsters.end());
    for (const engine::Handle<MonsterView>& handle : struck) {
        // A monster that is gone after an earlier hit gives null here and is skipped.
        if (MonsterView* monster = handle.Get()) {
            HitMonster(*monster, skill);
        }
    }
}

} // namespace battle
