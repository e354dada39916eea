/*
 * Pays wave coins to the unit's side when the skill fires, then goes on to the plain melee attack
 * whether or not anything was paid.
 */
#include "battle/weapon_unit15.h"

#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_data_in_game.h"
#include "core/game_logger.h"
#include "player/user_unit_skill.h"
#include "static_data/item.h"
#include "static_data/items.h"
#include "static_data/static_data.h"

#include <string>

namespace battle {

engine::Promise<void> WeaponUnit15::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    const player::UserUnitSkill* skill = Skill();
    if (SkillFires(skill)) {
        // Data() may be null. If the side or the playfield is missing, the payment is skipped
        // without a log line.
        PlayerComponent* side = Data() != nullptr ? Data()->Player() : nullptr;
        PlayfieldView* playfield = Playfield();
        // A count below 1 would pay nothing or take coins away: skip it with a line for the data's authors.
        if (skill->Count <= 0) {
            core::GameLogger::warning("[WeaponUnit15] Skill " + std::to_string(skill->Id) + " pays " +
                                      std::to_string(skill->Count) + " coins; nothing is paid");
        } else if (side != nullptr && playfield != nullptr) {
            side->AddWaveCoins(static_cast<float>(skill->Count));
            // The coins are credited before this lookup, so a missing coin item costs only the
            // drop's display and not the payment.
            if (const static_data::Item* coin = playfield->Static().Items().WaveCoin()) {
                playfield->ShowItemCountDrop(coin->CreateItemCount(skill->Count), Position());
            }
        }
    }
    return WeaponMeleeView::Attack();
}

} // namespace battle
