#pragma once

#include "battle/weapon_abstract_view.h"

namespace battle {

// The plain melee weapon: the attack hits the target half an attack period after it starts. Units of a model
// without a weapon class of its own use it as it is; per-model melee weapons derive from it.
class WeaponMeleeView : public WeaponAbstractView {
public:
    // Rejected (without an error) while the battle has a result or the playfield is paused; otherwise the attack
    // sound, the "attack" animation and the plain hit on the target current at the hit moment.
    engine::Promise<void> Attack() override;
    bool IsManaSkillAvailable() const override { return false; }

protected:
    // The plain hit on the current target, when it and the unit still exist.
    void PlainHit();
};

} // namespace battle
