/*
 * Replaces the base melee attack, whenever the ultimate fires, with a hit worth the target's whole
 * remaining health. Attack starts the animation and Execute does the work only after it ends,
 * choosing the target at that moment rather than when the attack began. Execute then pays coins to
 * the unit's side and plays the explosion.
 */
#include "battle/weapon_unit57.h"

#include "battle/monster_view.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_data_in_game.h"
#include "battle/unit_group_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

#include <cmath>

namespace battle {

void WeaponUnit57::Configure(const UnitTemplate& unit_template) {
    WeaponMeleeView::Configure(unit_template);
    m_ult_skill_id = unit_template.ExtraSkillId(ULT_SKILL);
    m_ult_explosion = unit_template.EffectPath(ULT_EXPLOSION);
}

void WeaponUnit57::Init(UnitView& unit) {
    WeaponMeleeView::Init(unit);
    m_ult_skill = LookUpSkill(m_ult_skill_id);
}

engine::Promise<void> WeaponUnit57::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    if (!SkillFires(m_ult_skill.get())) {
        return WeaponMeleeView::Attack();
    }
    UnitView& unit = *Unit();
    unit.UseUltimate();
    engine::Handle<WeaponUnit57> self(this);
    return unit.AttackAnimation(UnitView::ATTACK2).Then([self] {
        WeaponUnit57* weapon = self.Get();
        // The state may have changed during the animation, so it is checked again. If the check
        // fails nothing is executed, yet the promise still resolves.
        if (weapon != nullptr && weapon->IsAttackValid(false)) {
            weapon->Execute();
        }
    });
}

MonsterView* WeaponUnit57::ExecutionTarget() {
    for (MonsterView* monster : MonstersInArea(Unit()->GetTransform().Position(), AttackRange())) {
        // The order of MonstersInArea decides who is taken; a HuntToTime of exactly 0 marks a
        // monster that is not hunted.
        if (!monster->IsBoss() && monster->HuntToTime() == 0.0f && !monster->IsDead()) {
            return monster;
        }
    }
    return nullptr;
}

void WeaponUnit57::Execute() {
    const player::UserUnitSkill* ult = m_ult_skill.get();
    UnitDataInGame* data = Data();
    PlayfieldView* playfield = Playfield();
    MonsterView* monster = ult != nullptr && data != nullptr ? ExecutionTarget() : nullptr;
    if (monster == nullptr) {
        return;
    }
    // Read before the hit, because the effect is played after the monster may have died.
    const engine::Vector3 at = monster->GetTransform().Position();
    DamageData damage = data->GetDamage(*monster, ult, false);
    // The computed amount is overwritten with the current health: a monster with 340 left takes a
    // hit of 340. The other fields stay as GetDamage filled them.
    damage.Damage = monster->HP().Value();
    monster->Attack(damage);
    UnitGroupView* group = Unit() != nullptr ? Unit()->GroupView() : nullptr;
    if (PlayerComponent* side = group != nullptr ? group->Side() : nullptr) {
        const float coins = std::trunc(ult->Special);
        side->AddWaveSpecialCoins(coins);
        // ChanceParam is a percentage. With Special 2.7 and ChanceParam 25 the side gets 2 coins,
        // and 2 more if the draw is below 0.25. At 0 or less no draw is made.
        if (ult->ChanceParam > 0.0f && playfield->DrawUnitChance(ult) < ult->ChanceParam / 100.0f) {
            side->AddWaveSpecialCoins(coins);
        }
    }
    PlayEffect(m_ult_explosion, at);
}

} // namespace battle
