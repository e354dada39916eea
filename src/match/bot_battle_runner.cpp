/*
 * Follows a battle frame by frame, drives the player's side with a bot and gathers a summary and a
 * hashed log of JSON lines. Event callbacks count summons, sales, boss clears and artifacts as
 * they happen, while AfterFrame ticks the bot, drains the battle log and copies the current
 * totals. Both write into the same summary, which SummaryLines turns into text. AfterFrame is to
 * be called once per frame until it returns false, and Detach ends the runner's use of the
 * playfield.
 */
#include "match/bot_battle_runner.h"

#include "battle/battle_event_log.h"
#include "battle/game_stats.h"
#include "battle/monster_view.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_view_base.h"
#include "battle/wave_controller.h"
#include "engine/game_object.h"
#include "match/abilities_controller.h"
#include "match/bot_controller.h"
#include "match/player_unit_upgrades.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"

#include <cmath>
#include <fmt/format.h>
#include <iterator>

namespace match {

// Log and replay may be null. Without a bot, the player's own BotController is used, or added if
// there is none, and initialised here; a bot passed in is used as it is.
BotBattleRunner::BotBattleRunner(battle::PlayfieldView& playfield, battle::BattleEventLog* log, std::ostream* replay,
                                 battle::BotControllerBase* player_bot)
    : m_playfield(&playfield), m_log(log), m_replay(replay), m_player_bot(player_bot) {
    m_line.reserve(256);
    m_text.reserve(64);
    battle::PlayerComponent& player = playfield.Player();
    if (m_player_bot == nullptr) {
        auto* bot = player.GetGameObject().GetComponent<BotController>();
        if (bot == nullptr) {
            bot = &player.GetGameObject().AddComponent<BotController>();
        }
        bot->Init(player);
        m_player_bot = bot;
    }
    // The tallies point into m_summary and the callbacks capture them and this, so the runner must
    // stay at one address while it is subscribed. The pointers are set before Watch because its
    // callbacks follow them unchecked.
    m_player.summary = &m_summary.player;
    m_partner.summary = &m_summary.partner;
    Watch(player, m_player, "p1");
    Watch(playfield.Bot(), m_partner, "p2");
    m_subscriptions.Add(
        playfield.Wave().OnBossWaveClearedEvent().Subscribe([this](const battle::WaveController::BossWaveClear& clear) {
            ++m_summary.boss_waves_cleared;
            m_summary.fast_boss_clears += clear.fast ? 1 : 0;
        }));
    // Only the match rules' store announces artifacts. With any other store the artifact counters
    // are left alone.
    if (auto* abilities = dynamic_cast<AbilitiesController*>(&playfield.Abilities())) {
        m_subscriptions.Add(abilities->OnArtifactAdded().Subscribe([this](const AbilitiesController::ArtifactAdded& added) {
            ++(added.is_current_player ? m_summary.player : m_summary.partner).artifacts;
        }));
    }
}

BotBattleRunner::~BotBattleRunner() {
    Detach();
}

// Subscriptions go first, because the sale callback uses m_playfield unchecked. Afterwards
// AfterFrame returns false and CheckInvariants reports nothing, while SummaryLines still works
// from the stored numbers. The destructor calls this again after an explicit call.
void BotBattleRunner::Detach() {
    m_subscriptions.Dispose();
    m_playfield = nullptr;
}

// The name is kept as a bare pointer by the sale callback, so it must outlive the subscription, as
// the string literals from the constructor do.
void BotBattleRunner::Watch(battle::PlayerComponent& side, Tally& tally, const char* name) {
    m_subscriptions.Add(side.OnUnitSummonedEvent().Subscribe([&tally](battle::UnitViewBase* unit) {
        ++tally.summary->summons;
        // A summon counts even when the unit or its data is missing; only the mythic counter needs
        // a known type.
        const static_data::Unit* data = unit != nullptr ? unit->StaticUnit() : nullptr;
        const static_data::UnitType* type = data != nullptr ? data->GetUnitType() : nullptr;
        if (type != nullptr && type->ModelId == static_data::UnitType::MYTHICAL) {
            ++tally.summary->mythic_summons;
        }
    }));
    m_subscriptions.Add(side.OnUnitSoldEvent().Subscribe([this, &tally, name](battle::UnitViewBase* unit) {
        ++tally.summary->sold;
        const static_data::Unit* data = unit != nullptr ? unit->StaticUnit() : nullptr;
        m_text.clear();
        m_text.append("\"unit\":");
        m_text.append(battle::BattleEventLog::Quoted(data != nullptr ? std::string_view(data->ModelId) : ""));
        // Written at the moment of the sale, so it comes ahead of the battle log entries that
        // AfterFrame drains later.
        Write(m_playfield->Now(), name, "sell", m_text);
    }));
}

// Builds one line in m_line and never touches m_text, which callers may therefore pass as fields.
// Fields must be finished JSON members without a leading comma; side and kind are not escaped. A
// sale at 12.5 seconds begins with {"t":12.5000,"side":"p1","e":"sell", followed by the unit.
void BotBattleRunner::Write(double time, std::string_view side, std::string_view kind, std::string_view fields) {
    m_line.clear();
    fmt::format_to(std::back_inserter(m_line), R"({{"t":{:.4f},"side":"{}","e":"{}")", time, side, kind);
    if (!fields.empty()) {
        m_line.push_back(',');
        m_line.append(fields);
    }
    m_line.push_back('}');
    for (const char c : m_line) {
        // The cast keeps bytes above 127 from being sign-extended, which would change the upper
        // bits of the hash too. The hash depends on the order of the bytes, so equal lines in
        // another order give another result.
        m_hash ^= static_cast<unsigned char>(c);
        m_hash *= 1099511628211ULL;
    }
    // The line break is hashed as well, and all of this happens without a replay stream too, so
    // the hash is the same whether or not the lines are stored.
    m_hash ^= '\n';
    m_hash *= 1099511628211ULL;
    ++m_lines;
    if (m_replay != nullptr) {
        *m_replay << m_line << '\n';
    }
}

// Returns true while the battle goes on. The frame that finishes it is still recorded in full, and
// later calls return at once without counting a frame.
bool BotBattleRunner::AfterFrame() {
    if (m_playfield == nullptr || m_finished) {
        return false;
    }
    battle::PlayfieldView& playfield = *m_playfield;
    // The bot acts before the log is drained, so entries its actions add to the log belong to this
    // frame.
    if (!playfield.IsPaused() && !playfield.IsFinished() && m_player_bot != nullptr) {
        m_player_bot->Tick(0.0f);
    }
    ++m_summary.frames;
    const double now = playfield.Now();
    if (m_log != nullptr && !m_log->Entries().empty()) {
        for (const battle::BattleEventLog::Entry& entry : m_log->Entries()) {
            if (entry.kind == "merge") {
                // Any side other than p1 is credited to the partner.
                ++(entry.side == "p1" ? m_summary.player : m_summary.partner).merges;
            }
            Write(entry.time, entry.side, entry.kind, entry.fields);
        }
        // Cleared after the loop so that no entry is written or counted twice.
        m_log->Clear();
    }
    // Must come before the damage check below, which compares the totals loaded here with those
    // already written.
    Snapshot();
    if (playfield.HasStats()) {
        for (Tally* tally : {&m_player, &m_partner}) {
            // Writes one line per side with the damage gained since the last one: a total going
            // from 150 to 410.5 gives 260.50. The unrounded total is remembered, so rounding in
            // the text does not add up.
            if (tally->summary->damage != tally->damage_written) {
                m_text.clear();
                fmt::format_to(std::back_inserter(m_text), R"("damage":{:.2f})",
                               tally->summary->damage - tally->damage_written);
                Write(now, tally == &m_player ? "p1" : "p2", "hit", m_text);
                tally->damage_written = tally->summary->damage;
            }
        }
    }
    if (playfield.IsFinished()) {
        m_finished = true;
        m_summary.lost = playfield.Stats().Result == battle::GameResult::LOSE;
        return false;
    }
    return true;
}

// Overwrites values instead of adding to them, so running it again does no harm. It relies on
// AfterFrame having checked m_playfield.
void BotBattleRunner::Snapshot() {
    battle::PlayfieldView& playfield = *m_playfield;
    m_summary.game_seconds = playfield.Now();
    if (playfield.HasStats()) {
        const battle::GameStats& stats = playfield.Stats();
        m_summary.wave = stats.Wave;
        m_summary.monsters_killed = stats.MonsterKilled;
        m_summary.bosses_killed = stats.BossKilled;
        m_summary.player.damage = stats.Player.Damage;
        m_summary.partner.damage = stats.Bot.Damage;
    }
    std::size_t index = 0;
    for (auto [side, summary] :
         {std::pair{&playfield.Player(), &m_summary.player}, std::pair{&playfield.Bot(), &m_summary.partner}}) {
        summary->wave_coins = side->WaveCoin();
        summary->special_coins = side->WaveSpecialCoin();
        summary->units = side->UnitsCount().Value();
        engine::Handle<PlayerUnitUpgrades>& held = m_upgrades[index++];
        // The component is looked up again as long as the handle is empty, so one added during the
        // battle is still found. Slot 0 belongs to the player and slot 1 to the partner.
        if (held.Get() == nullptr) {
            held = engine::Handle<PlayerUnitUpgrades>(side->GetGameObject().GetComponent<PlayerUnitUpgrades>());
        }
        if (const PlayerUnitUpgrades* upgrades = held.Get()) {
            summary->upgrades = 0;
            for (const PlayerUnitUpgrades::Type type : PlayerUnitUpgrades::TYPES) {
                // Level 1 counts as no upgrade: levels 1, 3 and 2 add 0 + 2 + 1 = 3.
                summary->upgrades += upgrades->Level(type).Value() - 1;
            }
        }
    }
}

// Returns the first broken rule as text, or an empty string when none is broken or the runner is
// detached. It changes nothing in the battle.
std::string BotBattleRunner::CheckInvariants() const {
    if (m_playfield == nullptr) {
        return {};
    }
    const battle::PlayfieldView& playfield = *m_playfield;
    for (const battle::PlayerComponent* side : {&playfield.Player(), &playfield.Bot()}) {
        const char* name = side == &playfield.Player() ? "player" : "partner";
        if (side->WaveCoin() < 0 || side->WaveSpecialCoin() < 0) {
            return fmt::format("{} balance below zero: {} coins, {} special", name, side->WaveCoin(),
                               side->WaveSpecialCoin());
        }
        // Standing exactly at the limit is allowed; with a limit of 20, only 21 units or more are
        // reported.
        if (side->UnitsCount().Value() > playfield.UnitsMaxCount().Value()) {
            return fmt::format("{} holds {} units over the limit {}", name, side->UnitsCount().Value(),
                               playfield.UnitsMaxCount().Value());
        }
        // Infinity is reported along with NaN, here and in the checks below.
        if (!std::isfinite(side->WaveCoinRemainder()) || !std::isfinite(side->WaveSpecialCoinRemainder())) {
            return fmt::format("{} coin remainder is not a number", name);
        }
        std::vector<battle::UnitViewBase*> units;
        side->CollectUnitsInOrder(units);
        for (const battle::UnitViewBase* unit : units) {
            if (!std::isfinite(unit->Mana().Value())) {
                return fmt::format("{} unit mana is not a number", name);
            }
        }
    }
    if (playfield.HasStats() &&
        (!std::isfinite(playfield.Stats().Player.Damage) || !std::isfinite(playfield.Stats().Bot.Damage))) {
        return "damage is not a number";
    }
    for (const battle::MonsterView* monster : playfield.Wave().Monsters()) {
        if (!std::isfinite(monster->HP().Value())) {
            return "monster hit points are not a number";
        }
    }
    return {};
}

// Reads only the runner's own counters, so the text shows the battle as of the last AfterFrame
// plus any events counted since.
std::vector<std::string> BotBattleRunner::SummaryLines() const {
    const Summary& s = m_summary;
    std::vector<std::string> lines;
    lines.push_back(fmt::format("battle: {} after {:.1f} game seconds, {} frames",
                                s.lost ? "lost" : "stopped at the cap", s.game_seconds, s.frames));
    lines.push_back(fmt::format("waves reached: {}", s.wave));
    lines.push_back(fmt::format("kills: {} monsters, {} bosses", s.monsters_killed, s.bosses_killed));
    lines.push_back(fmt::format("boss waves cleared: {} ({} fast)", s.boss_waves_cleared, s.fast_boss_clears));
    for (const auto& [name, side] : {std::pair{"player", &s.player}, std::pair{"partner", &s.partner}}) {
        lines.push_back(fmt::format("{}: {} summons ({} mythic), {} merges, {} sold, {} upgrades, {} artifacts, damage "
                                    "{:.0f}, {} units, {} coins, {} special",
                                    name, side->summons, side->mythic_summons, side->merges, side->sold,
                                    side->upgrades, side->artifacts, side->damage, side->units, side->wave_coins,
                                    side->special_coins));
    }
    // The hash is padded to 16 hex digits, so two runs can be compared as plain text.
    lines.push_back(fmt::format("event log: {} lines, hash {:016x}", m_lines, m_hash));
    return lines;
}

} // namespace match
