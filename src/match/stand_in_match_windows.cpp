#include "match/stand_in_match_windows.h"

#include "battle/player_component.h"
#include "battle/playfield_holder.h"
#include "battle/playfield_view.h"
#include "core/game_logger.h"
#include "engine/random.h"
#include "match/abilities_controller.h"
#include "player/user_artifacts.h"
#include "player/user_data.h"
#include "static_data/unit.h"

#include <fmt/format.h>

namespace match {

void ArtifactWheelWindow::OnShow() {
    PausingStandInWindow::OnShow();
    m_ring.clear();
    m_awarded = nullptr;
    // If anything needed here is missing, the ring stays empty and m_awarded null; the window then
    // runs its time and closes without adding an artifact.
    battle::PlayfieldView* playfield = Holder != nullptr ? Holder->Get() : nullptr;
    const player::UserData* user = playfield != nullptr ? playfield->Player().User() : nullptr;
    if (user == nullptr || user->Artifacts() == nullptr || Random == nullptr) {
        return;
    }
    for (const auto& artifact : user->Artifacts()->All()) {
        m_ring.push_back(artifact.get());
    }
    if (m_ring.empty()) {
        core::GameLogger::warning("[ArtifactWheelWindow] The player has no artifacts for the wheel");
        return;
    }
    Random->Shuffle(m_ring.begin(), m_ring.end());
    if (m_ring.size() > ITEMS_COUNT) {
        m_ring.resize(ITEMS_COUNT);
    }
    m_awarded = m_ring[static_cast<std::size_t>(Random->Range(0, static_cast<int>(m_ring.size())))];
    // The count is fixed before filling up, so repeats come only from the artifacts drawn first.
    // With 5 artifacts the award is one of indexes 0 to 4, and 7 repeats of those five bring the
    // ring to 12.
    const std::size_t drawn = m_ring.size();
    while (m_ring.size() < ITEMS_COUNT) {
        m_ring.push_back(m_ring[static_cast<std::size_t>(Random->Range(0, static_cast<int>(drawn)))]);
    }
}

// The battle resumes and the window closes whether or not there was an award, so an empty wheel
// cannot leave the battle paused.
void ArtifactWheelWindow::OnDelayPassed() {
    if (m_awarded != nullptr && Abilities != nullptr) {
        Abilities->ArtifactAdd(*m_awarded, true);
    }
    Resume();
    Close();
}

void StandInMatchWindows::Register(engine::Engine& engine) {
    battle::StandInBattleWindows::RegisterStandIn<ArtifactWheelWindow>(engine);
    battle::StandInBattleWindows::RegisterStandIn<RibbonUnitSummonWindow>(engine);
    battle::StandInBattleWindows::RegisterStandIn<RibbonSummonMythicWindow>(engine);
}

void StandInMatchWindows::Open(AbilitiesController& abilities) {
    if (m_windows == nullptr) {
        return;
    }
    m_windows->OpenStandIn<ArtifactWheelWindow>(WHEEL_DELAY, "ArtifactWheelWindow", [&](ArtifactWheelWindow& window) {
        window.Holder = m_windows->Holder();
        window.Random = &m_windows->Random();
        window.Abilities = &abilities;
    });
}

void StandInMatchWindows::UnitSummon(const static_data::Unit& unit, float chance) {
    if (m_windows != nullptr) {
        m_windows->OpenStandIn<RibbonUnitSummonWindow>(UNIT_SUMMON_DELAY,
                                                      fmt::format("RibbonUnitSummonWindow {} {:.0f}", unit.Id, chance));
    }
}

void StandInMatchWindows::SummonMythic(const static_data::Unit& unit) {
    if (m_windows != nullptr) {
        m_windows->OpenStandIn<RibbonSummonMythicWindow>(SUMMON_MYTHIC_DELAY,
                                                        fmt::format("RibbonSummonMythicWindow {}", unit.Id));
    }
}

} // namespace match
