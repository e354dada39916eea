#pragma once

namespace battle {
class BotControllerBase;
struct BattleHooks;
class PlayerComponent;
} // namespace battle

namespace match {

class ArtifactWheelOpener;
class SummonRibbons;
class Vibration;

// Plugs the match rules into a battle: the modifier store of each playfield; each side's summon rules, upgrades,
// hunting and missions; the local player's cell picker; and the bot on the partner's side. Must outlive the battles
// it serves; the wheel, ribbons and vibration (each may be null) must outlive it.
class MatchRules {
public:
    explicit MatchRules(ArtifactWheelOpener* wheel = nullptr, SummonRibbons* ribbons = nullptr,
                        Vibration* vibration = nullptr)
        : m_wheel(wheel), m_ribbons(ribbons), m_vibration(vibration) {}

    // Sets the store, side and bot hooks; the hooks it does not own stay as they are.
    void Install(battle::BattleHooks& hooks);
    // Adds the side's rule controllers (the side's Init calls it through the hooks).
    void InitSide(battle::PlayerComponent& side) const;
    // Adds the bot to the partner's side; it binds once the side is initialised.
    battle::BotControllerBase* AddBot(battle::PlayerComponent& partner_side) const;

private:
    ArtifactWheelOpener* m_wheel = nullptr;
    SummonRibbons* m_ribbons = nullptr;
    Vibration* m_vibration = nullptr;
};

} // namespace match
