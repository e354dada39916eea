#pragma once

#include "battle/weapon_melee_view.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace battle {

// Melee weapon of model 33: never the plain hit. The main skill strikes a 60-degree sector towards the target;
// otherwise the attack pierces a line through the unit towards the target, with the piercing skill when unlocked
// and as plain hits when not.
class WeaponUnit33 : public WeaponMeleeView {
public:
    static constexpr const char* COMMON_PIERCING_SKILL = "common_piercing";
    static constexpr float SECTOR_ANGLE = 60.0f;

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    engine::Promise<void> Attack() override;

    const player::UserUnitSkill* CommonPiercingSkill() const { return m_common_piercing_skill.get(); }

private:
    void SectorStrike();
    void LineStrike();
    // The unit direction from the unit towards the current target (zero when they stand together).
    engine::Vector3 DirectionToTarget() const;
    void HitAll(const std::vector<MonsterView*>& monsters, const player::UserUnitSkill* skill);

    std::int32_t m_common_piercing_skill_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_common_piercing_skill;
    std::vector<MonsterView*> m_struck;
};

} // namespace battle
