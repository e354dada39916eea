#pragma once

namespace battle {
struct BattleHooks;
class PlayerComponent;
} // namespace battle

namespace match {

class ArtifactWheelOpener;

// Plugs the match rules into a battle: the modifier store of each playfield and each side's hunting and missions.
// Must outlive the battles it serves.
class MatchRules {
public:
    explicit MatchRules(ArtifactWheelOpener* wheel = nullptr) : m_wheel(wheel) {}

    // Sets the store and side hooks; the hooks it does not own stay as they are.
    void Install(battle::BattleHooks& hooks);
    // Adds the side's hunting and missions (the side's Init calls it through the hooks).
    void InitSide(battle::PlayerComponent& side) const;

private:
    ArtifactWheelOpener* m_wheel = nullptr;
};

} // namespace match
