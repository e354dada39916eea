#pragma once

namespace static_data {
class Unit;
}

namespace match {

// The ribbons a summon shows for the local player: a rare unit's arrival with its rarity's share, and a mythic
// unit's arrival. The battle HUD's windows implement it; a battle without them shows none.
class SummonRibbons {
public:
    virtual ~SummonRibbons() = default;
    // `chance` is the rarity's share of the side's normal-summon weights, in percent.
    virtual void UnitSummon(const static_data::Unit& unit, float chance) = 0;
    virtual void SummonMythic(const static_data::Unit& unit) = 0;
};

} // namespace match
