#pragma once

#include "battle/battle_event_log.h"
#include "engine/random.h"
#include "game/battle_starter.h"
#include "match/match_rules.h"
#include "windows/game_battle_windows.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace battle {
struct BattleContext;
class IBattleServer;
class PlayfieldTutorControllerBase;
class PlayfieldView;
} // namespace battle

namespace game {

// Starts the battles of the game on the playfield with the match rules: the services come from the root object at
// each start (the request service for "level_start" and "level_end", the answer updater, the window service, the
// sound, the player and the root's Playfiled, where the battle publishes its playfield), the battle's windows, the
// player's artifact wheel and the summon ribbons are the game's own on the root's window service, and the battle's
// random source is seeded so a seed replays a battle.
// The root's default battle service.
class PlayfieldBattleStarter : public IBattleStarter {
public:
    explicit PlayfieldBattleStarter(std::uint64_t seed = 1);
    ~PlayfieldBattleStarter() override;

    engine::Promise<void> StartGame(int32_t tutor_step) override;

    // The battle's event lines; recording is on while this is set.
    battle::BattleEventLog& EventLog() { return m_log; }
    windows::GameBattleWindows& BattleWindows() { return m_battle_windows; }
    match::MatchRules& Rules() { return m_rules; }
    // Called with the context before each battle starts (a program or test adds its own services).
    std::function<void(battle::BattleContext&)> ConfigureContext;
    // The tutorials' two hooks of every battle: the script of a tutorial battle, and the lobby tutorials asked after
    // a normal one.
    void SetTutorHooks(std::function<battle::PlayfieldTutorControllerBase&(battle::PlayfieldView&, int)> add_tutor,
                       std::function<bool()> check_level_end);

private:
    engine::Random m_random;
    windows::GameBattleWindows m_battle_windows;
    match::MatchRules m_rules{&m_battle_windows, &m_battle_windows};
    battle::BattleEventLog m_log;
    std::unique_ptr<battle::IBattleServer> m_server;
    bool m_registered = false;
    std::function<battle::PlayfieldTutorControllerBase&(battle::PlayfieldView&, int)> m_add_tutor;
    std::function<bool()> m_check_level_end;
};

} // namespace game
