/*
 * Plays one side of a battle by polling: Init caches the player and its components, and Tick then
 * reads the battle state afresh on each pass and acts on it. A pass runs in priority order: hunt,
 * mythic summon, merge, ordinary summon, gamble, upgrade, sale. A successful mythic summon or
 * merge ends the pass, so later steps see the changed field only on the next one. Decisions about
 * units rest on the rarity ranks from Rank, and one scratch vector is shared by the steps that
 * list the player's units.
 */
#include "app/player_bot.h"

#include "battle/lock_component.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_group_view.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "battle/unit_view.h"
#include "battle/wave_controller.h"
#include "core/settings.h"
#include "engine/game_object.h"
#include "match/hunting_component.h"
#include "match/player_unit_upgrades.h"
#include "match/summon_controller.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"

#include <array>
#include <string_view>

namespace app {

namespace {

using Upgrade = match::PlayerUnitUpgrades::Type;

// Common, Rare, Epic, Legend, Mythical: 0..4; unknown last.
int Rank(const static_data::UnitType* type) {
    // A missing type gets the same rank as an unknown one, 5. That puts it last in Merge and
    // outside the rank tests for upgrades and sales.
    if (type == nullptr) {
        return 5;
    }
    // The position in this array is the rank, and the literals 1, 2, 3 and 4 compared further down
    // depend on this order.
    static constexpr std::array<std::string_view, 5> ORDER = {
        static_data::UnitType::COMMON, static_data::UnitType::RARE, static_data::UnitType::EPIC,
        static_data::UnitType::LEGEND, static_data::UnitType::MYTHICAL};
    for (std::size_t i = 0; i < ORDER.size(); ++i) {
        if (type->ModelId == ORDER[i]) {
            return static_cast<int>(i);
        }
    }
    return 5;
}

int RankOf(const battle::UnitViewBase* unit) {
    return Rank(unit != nullptr && unit->StaticUnit() != nullptr ? unit->StaticUnit()->GetUnitType() : nullptr);
}

int RankOf(const battle::UnitPositionView* cell) {
    return Rank(cell->Unit() != nullptr ? cell->Unit()->GetUnitType() : nullptr);
}

} // namespace

// Keeps raw pointers that the bot does not own, so the player and its components must outlive its
// ticks. Without a SummonController Tick does nothing at all; without the upgrades or the hunting
// component only the steps that need them are skipped.
void PlayerBot::Init(battle::PlayerComponent& player) {
    m_player = &player;
    engine::GameObject& object = player.GetGameObject();
    m_summon = object.GetComponent<match::SummonController>();
    m_upgrades = object.GetComponent<match::PlayerUnitUpgrades>();
    m_hunting = object.GetComponent<match::HuntingComponent>();
    m_units_scratch.reserve(64);
}

void PlayerBot::Tick(float dt) {
    (void)dt;
    if (m_player == nullptr || m_summon == nullptr) {
        return;
    }
    battle::PlayfieldView* playfield = m_player->Playfield();
    // The delay is checked last, so it is consulted only once the battle is initialised, running
    // and unfinished.
    if (playfield == nullptr || !playfield->Inited() || !m_player->Inited() || playfield->IsPaused() ||
        playfield->IsFinished() || !m_delay.Check(playfield->Now())) {
        return;
    }
    // Accepting a hunt does not use up the pass; the steps below still run.
    ConsiderHunt();
    if (SummonMythic() || Merge()) {
        return;
    }
    // In a boss wave one cell stays free for the boss reward: with room at the clear the reward is offered and the
    // next wave comes at once.
    const bool keep_room = InBossWave();
    // A lambda because it is evaluated again after the summon below may have changed the count. In
    // a boss wave with a limit of 20, 18 units still leave room (19 < 20) but 19 do not.
    const auto room = [&] {
        return m_summon->CanSummonByMaxCount() &&
               (!keep_room || m_player->UnitsCount().Value() + 1 < m_player->Playfield()->UnitsMaxCount().Value());
    };
    // Already full in a boss wave: a sale is the only way to get the free cell back, so upgrades
    // are left out of this pass.
    if (keep_room && !m_summon->CanSummonByMaxCount()) {
        SellWeakestLoneUnit();
        return;
    }
    if (room() && m_summon->CanSummon()) {
        m_summon->Summon();
    }
    if (room()) {
        Gamble();
        return;
    }
    // Reached below the limit only when the one free cell is being kept for the boss reward, so
    // neither an upgrade nor a sale follows.
    if (m_summon->CanSummonByMaxCount()) {
        return;
    }
    // Full: wave coins go to the upgrades; when none is left to buy, the weakest lone unit makes room for a summon.
    if (!UpgradeWithWaveCoins() && (m_summon->CanSummon() || CanGamble())) {
        SellWeakestLoneUnit();
    }
}

// True only when a unit really came out; a summon that returns null lets Tick go on to Merge.
bool PlayerBot::SummonMythic() {
    const static_data::Unit* mythic = m_player->GetRandomMythicAvailableToSummon();
    return mythic != nullptr && m_summon->SummonMythic(*mythic) != nullptr;
}

bool PlayerBot::Merge() {
    battle::UnitPositionsView* cells = m_player->Positions();
    if (cells == nullptr) {
        return false;
    }
    const std::vector<battle::UnitPositionsView::Move> moves = cells->GetAvailableMoves(true);
    // Points into the moves vector, which must therefore stay alive and unchanged until the move
    // is made.
    const battle::UnitPositionsView::Move* best = nullptr;
    for (const battle::UnitPositionsView::Move& move : moves) {
        // Only the first cell of each move is ranked. The strict comparison keeps the earliest of
        // equals: with ranks 2, 0, 0 the second move wins.
        if (best == nullptr || RankOf(move.first) < RankOf(best->first)) {
            best = &move;
        }
    }
    if (best == nullptr) {
        return false;
    }
    cells->MoveSeveralUnits(*best->first, *best->second);
    return true;
}

bool PlayerBot::Gamble() {
    if (m_upgrades != nullptr && m_upgrades->CanUpgrade(Upgrade::LEGENDARY_MYTHIC) &&
        m_upgrades->CanUpgradeByMaxLevel(Upgrade::LEGENDARY_MYTHIC)) {
        m_units_scratch.clear();
        m_player->CollectUnitsInOrder(m_units_scratch);
        for (const battle::UnitViewBase* unit : m_units_scratch) {
            // Ranks 3 and 4 are Legend and Mythical. One such unit is enough, and the upgrade's
            // result is returned at once, so an upgrade and a gamble never share a call.
            if (RankOf(unit) == 3 || RankOf(unit) == 4) {
                return m_upgrades->Upgrade(Upgrade::LEGENDARY_MYTHIC);
            }
        }
    }
    if (!CanGamble()) {
        return false;
    }
    // The status is not read afterwards: true means that the gamble was tried, not that a unit
    // appeared. The dereference of Rare() relies on the null test in CanGamble.
    match::SummonStatus status = match::SummonStatus::FailNoUnit;
    m_summon->Summon(*m_player->Playfield()->Static().UnitTypes().Rare(), status);
    return true;
}

bool PlayerBot::CanGamble() const {
    // The Rare gamble gives the most units for its price.
    const static_data::UnitType* rare = m_player->Playfield()->Static().UnitTypes().Rare();
    return rare != nullptr && m_summon->CanSummonByType(*rare);
}

bool PlayerBot::UpgradeWithWaveCoins() {
    if (m_upgrades == nullptr) {
        return false;
    }
    // Weigh each group by the units it strengthens; the summon weights come last.
    std::array<int, 2> units{};
    m_units_scratch.clear();
    m_player->CollectUnitsInOrder(m_units_scratch);
    for (const battle::UnitViewBase* unit : m_units_scratch) {
        const int rank = RankOf(unit);
        // Slot 0 counts Common and Rare together, slot 1 Epic; ranks 3 to 5 count for neither.
        if (rank <= 1) {
            ++units[0];
        } else if (rank == 2) {
            ++units[1];
        }
    }
    // A tie favours COMMON_RARE: 3 Common, 2 Rare and 5 Epic units give 5 against 5, so Epic comes
    // second.
    const std::array<Upgrade, 3> order = units[1] > units[0]
                                             ? std::array<Upgrade, 3>{Upgrade::EPIC, Upgrade::COMMON_RARE, Upgrade::SUMMON}
                                             : std::array<Upgrade, 3>{Upgrade::COMMON_RARE, Upgrade::EPIC, Upgrade::SUMMON};
    for (const Upgrade type : order) {
        // A group without units is passed over even when affordable, while SUMMON needs none. At
        // most one upgrade is attempted per call.
        if ((type == Upgrade::SUMMON || units[type == Upgrade::EPIC ? 1 : 0] > 0) && m_upgrades->CanUpgrade(type) &&
            m_upgrades->CanUpgradeByMaxLevel(type)) {
            return m_upgrades->Upgrade(type);
        }
    }
    return false;
}

bool PlayerBot::SellWeakestLoneUnit() {
    battle::UnitPositionsView* cells = m_player->Positions();
    if (cells == nullptr) {
        return false;
    }
    battle::UnitView* weakest = nullptr;
    for (battle::UnitPositionView* cell : cells->All()) {
        battle::UnitGroupBase* group = cell->UnitGroup();
        // Stacked units are left alone, as they are on their way to a merge. The size test also
        // guarantees that front() exists.
        if (group == nullptr || group->Units().size() != 1) {
            continue;
        }
        auto* unit = dynamic_cast<battle::UnitView*>(group->Units().front());
        // Only unlocked Common or Rare units qualify, so a field without a lone one sells nothing.
        // Among equal ranks the first cell found wins.
        if (unit != nullptr && RankOf(unit) <= 1 && !unit->Lock().IsLocked() &&
            (weakest == nullptr || RankOf(unit) < RankOf(weakest))) {
            weakest = unit;
        }
    }
    auto* group = weakest != nullptr ? dynamic_cast<battle::UnitGroupView*>(weakest->Group()) : nullptr;
    if (group == nullptr) {
        return false;
    }
    group->SellUnit(*weakest);
    return true;
}

// No current wave counts as an ordinary one here, whereas ConsiderHunt refuses to act without a
// wave.
bool PlayerBot::InBossWave() const {
    const static_data::Wave* current = m_player->Playfield()->Wave().CurrentWave().Value();
    return current != nullptr && current->BossId != 0;
}

void PlayerBot::ConsiderHunt() {
    if (m_hunting == nullptr || m_hunting->CurrentHuntMonster().Value() == nullptr) {
        return;
    }
    // A hunt monster spawned in a boss wave holds that wave up and must die before its time is up; one spawned just
    // before a boss wave walks through it. Either may cost the battle, so the hunt waits for an ordinary wave with
    // time for it.
    const battle::WaveController& waves = m_player->Playfield()->Wave();
    const static_data::Wave* current = waves.CurrentWave().Value();
    if (current == nullptr || current->BossId != 0) {
        return;
    }
    const std::vector<const static_data::Wave*>& list = waves.WaveList();
    const std::size_t next = static_cast<std::size_t>(waves.CurrentWaveIndex().Value()) + 1;
    // On the last wave next equals the list size, so no boss is expected.
    const bool boss_next = next < list.size() && list[next]->BossId != 0;
    const auto duration = static_cast<float>(m_player->Playfield()->Settings().HuntDuration);
    // With a hunt of 30 seconds, 20 left before a boss wave means waiting, while exactly 30 is
    // enough.
    if (boss_next && waves.TimeLeftToWaveEnd().Value() < duration) {
        return;
    }
    m_hunting->GenerateMonster();
}

} // namespace app
