#pragma once

namespace battle {
class UnitPositionView;
}
namespace static_data {
class Unit;
}

namespace match {

// What a scripted tutorial battle's controller decides for the match rules: its next fixed summon unit, which
// replaces the random one, and whether the player may drag between two cells. The rules find it on the playfield's
// tutorial controller; a tutorial controller without it fixes nothing and forbids nothing.
class TutorRules {
public:
    virtual ~TutorRules() = default;
    // Takes the next fixed unit off the script's list; none when the list is used up.
    virtual const static_data::Unit* GetCurrentSummonUnit() = 0;
    virtual bool CanMoveFromTo(const battle::UnitPositionView& from, const battle::UnitPositionView& to) const = 0;
};

} // namespace match
