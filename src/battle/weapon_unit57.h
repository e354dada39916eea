#pragma once

#include "battle/weapon_melee_view.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle {

class MonsterView;

// Model 57 (melee): the ultimate executes one monster in range that is neither a boss nor a hunt monster and pays
// the side special coins for it.
class WeaponUnit57 : public WeaponMeleeView {
public:
    static constexpr const char* ULT_SKILL = "ult";
    static constexpr const char* ULT_EXPLOSION = "ult_explosion";

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    bool IsManaSkillAvailable() const override { return m_ult_skill != nullptr; }
    engine::Promise<void> Attack() override;

    const player::UserUnitSkill* UltSkill() const { return m_ult_skill.get(); }

private:
    void Execute();
    // The first monster within the unit's range that may be executed, or none.
    MonsterView* ExecutionTarget();

    std::int32_t m_ult_skill_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_ult_skill;
    std::string m_ult_explosion;
};

} // namespace battle
