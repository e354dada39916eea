/*
 * Pays wave coins to a unit's side during Init, using the skill whose id Configure took from the
 * template. The base Init has to run first, since it fills in the skill and the playfield read
 * here.
 */
#include "battle/skill_coins_when_summon.h"

#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_data_in_game.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "player/user_unit_skill.h"
#include "static_data/item.h"
#include "static_data/items.h"
#include "static_data/static_data.h"

#include <cmath>

namespace battle {

void SkillCoinsWhenSummon::Configure(const UnitTemplate& unit_template) {
    SetSkillModelId(unit_template.coins_when_summon_skill);
}

void SkillCoinsWhenSummon::Init(UnitView& unit) {
    SkillAbstractView::Init(unit);
    const player::UserUnitSkill* skill = Skill();
    PlayfieldView* playfield = Playfield();
    PlayerComponent* side = unit.Data() != nullptr ? unit.Data()->Player() : nullptr;
    if (skill == nullptr || playfield == nullptr || side == nullptr) {
        return;
    }
    const float count = skill->ParamValue("Count");
    // Only the drop is rounded down: a count of 2.5 shows 2 coins while 2.5 goes to AddWaveCoins.
    // A count of 0.5 shows no drop and is still passed on.
    const auto whole = static_cast<std::int64_t>(std::floor(count));
    if (whole > 0) {
        if (const static_data::Item* coin = playfield->Static().Items().WaveCoin()) {
            playfield->ShowItemCountDrop(coin->CreateItemCount(whole), GetTransform().Position());
        }
    }
    side->AddWaveCoins(count);
}

} // namespace battle
