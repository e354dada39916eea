#pragma once

#include "battle/weapon_melee_view.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle {

// Melee weapon of model 31: the main skill strikes an area around the target; once the chain skill is unlocked it
// replaces the plain hit, striking the first monsters around the target (as many as its Count) in the wave's order.
class WeaponUnit31 : public WeaponMeleeView {
public:
    static constexpr const char* CHAIN_SKILL = "chain";
    static constexpr const char* SKILL_EFFECT = "skill_effect";
    static constexpr const char* CHAIN_EFFECT = "chain_effect";

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    engine::Promise<void> Attack() override;

    const player::UserUnitSkill* ChainSkill() const { return m_chain_skill.get(); }

private:
    void AreaStrike();
    void ChainStrike();

    std::int32_t m_chain_skill_model_id = 0;
    std::string m_skill_effect_prefab;
    std::string m_chain_effect_prefab;
    std::shared_ptr<player::UserUnitSkill> m_chain_skill;
};

} // namespace battle
