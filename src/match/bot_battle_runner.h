#pragma once

#include "engine/disposable.h"
#include "engine/object.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace battle {
class BattleEventLog;
class BotControllerBase;
class PlayerComponent;
class PlayfieldView;
class UnitViewBase;
} // namespace battle

namespace match {

class PlayerUnitUpgrades;

// Runs a battle with a bot on both sides: the partner's bot comes with the match rules, the player's side gets the
// given one (or else the partner's kind of bot) and it is stepped after every battle step. It tallies what each side
// did, turns the battle's events and its own (sales, the damage dealt per step) into JSON lines with a running hash,
// and checks the battle's invariants.
// The playfield must outlive Attach's subscriptions, or Detach must run first.
class BotBattleRunner {
public:
    struct SideSummary {
        std::int64_t summons = 0;
        std::int64_t mythic_summons = 0;
        std::int64_t merges = 0;
        std::int64_t sold = 0;
        std::int64_t upgrades = 0;
        std::int64_t artifacts = 0;
        float damage = 0.0f;
        std::int64_t wave_coins = 0;
        std::int64_t special_coins = 0;
        std::int64_t units = 0;
    };
    struct Summary {
        std::int32_t wave = 0;
        std::int32_t monsters_killed = 0;
        std::int32_t bosses_killed = 0;
        std::int32_t boss_waves_cleared = 0;
        std::int32_t fast_boss_clears = 0;
        bool lost = false;
        double game_seconds = 0.0;
        std::int64_t frames = 0;
        SideSummary player;
        SideSummary partner;
    };

    // `log` is the battle context's event log (drained after each step); `replay` receives the JSON lines when given.
    // `player_bot`, when given, must be bound to the player's side and outlive the runner.
    BotBattleRunner(battle::PlayfieldView& playfield, battle::BattleEventLog* log, std::ostream* replay = nullptr,
                    battle::BotControllerBase* player_bot = nullptr);
    ~BotBattleRunner();
    BotBattleRunner(const BotBattleRunner&) = delete;
    BotBattleRunner& operator=(const BotBattleRunner&) = delete;

    // After the engine's frame: steps the player's bot, drains the event lines and updates the summary. False once
    // the battle has a result (the summary then stays as it was at the end).
    bool AfterFrame();
    void Detach();

    const Summary& GetSummary() const { return m_summary; }
    // FNV-1a over every JSON line so far.
    std::uint64_t LogHash() const { return m_hash; }
    std::int64_t LogLines() const { return m_lines; }
    // The first broken invariant (negative balance, more units than the limit, a value that is not a number), or
    // empty.
    std::string CheckInvariants() const;
    // The summary as printed lines.
    std::vector<std::string> SummaryLines() const;

private:
    struct Tally {
        SideSummary* summary = nullptr;
        float damage_written = 0.0f;
    };

    void Watch(battle::PlayerComponent& side, Tally& tally, const char* name);
    // One JSON line: the time, the side, the kind and the given members.
    void Write(double time, std::string_view side, std::string_view kind, std::string_view fields);
    void Snapshot();

    battle::PlayfieldView* m_playfield = nullptr;
    battle::BattleEventLog* m_log = nullptr;
    std::ostream* m_replay = nullptr;
    battle::BotControllerBase* m_player_bot = nullptr;
    engine::CompositeDisposable m_subscriptions;
    Summary m_summary;
    Tally m_player;
    Tally m_partner;
    std::uint64_t m_hash = 1469598103934665603ULL;
    std::int64_t m_lines = 0;
    std::string m_line;
    std::string m_text;
    bool m_finished = false;
    // Each side's upgrades, found once rather than searched on every frame.
    engine::Handle<PlayerUnitUpgrades> m_upgrades[2];
};

} // namespace match
