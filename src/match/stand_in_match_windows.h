#pragma once

#include "battle/stand_in_windows.h"
#include "match/artifact_wheel_opener.h"
#include "match/summon_ribbons.h"

#include <vector>

namespace player {
class UserArtifact;
}

namespace match {

// The artifact wheel until the game's own window exists: it stops the battle while open, lays the ring as the
// wheel does (the player's artifacts shuffled, the first twelve kept, the awarded one drawn from them before the
// ring is filled up with repeats), and when its time has passed adds the awarded artifact for the local player and
// closes, taking no extra spin.
class ArtifactWheelWindow : public battle::PausingStandInWindow {
public:
    static constexpr std::size_t ITEMS_COUNT = 12;

    AbilitiesController* Abilities = nullptr;
    engine::Random* Random = nullptr;

    const std::vector<const player::UserArtifact*>& Ring() const { return m_ring; }
    const player::UserArtifact* Awarded() const { return m_awarded; }

protected:
    void OnShow() override;
    void OnDelayPassed() override;

private:
    std::vector<const player::UserArtifact*> m_ring;
    const player::UserArtifact* m_awarded = nullptr;
};

class RibbonUnitSummonWindow : public battle::TimedStandInWindow {};
class RibbonSummonMythicWindow : public battle::TimedStandInWindow {};

// The match rules' windows through the battle's stand-ins: the local player's artifact wheel and the summon
// ribbons. Bound to the battle's windows once they exist; until then nothing opens.
class StandInMatchWindows : public ArtifactWheelOpener, public SummonRibbons {
public:
    static constexpr float WHEEL_DELAY = 2.0f;
    static constexpr float UNIT_SUMMON_DELAY = 1.5f;
    static constexpr float SUMMON_MYTHIC_DELAY = 2.0f;

    static void Register(engine::Engine& engine);
    void Bind(battle::StandInBattleWindows* windows) { m_windows = windows; }

    void Open(AbilitiesController& abilities) override;
    void UnitSummon(const static_data::Unit& unit, float chance) override;
    void SummonMythic(const static_data::Unit& unit) override;

private:
    battle::StandInBattleWindows* m_windows = nullptr;
};

} // namespace match
