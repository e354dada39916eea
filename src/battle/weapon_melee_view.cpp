/*
 * Waits for the unit's attack animation, then lands one plain hit on whichever monster is current
 * by then, so a change of target during the swing moves the hit.
 */
#include "battle/weapon_melee_view.h"

#include "battle/monster_view.h"
#include "battle/playfield_view.h"
#include "battle/unit_data_in_game.h"
#include "battle/unit_view.h"

namespace battle {

engine::Promise<void> WeaponMeleeView::Attack() {
    const PlayfieldView* playfield = Playfield();
    UnitView* unit = Unit();
    if (playfield == nullptr || playfield->IsFinished() || playfield->IsPaused() || unit == nullptr) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    PlayAttackSound();
    // The weapon may be gone before the animation resolves; the handle then yields null and the
    // hit is dropped.
    engine::Handle<WeaponMeleeView> self(this);
    return unit->AttackAnimation(UnitView::ATTACK).Then([self] {
        if (WeaponMeleeView* weapon = self.Get()) {
            weapon->PlainHit();
        }
    });
}

void WeaponMeleeView::PlainHit() {
    MonsterView* target = CurrentMonster();
    if (target != nullptr && Unit() != nullptr) {
        HitMonster(*target, nullptr);
    }
}

} // namespace battle
