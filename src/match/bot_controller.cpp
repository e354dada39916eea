/*
 * Drives one side of a battle: two timers on the playfield clock pace Tick, which then issues
 * sales, summons, upgrades, hunt accepts and group moves through the side's own controllers. Init
 * has to come first, since Tick returns at once while the side or its summon rules are unbound.
 * The strategy is rolled in Init and again after each upgrade or gamble that RunStrategy makes.
 * The scratch lists are members reused between calls, so a method clears them before filling them
 * and their content means nothing afterwards.
 */
#include "match/bot_controller.h"

#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_group_view.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "battle/unit_view.h"
#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "foundation/utils_collections.h"
#include "match/hunting_component.h"
#include "match/player_unit_upgrades.h"
#include "match/summon_controller.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"

#include <algorithm>
#include <span>

namespace match {

namespace {

// Gives null when the unit, its static data or its type is missing, so callers need a single test.
const static_data::UnitType* TypeOf(const battle::UnitViewBase* unit) {
    return unit != nullptr && unit->StaticUnit() != nullptr ? unit->StaticUnit()->GetUnitType() : nullptr;
}

// A unit with an empty list is recommended nowhere: it counts as misplaced, yet MoveOneOf then
// finds no target for it.
bool IsRecommended(const static_data::Unit& unit, std::int32_t cell_id) {
    return std::find(unit.RecommendedPositions.begin(), unit.RecommendedPositions.end(), cell_id) !=
           unit.RecommendedPositions.end();
}

} // namespace

// The summon rules and upgrades are looked up once, so they must already be on the object;
// MatchRules::InitSide adds both before it calls this. Calling it again rebinds the side and rolls
// a new strategy.
void BotController::Init(battle::PlayerComponent& player) {
    m_player = &player;
    engine::GameObject& object = player.GetGameObject();
    m_summon = object.GetComponent<SummonController>();
    m_upgrades = object.GetComponent<PlayerUnitUpgrades>();
    if (battle::PlayfieldView* playfield = player.Playfield()) {
        const static_data::UnitTypes& types = playfield->Static().UnitTypes();
        m_summon_types = {types.Rare(), types.Epic(), types.Legend()};
    }
    // Room set aside up front so that the ticks rarely allocate; these are not limits, and the
    // lists may grow past them.
    m_units_scratch.reserve(64);
    m_melee_scratch.reserve(32);
    m_ranged_scratch.reserve(32);
    m_targets_scratch.reserve(32);
    ChangeStrategySpecialWaveCoin();
}

// Upgrading is considered only with at least two Legend or Mythical units on the side; otherwise
// the bot gambles for units.
void BotController::ChangeStrategySpecialWaveCoin() {
    if (m_player == nullptr || m_player->Playfield() == nullptr) {
        m_strategy = BotStrategy::UNIT_GENERATION;
        return;
    }
    m_units_scratch.clear();
    m_player->CollectUnitsInOrder(m_units_scratch);
    int rare_units = 0;
    for (const battle::UnitViewBase* unit : m_units_scratch) {
        const static_data::UnitType* type = TypeOf(unit);
        if (type != nullptr &&
            (type->ModelId == static_data::UnitType::LEGEND || type->ModelId == static_data::UnitType::MYTHICAL)) {
            ++rare_units;
        }
    }
    // The draw is made only when the count passes, because && stops early; swapping the operands
    // would change how many values are taken from the playfield's random source. With two such
    // units a draw of 0.3 picks the upgrade and 0.7 picks unit generation; with one unit nothing
    // is drawn.
    m_strategy = rare_units > 1 && m_player->Playfield()->Random().Value() < UPGRADE_MYTHIC_CHANCE
                     ? BotStrategy::UPGRADE_MYTHIC
                     : BotStrategy::UNIT_GENERATION;
}

void BotController::Tick(float dt) {
    (void)dt;
    if (m_player == nullptr || m_summon == nullptr) {
        return;
    }
    battle::PlayfieldView* playfield = m_player->Playfield();
    // The bot may be ticked before the battle is set up, so both the playfield and the side must
    // be ready before a timer is asked.
    if (playfield == nullptr || !playfield->Inited() || !m_player->Inited()) {
        return;
    }
    const double now = playfield->Now();
    // The mythic timer has priority. Its tick ends here even when no mythic is available, so the
    // ordinary timer is not asked until the next Tick.
    if (m_mythic_delay_checker.Check(now)) {
        if (const static_data::Unit* mythic = m_player->GetRandomMythicAvailableToSummon()) {
            m_summon->SummonMythic(*mythic);
        }
        return;
    }
    if (!m_delay_checker.Check(now)) {
        return;
    }
    // The sale comes before the summon so that the place it frees can be filled in the same tick.
    // The limit is tested again below because there may have been no Common unit to sell.
    if (!m_summon->CanSummonByMaxCount()) {
        SellRandomCommon();
    }
    if (m_summon->CanSummon() && m_summon->CanSummonByMaxCount()) {
        m_summon->Summon();
    }
    RunStrategy();
    // The cast also gives null for a side without hunting, so no separate check is needed.
    if (auto* hunting = dynamic_cast<HuntingComponent*>(m_player->Hunting())) {
        if (hunting->CurrentHuntMonster().Value() != nullptr) {
            hunting->GenerateMonster();
        }
    }
    if (battle::UnitPositionsView* cells = m_player->Positions()) {
        const std::vector<battle::UnitPositionsView::Move> moves = cells->GetAvailableMoves(true);
        // Merging goes first: a group is sent to a recommended cell only in a tick that offers no
        // merge, so a tick makes at most one of the two moves.
        if (!moves.empty()) {
            // The index relies on Range leaving out its upper bound: three moves give 0, 1 or 2.
            // The same holds for the other random picks here.
            const auto& [from, to] =
                moves[static_cast<std::size_t>(playfield->Random().Range(0, static_cast<int>(moves.size())))];
            cells->MoveSeveralUnits(*from, *to);
        } else {
            CheckRecommendedPositions();
        }
    }
}

// Expects a bound side with a playfield, which Tick has checked.
void BotController::SellRandomCommon() {
    m_units_scratch.clear();
    m_player->CollectUnitsInOrder(m_units_scratch);
    // Units without a type are dropped too, so they are never picked for sale.
    std::erase_if(m_units_scratch, [](const battle::UnitViewBase* unit) {
        const static_data::UnitType* type = TypeOf(unit);
        return type == nullptr || type->ModelId != static_data::UnitType::COMMON;
    });
    if (m_units_scratch.empty()) {
        return;
    }
    battle::UnitViewBase* chosen = m_units_scratch[static_cast<std::size_t>(
        m_player->Playfield()->Random().Range(0, static_cast<int>(m_units_scratch.size())))];
    // The sale goes through the unit's group; a unit that is not in a UnitGroupView stays unsold.
    auto* view = dynamic_cast<battle::UnitView*>(chosen);
    auto* group = view != nullptr ? dynamic_cast<battle::UnitGroupView*>(view->Group()) : nullptr;
    if (group != nullptr) {
        group->SellUnit(*view);
    }
}

// Makes at most one upgrade or one gamble per call.
void BotController::RunStrategy() {
    if (m_strategy == BotStrategy::UPGRADE_MYTHIC) {
        if (m_upgrades != nullptr && m_upgrades->CanUpgrade(PlayerUnitUpgrades::Type::LEGENDARY_MYTHIC) &&
            m_upgrades->CanUpgradeByMaxLevel(PlayerUnitUpgrades::Type::LEGENDARY_MYTHIC)) {
            m_upgrades->Upgrade(PlayerUnitUpgrades::Type::LEGENDARY_MYTHIC);
            ChangeStrategySpecialWaveCoin();
        }
        // Reached with or without an upgrade: under this strategy the bot does not gamble in the
        // meantime.
        return;
    }
    // The affordable types are packed at the front. If only the first and third can be paid for,
    // they take slots 0 and 1, count is 2 and the span leaves out the null slot.
    std::array<const static_data::UnitType*, 3> affordable{};
    std::size_t count = 0;
    for (const static_data::UnitType* type : m_summon_types) {
        if (type != nullptr && m_summon->CanSummonByType(*type)) {
            affordable[count++] = type;
        }
    }
    if (count == 0) {
        return;
    }
    // The weight is the type's summon probability, which favours gambles that are likelier to
    // succeed.
    const static_data::UnitType* chosen = foundation::Utils::RandomElementByWeight(
        m_player->Playfield()->Random(), std::span(affordable.data(), count),
        [this](const static_data::UnitType* type) { return m_summon->SummonByTypeProbability(*type); });
    if (chosen == nullptr) {
        return;
    }
    // The call needs a place for its status, but the outcome is not read: the strategy is rolled
    // again after a failed gamble as well.
    SummonStatus status = SummonStatus::FailNoUnit;
    m_summon->Summon(*chosen, status);
    ChangeStrategySpecialWaveCoin();
}

bool BotController::CheckRecommendedPositions() {
    battle::UnitPositionsView* cells = m_player != nullptr ? m_player->Positions() : nullptr;
    if (cells == nullptr) {
        return false;
    }
    m_melee_scratch.clear();
    m_ranged_scratch.clear();
    for (battle::UnitPositionView* cell : cells->All()) {
        const static_data::Unit* unit = cell->Unit();
        // Cells without a unit and groups that already stand on a recommended cell are left alone.
        if (unit == nullptr || IsRecommended(*unit, cell->Id())) {
            continue;
        }
        if (unit->AttackType == static_data::UnitAttackType::MELEE) {
            m_melee_scratch.push_back(cell);
        } else if (unit->AttackType == static_data::UnitAttackType::RANGED) {
            m_ranged_scratch.push_back(cell);
        }
    }
    // Ranged groups get their turn only when no melee group moved. MoveOneOf tries a single random
    // group, so false means that this group had no target, not that every group is stuck.
    return MoveOneOf(m_melee_scratch) || MoveOneOf(m_ranged_scratch);
}

bool BotController::MoveOneOf(const std::vector<battle::UnitPositionView*>& cells) {
    if (cells.empty()) {
        return false;
    }
    engine::Random& random = m_player->Playfield()->Random();
    battle::UnitPositionView* from = cells[static_cast<std::size_t>(random.Range(0, static_cast<int>(cells.size())))];
    // The dereference relies on the caller listing only cells that hold a unit.
    const static_data::Unit& unit = *from->Unit();
    const static_data::UnitType* unit_type = unit.GetUnitType();
    battle::UnitPositionsView& positions = *m_player->Positions();
    m_targets_scratch.clear();
    for (battle::UnitPositionView* cell : positions.All()) {
        // The starting cell drops out here as well, since the caller lists only groups standing
        // off their recommended cells.
        if (!IsRecommended(unit, cell->Id())) {
            continue;
        }
        if (cell->UnitGroup() == nullptr) {
            m_targets_scratch.push_back(cell);
            continue;
        }
        const static_data::Unit* other = cell->Unit();
        if (other == nullptr) {
            continue;
        }
        // An occupied cell is a target only if its group should give way: melee displaces ranged,
        // and within one attack type the better unit type displaces the lesser. A ranged group
        // never displaces a melee one.
        const bool melee_onto_ranged = unit.AttackType == static_data::UnitAttackType::MELEE &&
                                       other->AttackType == static_data::UnitAttackType::RANGED;
        const static_data::UnitType* other_type = other->GetUnitType();
        const bool better_same_kind = unit.AttackType == other->AttackType && unit_type != nullptr &&
                                      other_type != nullptr && unit_type->BetterThan(*other_type);
        if (melee_onto_ranged || better_same_kind) {
            m_targets_scratch.push_back(cell);
        }
    }
    // A group that is walking or locked cannot move: skip such targets rather than pull it apart.
    std::erase_if(m_targets_scratch,
                  [&](const battle::UnitPositionView* cell) { return !positions.CanMoveUnitGroup(from, cell); });
    if (m_targets_scratch.empty()) {
        return false;
    }
    battle::UnitPositionView* to =
        m_targets_scratch[static_cast<std::size_t>(random.Range(0, static_cast<int>(m_targets_scratch.size())))];
    positions.MoveUnitGroup(*from, *to);
    return true;
}

// Without summon rules, as before Init, the reward is dropped.
void BotController::GetBossReward(const std::vector<static_data::Wave::BonusType>& bonuses) {
    if (m_summon != nullptr) {
        m_summon->SummonBossReward(bonuses);
    }
}

} // namespace match
