#pragma once

#include "battle/battle_event_log.h"
#include "engine/random.h"
#include "game/battle_starter.h"
#include "match/match_rules.h"
#include "match/stand_in_match_windows.h"
#include "windows/game_battle_windows.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace battle {
struct BattleContext;
class IBattleServer;
class StandInBattleWindows;
} // namespace battle

namespace game {

// Starts the battles of the game on the playfield with the match rules: the services come from the root object at
// each start (the request service for "level_start" and "level_end", the answer updater, the window service, the
// sound, the player and the root's Playfiled, where the battle publishes its playfield), the battle's windows and
// the summon ribbons are the game's own on the root's window service (the boss reward and the player's artifact
// wheel are still headless stand-ins there), and the battle's random source is seeded so a seed replays a battle.
// The root's default battle service.
class PlayfieldBattleStarter : public IBattleStarter {
public:
    explicit PlayfieldBattleStarter(std::uint64_t seed = 1);
    ~PlayfieldBattleStarter() override;

    engine::Promise<void> StartGame(int32_t tutor_step) override;

    // The battle's event lines; recording is on while this is set.
    battle::BattleEventLog& EventLog() { return m_log; }
    // The stand-ins of the windows not built yet (the boss reward and the artifact wheel).
    battle::StandInBattleWindows* Windows() const { return m_windows.get(); }
    windows::GameBattleWindows& BattleWindows() { return m_battle_windows; }
    match::MatchRules& Rules() { return m_rules; }
    // Called with the context before each battle starts (a program or test adds its own services).
    std::function<void(battle::BattleContext&)> ConfigureContext;

private:
    engine::Random m_random;
    // The player's artifact wheel; it opens on the battle's stand-in windows.
    match::StandInMatchWindows m_match_windows;
    windows::GameBattleWindows m_battle_windows;
    match::MatchRules m_rules{&m_match_windows, &m_battle_windows};
    battle::BattleEventLog m_log;
    std::unique_ptr<battle::IBattleServer> m_server;
    std::unique_ptr<battle::StandInBattleWindows> m_windows;
    bool m_registered = false;
};

} // namespace game
