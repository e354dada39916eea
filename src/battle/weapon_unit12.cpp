#include "battle/weapon_unit12.h"

#include "battle/monster_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

#include <vector>

namespace battle {

void WeaponUnit12::OnBulletEnd(BulletView& bullet, MonsterView* monster) {
    if (!IsAttackValid(true) || monster == nullptr) {
        return;
    }
    const player::UserUnitSkill* skill = Skill();
    // The area is taken before the target's own hit, which may kill it and change the wave's list.
    std::vector<engine::Handle<MonsterView>> splash;
    if (skill != nullptr) {
        const std::vector<MonsterView*>& area =
            MonstersInArea(monster->GetTransform().Position(), skill->Range, monster);
        splash.assign(area.begin(), area.end());
    }
    WeaponRangedView::OnBulletEnd(bullet, monster);
    for (const engine::Handle<MonsterView>& handle : splash) {
        if (MonsterView* other = handle.Get()) {
            HitMonster(*other, skill);
        }
    }
}

} // namespace battle
