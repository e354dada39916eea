#pragma once

namespace core {

// The groups of in-battle unit upgrades, numbered as the balance data and the match rules number them.
enum class UnitUpgradeGroup {
    COMMON_RARE = 1,
    EPIC = 2,
    LEGENDARY_MYTHIC = 3,
    SUMMON = 4,
};

} // namespace core
