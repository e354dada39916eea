#pragma once

namespace player {
class UserUnitSkill;
}

namespace battle {

// Where the units' chance draws come from: the critical roll of a hit, the roll of a chance skill and the sale's
// extra special coin. The battle's random source serves them unless the context names one of these (a test scripts
// the outcomes through it).
class UnitChance {
public:
    virtual ~UnitChance() = default;
    // A uniform draw in [0, 1]; `skill` is the skill being rolled, null for a critical roll or another chance.
    virtual float Draw01(const player::UserUnitSkill* skill) = 0;
    // Every skill try of a weapon with its outcome, chance and mana-driven skills alike, in the order tried.
    virtual void OnSkillTried(const player::UserUnitSkill& skill, bool fired) {
        (void)skill;
        (void)fired;
    }
};

} // namespace battle
