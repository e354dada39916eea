/*
 * Runs a melee attack that can turn into an area ultimate or speed up nearby units before the
 * plain hit. Configure stores the skill id that Init turns into a skill, so it has to run first.
 * Attack picks the kind of attack before the animation and finishes it through a handle, since the
 * weapon may be gone when the animation ends. The aura outlasts the attack: its undo hangs on the
 * playfield and reaches the units through handles.
 */
#include "battle/weapon_unit44.h"

#include "battle/monster_view.h"
#include "battle/playfield_view.h"
#include "battle/unit_data_in_game.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/dispose_on_destroy.h"
#include "engine/engine.h"
#include "engine/frame_streams.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

#include <vector>

namespace battle {

void WeaponUnit44::Configure(const UnitTemplate& unit_template) {
    WeaponMeleeView::Configure(unit_template);
    m_ult_skill_id = unit_template.ExtraSkillId(ULT_SKILL);
    m_ult_expl_prefab = unit_template.EffectPath(ULT_EXPLOSION);
}

void WeaponUnit44::Init(UnitView& unit) {
    WeaponMeleeView::Init(unit);
    m_ult_skill = LookUpSkill(m_ult_skill_id);
}

engine::Promise<void> WeaponUnit44::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    UnitView& unit = *Unit();
    engine::Handle<WeaponUnit44> self(this);
    if (SkillFires(m_ult_skill.get())) {
        // Used up before the animation, so a strike dropped by the check below has still spent the
        // ultimate.
        unit.UseUltimate();
        // Read now so that the area lands where the target stood, even if it walks on during the
        // animation.
        const engine::Vector3 center = CurrentMonster()->GetTransform().Position();
        return unit.AttackAnimation(UnitView::ATTACK2).Then([self, center] {
            WeaponUnit44* weapon = self.Get();
            if (weapon != nullptr && weapon->IsAttackValid(false)) {
                weapon->UltStrike(center);
            }
        });
    }
    const bool aura = SkillFires(Skill());
    return unit.AttackAnimation(aura ? UnitView::ATTACK3 : UnitView::ATTACK).Then([self, aura]() {
        WeaponUnit44* weapon = self.Get();
        // This check comes before the aura as well: with the target gone by the end of the
        // animation, no unit is sped up.
        if (weapon == nullptr || weapon->Unit() == nullptr || weapon->CurrentMonster() == nullptr) {
            return engine::Promise<void>::Rejected(engine::Error());
        }
        if (aura) {
            weapon->SpeedAura();
        }
        // The qualified name picks the base version; a plain Attack() would dispatch back to this
        // override and start another animation.
        return weapon->WeaponMeleeView::Attack();
    });
}

void WeaponUnit44::UltStrike(engine::Vector3 center) {
    const player::UserUnitSkill* ult = m_ult_skill.get();
    if (ult == nullptr) {
        return;
    }
    // Without a range the ultimate is a single strike on the current target.
    if (ult->Range > 0.0f) {
        AreaHit(center, ult->Range, ult, nullptr, true);
    }
    if (MonsterView* target = CurrentMonster()) {
        HitMonster(*target, ult);
    }
}

void WeaponUnit44::SpeedAura() {
    const player::UserUnitSkill* skill = Skill();
    PlayfieldView* playfield = Playfield();
    if (skill == nullptr || playfield == nullptr) {
        return;
    }
    // AttackSpeed is a percentage: 25 gives 0.25 here and -0.25 in the undo. The undo keeps its
    // own copy of the change, so overlapping auras each take back their own share.
    const float change = skill->AttackSpeed / 100.0f;
    std::vector<engine::Handle<UnitView>> raised;
    for (UnitViewBase* near : playfield->GetUnitsInRange(Unit()->GetTransform().Position(), skill->Range)) {
        auto* unit = dynamic_cast<UnitView*>(near);
        if (unit != nullptr && unit->Data() != nullptr) {
            unit->Data()->ChangeAttackSpeedMultiplayer(change);
            // Just the units raised here are remembered, so one that walks into range later is not
            // lowered without having been raised.
            raised.emplace_back(unit);
        }
    }
    // The aura lasts its duration in real seconds, whatever the game's speed and through a pause. The undo goes with
    // the playfield, not this unit: it runs for the units still there whether or not this unit still stands.
    engine::Disposable end = GetEngine()
                                 .Streams()
                                 .Interval(static_cast<double>(skill->Duration))
                                 .First()
                                 .Subscribe([raised = std::move(raised), change](long long) {
                                     for (const engine::Handle<UnitView>& handle : raised) {
                                         UnitView* unit = handle.Get();
                                         if (unit != nullptr && unit->Data() != nullptr) {
                                             unit->Data()->ChangeAttackSpeedMultiplayer(-change);
                                         }
                                     }
                                 });
    engine::AddTo(end, playfield->GetGameObject());
}

} // namespace battle
