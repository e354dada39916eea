/*
 * Prepares a recruit answer for the window: BoundRecruits gives the recruits to play with their
 * items tied to the game data, and GrantedItems then gathers from them the items of the spawns
 * marked give, one entry per spawn with equal items not merged.
 */
#include "windows/recruit_answer.h"

#include "static_data/static_data.h"

namespace windows {

std::vector<network::UnitRecruitResponse::Recruit> BoundRecruits(const network::UnitRecruitResponse& answer,
                                                                 const static_data::StaticData* data) {
    std::vector<network::UnitRecruitResponse::Recruit> recruits =
        answer.recruit ? *answer.recruit : std::vector<network::UnitRecruitResponse::Recruit>{};
    for (network::UnitRecruitResponse::Recruit& recruit : recruits) {
        // Without game data the recruits are still returned, their items left unbound.
        if (!recruit.spawn || data == nullptr) {
            continue;
        }
        for (network::UnitRecruitResponse::Spawn& spawn : *recruit.spawn) {
            if (spawn.item) {
                spawn.item->Bind(*data);
            }
        }
    }
    return recruits;
}

std::vector<static_data::ItemCount> GrantedItems(const std::vector<network::UnitRecruitResponse::Recruit>& recruits) {
    std::vector<static_data::ItemCount> granted;
    for (const network::UnitRecruitResponse::Recruit& recruit : recruits) {
        if (!recruit.spawn) {
            continue;
        }
        for (const network::UnitRecruitResponse::Spawn& spawn : *recruit.spawn) {
            // A spawn without an item adds nothing, even when marked give.
            if (spawn.give && spawn.item) {
                granted.push_back(*spawn.item);
            }
        }
    }
    return granted;
}

} // namespace windows
