#include "battle/weapon_unit11.h"

#include "battle/playfield_view.h"
#include "core/game_logger.h"
#include "engine/random.h"

namespace battle {

engine::Vector3 WeaponUnit11::Scatter() const {
    const PlayfieldView* playfield = Playfield();
    if (playfield == nullptr) {
        return engine::Vector3::Zero();
    }
    // The scatter is drawn from the battle's random source, not the units' chance source: it decides no outcome.
    engine::Random& random = playfield->Random();
    const float x = random.Range(-SCATTER, SCATTER);
    const float y = random.Range(-SCATTER, SCATTER);
    return engine::Vector3(x, y, 0.0f);
}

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
