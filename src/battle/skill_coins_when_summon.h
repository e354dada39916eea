#pragma once

#include "battle/skill_abstract_view.h"

namespace battle {

// Pays its skill's "Count" wave coins to the unit's side at every creation of the unit (summon, mythic summon and
// merge result alike), showing a drop of the whole coins.
class SkillCoinsWhenSummon : public SkillAbstractView {
public:
    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
};

} // namespace battle
