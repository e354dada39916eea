#pragma once

#include "network/operations/unit_recruit_operation.h"
#include "static_data/item_count.h"

#include <vector>

namespace static_data {
class StaticData;
}

namespace windows {

// The recruits of a recruit answer, their items bound to the game data (an answer's counts come unbound).
std::vector<network::UnitRecruitResponse::Recruit> BoundRecruits(const network::UnitRecruitResponse& answer,
                                                                 const static_data::StaticData* data);
// The items of every granted spawn, over all recruits in order.
std::vector<static_data::ItemCount> GrantedItems(const std::vector<network::UnitRecruitResponse::Recruit>& recruits);

} // namespace windows
