#include "battle/weapon_melee_view.h"

#include "battle/monster_view.h"
#include "battle/playfield_view.h"
#include "battle/unit_data_in_game.h"
#include "battle/unit_view.h"

#include <typeinfo>

namespace battle {

engine::Promise<void> WeaponMeleeView::Attack() {
    const PlayfieldView* playfield = Playfield();
    UnitView* unit = Unit();
    if (playfield == nullptr || playfield->IsFinished() || playfield->IsPaused() || unit == nullptr) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    PlayAttackSound();
    engine::Handle<WeaponMeleeView> self(this);
    return unit->AttackAnimation(UnitView::ATTACK).Then([self] {
        if (WeaponMeleeView* weapon = self.Get()) {
            weapon->PlainHit();
        }
    });
}

void WeaponMeleeView::StartAttack() {
    // A model's own weapon goes through its Attack; the plain weapon runs the same steps without promises, so a
    // field of plain units attacks without heap work.
    if (typeid(*this) != typeid(WeaponMeleeView)) {
        WeaponAbstractView::StartAttack();
        return;
    }
    const PlayfieldView* playfield = Playfield();
    UnitView* unit = Unit();
    if (playfield == nullptr || playfield->IsFinished() || playfield->IsPaused() || unit == nullptr) {
        return;
    }
    PlayAttackSound();
    const double half_period = unit->PlayAttackAnimation(UnitView::ATTACK);
    engine::Handle<WeaponMeleeView> self(this);
    Schedule(half_period, [self] {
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
