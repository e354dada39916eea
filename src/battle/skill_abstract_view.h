#pragma once

#include "engine/component.h"

#include <cstdint>
#include <memory>

namespace player {
class UserUnitSkill;
}

namespace battle {

class PlayfieldView;
class UnitTemplate;
class UnitView;

// A skill component of a unit: binds to one skill of the unit's player unit record by its skill model id (set by
// the unit's template). The unit view initialises all of them when the unit is created; the weapon is one of them.
class SkillAbstractView : public engine::Component {
public:
    std::int32_t SkillModelId() const { return m_skill_model_id; }
    void SetSkillModelId(std::int32_t id) { m_skill_model_id = id; }
    // Reads the template's settings (skill ids, projectile and effect templates); called when the unit's object is
    // built, before Init.
    virtual void Configure(const UnitTemplate& unit_template);
    // Binds the component to its unit and looks its skill up.
    virtual void Init(UnitView& unit);

    // The player unit skill with the model id; none when the id is not positive or the skill is not unlocked.
    const player::UserUnitSkill* Skill() const { return m_skill.get(); }
    UnitView* Unit() const;
    PlayfieldView* Playfield() const;
    bool Inited() const { return m_inited; }

    // Whether `skill` fires now: a fresh roll for a chance skill, the mana test for an active one; a skill that is
    // none never fires. Each call is an independent try, reported to the battle's chance source.
    bool SkillFires(const player::UserUnitSkill* skill) const;
    // The player unit's skill with that model id (kept alive with this component), none when absent.
    std::shared_ptr<player::UserUnitSkill> LookUpSkill(std::int32_t skill_model_id) const;

private:
    std::int32_t m_skill_model_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_skill;
    engine::Handle<UnitView> m_unit;
    engine::Handle<PlayfieldView> m_playfield;
    bool m_inited = false;
};

} // namespace battle
