#pragma once

#include "battle/weapon_melee_view.h"

#include <cstdint>
#include <memory>

namespace battle {

// Melee weapon of model 36: the hit on the target carries the main skill when it fires, and once the slash skill
// is unlocked every attack also slashes the area where the target stood when the attack began.
class WeaponUnit36 : public WeaponMeleeView {
public:
    static constexpr const char* SLASH_SKILL = "slash";

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    engine::Promise<void> Attack() override;

    const player::UserUnitSkill* SlashSkill() const { return m_slash_skill.get(); }

private:
    void Strike(engine::Vector3 slash_at, bool skilled);

    std::int32_t m_slash_skill_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_slash_skill;
};

} // namespace battle
