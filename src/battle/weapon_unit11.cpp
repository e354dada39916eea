#include "battle/weapon_unit11.h"

#include "battle/playfield_view.h"
#include "core/game_logger.h"

namespace battle {

engine::Promise<void> WeaponUnit11::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    if (SkillFires(Skill())) {
        // Not awaited: the plain part of the attack runs beside the skill shot.
        Shoot(BulletPrefab(), Skill()).Catch([](const engine::Error& error) {
            if (!error.IsEmpty()) {
                core::GameLogger::warning("[WeaponUnit11] A skill shot failed: " + error.ToString());
            }
        });
    }
    return WeaponRangedView::Attack();
}

} // namespace battle
