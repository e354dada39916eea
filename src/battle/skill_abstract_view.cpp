/*
 * Ties a skill component to its unit and decides whether a skill goes off. Configure stores the
 * model id and Init then resolves it through the unit's player record, so Configure has to run
 * first. Unit and playfield are kept as handles from Init on, and SkillFires resolves them again
 * at each try before it reports the outcome to the playfield.
 */
#include "battle/skill_abstract_view.h"

#include "battle/abilities_controller.h"
#include "battle/playfield_view.h"
#include "battle/unit_data_in_game.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "player/user_unit.h"
#include "player/user_unit_skill.h"

namespace battle {

void SkillAbstractView::Configure(const UnitTemplate& unit_template) {
    m_skill_model_id = unit_template.skill_model_id;
}

void SkillAbstractView::Init(UnitView& unit) {
    m_unit = engine::Handle<UnitView>(&unit);
    m_playfield = engine::Handle<PlayfieldView>(unit.Playfield());
    // The unit handle must be set by now, because LookUpSkill reaches the player record through
    // m_unit.
    m_skill = m_skill_model_id > 0 ? LookUpSkill(m_skill_model_id) : nullptr;
    m_inited = true;
}

UnitView* SkillAbstractView::Unit() const {
    return m_unit.Get();
}

PlayfieldView* SkillAbstractView::Playfield() const {
    return m_playfield.Get();
}

std::shared_ptr<player::UserUnitSkill> SkillAbstractView::LookUpSkill(std::int32_t skill_model_id) const {
    const UnitView* unit = m_unit.Get();
    if (unit == nullptr || unit->Data() == nullptr || unit->Data()->UserUnit() == nullptr || skill_model_id <= 0) {
        return nullptr;
    }
    return unit->Data()->UserUnit()->GetSkill(skill_model_id);
}

bool SkillAbstractView::SkillFires(const player::UserUnitSkill* skill) const {
    if (skill == nullptr) {
        return false;
    }
    const UnitView* unit = m_unit.Get();
    const PlayfieldView* playfield = m_playfield.Get();
    player::SkillRunState state;
    state.unit_view_exists = unit != nullptr;
    state.playfield_exists = playfield != nullptr;
    state.unit_view_mana = unit != nullptr ? unit->Mana().Value() : 0.0f;
    state.playfield_chance_add = playfield != nullptr ? playfield->Abilities().SkillActivationChanceAdd.Value() : 0.0f;
    // The draw goes in as a callback, so a random number is used up only if CanRun calls it.
    const bool fired = skill->CanRun(state, [playfield, skill] { return playfield->DrawUnitChance(skill); });
    if (playfield != nullptr) {
        playfield->ReportSkillTry(*skill, fired);
    }
    return fired;
}

} // namespace battle
