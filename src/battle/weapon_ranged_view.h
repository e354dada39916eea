#pragma once

#include "battle/weapon_abstract_view.h"

#include <string>
#include <string_view>

namespace battle {

class BulletView;

// The plain ranged weapon: half an attack period after the attack starts it fires a pooled projectile at a freshly
// picked target and hits when the projectile arrives. Units of a model without a weapon class of its own use it as
// it is; per-model ranged weapons derive from it.
class WeaponRangedView : public WeaponAbstractView {
public:
    // The impact effect's key among the unit template's effects.
    static constexpr const char* IMPACT_EFFECT = "impact";

    // The plain projectile is the template's "bullet", the impact effect its "impact".
    void Configure(const UnitTemplate& unit_template) override;
    engine::Promise<void> Attack() override;
    bool IsManaSkillAvailable() const override { return false; }
    // Offsets of a projectile's start from the weapon and of its aim from the target; each read may differ.
    virtual engine::Vector3 DeltaStartPosition() { return engine::Vector3::Zero(); }
    virtual engine::Vector3 DeltaToPosition() { return engine::Vector3::Zero(); }
    // A uniform offset in [-half_width, half_width] on x and y, drawn from the battle's random source (not the units'
    // chance source: it decides no outcome); zero without a playfield.
    engine::Vector3 RandomScatter(float half_width) const;
    // The hit when a projectile arrives; `monster` is the one aimed at, none when it has gone since the shot.
    virtual void OnBulletEnd(BulletView& bullet, MonsterView* monster);

    // Fires one projectile of `bullet_template` carrying `skill` at a freshly picked target; resolves once the hit
    // has been applied, rejects (without an error) when there is no target.
    engine::Promise<void> Shoot(const std::string& bullet_template, const player::UserUnitSkill* skill);
    // The same without a promise; false when nothing was fired.
    bool Fire(const std::string& bullet_template, const player::UserUnitSkill* skill);

    const std::string& BulletPrefab() const { return m_bullet_prefab; }
    void SetBulletPrefab(std::string bullet_template) { m_bullet_prefab = std::move(bullet_template); }
    const std::string& EffectPrefab() const { return m_effect_prefab; }

    // A projectile of this weapon has arrived: the impact effect, OnBulletEnd, back to the pool.
    void OnBulletArrived(BulletView& bullet);
    // Plays the unit's `animation`, then shoots `bullet_template` carrying `skill`; both must belong to this weapon
    // (they are read only while it exists). Rejected (without an error) when the unit or the weapon is gone.
    engine::Promise<void> AnimateThenShoot(std::string_view animation, const std::string& bullet_template,
                                           const player::UserUnitSkill* skill);
    // The attack of a skill shooter: rejected while the battle is over or paused, resolved without a unit or target;
    // when the main skill fires, `animation` and a shot of `bullet_template` carrying the skill, else the plain
    // ranged attack.
    engine::Promise<void> SkillShotAttack(std::string_view animation, const std::string& bullet_template);

private:
    BulletView* Launch(const std::string& bullet_template, const player::UserUnitSkill* skill, bool with_promise,
                       engine::Promise<void>* done);

    std::string m_bullet_prefab;
    std::string m_effect_prefab;
};

} // namespace battle
