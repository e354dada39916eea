/*
 * Fires pooled bullets, both plain ones and ones that carry a skill. An attack waits for the
 * unit's animation, then Launch picks a target afresh, rents a bullet and sends it off. When the
 * bullet arrives, OnBulletArrived plays the impact effect, runs the virtual OnBulletEnd, where
 * derived weapons put their own hits, and gives the bullet back to the pool. Configure supplies
 * the bullet and effect paths that these steps use.
 */
#include "battle/weapon_ranged_view.h"

#include "battle/bullet_pool.h"
#include "battle/bullet_view.h"
#include "battle/monster_view.h"
#include "battle/playfield_view.h"
#include "battle/unit_data_in_game.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/random.h"

namespace battle {

void WeaponRangedView::Configure(const UnitTemplate& unit_template) {
    WeaponAbstractView::Configure(unit_template);
    m_bullet_prefab = unit_template.BulletPath(UnitTemplate::PLAIN_BULLET);
    m_effect_prefab = unit_template.EffectPath(IMPACT_EFFECT);
}

engine::Promise<void> WeaponRangedView::Attack() {
    const PlayfieldView* playfield = Playfield();
    UnitView* unit = Unit();
    if (playfield == nullptr || playfield->IsFinished() || playfield->IsPaused() || unit == nullptr) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    PlayAttackSound();
    engine::Handle<WeaponRangedView> self(this);
    // The callback returns a promise itself, so the attack's promise settles with the shot and not
    // at the end of the animation.
    return unit->AttackAnimation(UnitView::ATTACK).Then([self]() -> engine::Promise<void> {
        WeaponRangedView* weapon = self.Get();
        if (weapon == nullptr || weapon->Unit() == nullptr || weapon->CurrentMonster() == nullptr ||
            weapon->Playfield() == nullptr) {
            return engine::Promise<void>::Rejected(engine::Error());
        }
        return weapon->Shoot(weapon->m_bullet_prefab, nullptr);
    });
}

engine::Promise<void> WeaponRangedView::AnimateThenShoot(std::string_view animation, const std::string& bullet_template,
                                                         const player::UserUnitSkill* skill) {
    UnitView* unit = Unit();
    if (unit == nullptr) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    engine::Handle<WeaponRangedView> self(this);
    const std::string* bullet = &bullet_template;
    return unit->AttackAnimation(animation).Then([self, bullet, skill]() -> engine::Promise<void> {
        WeaponRangedView* weapon = self.Get();
        if (weapon == nullptr) {
            return engine::Promise<void>::Rejected(engine::Error());
        }
        return weapon->Shoot(*bullet, skill);
    });
}

engine::Vector3 WeaponRangedView::RandomScatter(float half_width) const {
    const PlayfieldView* playfield = Playfield();
    if (playfield == nullptr) {
        return engine::Vector3::Zero();
    }
    engine::Random& random = playfield->Random();
    // Two separate statements fix the draw order, x before y; as arguments of one call the order
    // would be unspecified. A half_width of 0.3 gives from -0.3 to 0.3 on each axis.
    const float x = random.Range(-half_width, half_width);
    const float y = random.Range(-half_width, half_width);
    return engine::Vector3(x, y, 0.0f);
}

engine::Promise<void> WeaponRangedView::SkillShotAttack(std::string_view animation, const std::string& bullet_template) {
    const PlayfieldView* playfield = Playfield();
    if (playfield == nullptr || playfield->IsFinished() || playfield->IsPaused()) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    if (Unit() == nullptr || CurrentMonster() == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    if (!SkillFires(Skill())) {
        // The qualified name bypasses virtual dispatch: overrides of Attack call this method, so a
        // bare Attack() would lead straight back here and recurse.
        return WeaponRangedView::Attack();
    }
    return AnimateThenShoot(animation, bullet_template, Skill());
}

BulletView* WeaponRangedView::Launch(const std::string& bullet_template, const player::UserUnitSkill* skill,
                                     bool with_promise, engine::Promise<void>* done) {
    // Drops the target chosen earlier, which may have changed during the animation, so that the
    // next line picks a fresh one.
    ResetCurrentMonster();
    MonsterView* target = CurrentMonster();
    PlayfieldView* playfield = Playfield();
    // These checks come before the rent, so leaving here never strands a rented bullet.
    if (target == nullptr || playfield == nullptr || Unit() == nullptr) {
        return nullptr;
    }
    BulletView* bullet = playfield->Bullets().Rent(bullet_template);
    if (bullet == nullptr) {
        return nullptr;
    }
    // `done` is written on this branch alone, which is why Fire may pass null for it.
    if (with_promise) {
        *done = bullet->Init(*this, *target, skill);
    } else {
        bullet->Launch(*this, *target, skill);
    }
    return bullet;
}

engine::Promise<void> WeaponRangedView::Shoot(const std::string& bullet_template, const player::UserUnitSkill* skill) {
    engine::Promise<void> done;
    if (Launch(bullet_template, skill, true, &done) == nullptr) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    return done;
}

bool WeaponRangedView::Fire(const std::string& bullet_template, const player::UserUnitSkill* skill) {
    return Launch(bullet_template, skill, false, nullptr) != nullptr;
}

void WeaponRangedView::OnBulletArrived(BulletView& bullet) {
    PlayfieldView* playfield = Playfield();
    if (playfield == nullptr) {
        return;
    }
    PlayEffect(m_effect_prefab, bullet.GetTransform().Position());
    OnBulletEnd(bullet, bullet.Target());
    // The return comes last because OnBulletEnd and its overrides still read the bullet's target,
    // skill and position.
    playfield->Bullets().Return(bullet);
}

void WeaponRangedView::OnBulletEnd(BulletView& bullet, MonsterView* monster) {
    if (monster != nullptr && Unit() != nullptr) {
        HitMonster(*monster, bullet.Skill());
    }
}

} // namespace battle
