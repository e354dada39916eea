/*
 * Picks units for one side of a battle and puts them on its field, by paid draw, gamble on a
 * rarity, lucky chance, mythic summon or boss reward. Each way makes its own checks, then hands
 * the chosen unit to Summon(const Unit&), which finds the cell, places the unit and reports it.
 * Init comes first: it fills the chance tables and unit lists from the static data and builds the
 * draw algorithms, whose getters read those tables and the artifact bonuses at draw time. A tutor
 * can replace the unit in the paid draw and the gamble, but not in the other ways.
 */
#include "match/summon_controller.h"

#include "battle/battle_event_log.h"
#include "battle/player_component.h"
#include "battle/playfield_tutor_controller_base.h"
#include "battle/playfield_view.h"
#include "battle/unit_group_view.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "battle/unit_view.h"
#include "core/game_logger.h"
#include "core/item_count_data.h"
#include "core/settings.h"
#include "match/abilities_controller.h"
#include "match/summon_ribbons.h"
#include "match/tutor_rules.h"
#include "match/vibration.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_settings.h"
#include "static_data/item.h"
#include "static_data/items.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"

#include <algorithm>
#include <fmt/format.h>

namespace match {

namespace {

// Types are matched by address, so the pointer has to come from the same static data that Init
// read. A type without an entry reads as 0, which means no chance.
float FindValue(const std::vector<SummonController::TypeValue>& values, const static_data::UnitType* type) {
    for (const auto& entry : values) {
        if (entry.type == type) {
            return entry.value->Value();
        }
    }
    return 0.0f;
}

} // namespace

void SummonController::Init(battle::PlayerComponent& player, const AbilitiesController* abilities,
                            SummonRibbons* ribbons, Vibration* vibration) {
    m_player = &player;
    m_abilities = abilities;
    m_ribbons = ribbons;
    m_vibration = vibration;
    // The side and its helpers are already stored when this check fails, but this call has then
    // built no tables or algorithms. That is why having a player is not enough for Summon(), which
    // tests the algorithm too.
    battle::PlayfieldView* playfield = player.Playfield();
    if (playfield == nullptr) {
        core::GameLogger::error("[SummonController] The side has no playfield");
        return;
    }
    const static_data::StaticData& data = playfield->Static();
    const core::Settings& settings = playfield->Settings();
    m_summon_price.SetValue(settings.SummonCostBase);

    // The tables are emptied before filling, so a second Init does not leave two entries for one
    // type.
    m_summon_probabilities.clear();
    std::vector<const static_data::UnitType*> summon_types;
    for (const auto& [id, row] : data.SummonsProbabilities().All()) {
        const static_data::UnitType* type = row.GetType();
        if (type == nullptr) {
            core::GameLogger::error(fmt::format("[SummonController] Summon row {0} names no unit type", id));
            continue;
        }
        // The property sits behind a pointer, so its address holds when the vector grows.
        m_summon_probabilities.push_back({type, std::make_unique<engine::ReactiveProperty<float>>(row.Value)});
        summon_types.push_back(type);
    }
    const static_data::UnitType* rare = data.UnitTypes().Rare();
    // The getter captures this and looks the chance up on each call, so a value set by
    // ChangeSummonProbability counts from the next draw without a rebuild. Table values are
    // percents and become fractions: 25 gives 0.25. RareSummonChanceAdd is added as a fraction, so
    // 0.05 would lift that to 0.30. The controller must stay at its address while the algorithm
    // lives.
    m_summon_algorithm = std::make_unique<RandomAlgorithm<const static_data::UnitType*>>(
        std::move(summon_types),
        [this, rare](const static_data::UnitType* const& type) {
            float chance = SummonProbability(*type) / 100.0f;
            if (type == rare && m_abilities != nullptr) {
                chance += m_abilities->RareSummonChanceAdd.Value();
            }
            return chance;
        },
        settings, playfield->Random());

    m_summon_by_type_probabilities.clear();
    m_gamble_choices.clear();
    const static_data::UnitType* unknown = data.UnitTypes().UnknownItem();
    for (const static_data::UnitType* type : {rare, data.UnitTypes().Epic(), data.UnitTypes().Legend()}) {
        if (type == nullptr) {
            continue;
        }
        m_summon_by_type_probabilities.push_back({type, std::make_unique<engine::ReactiveProperty<float>>(
                                                            settings.GetBaseSummonUnitProbability(type->ModelId))});
        // Each gamble is a draw between two elements, the wanted type and the unknown item, which
        // stands for failure. A success chance of 0.6 gives them the weights 0.6 and 0.4. As it is
        // a RandomAlgorithm and not a plain roll, earlier results of the same gamble can shift the
        // next one.
        m_gamble_choices.push_back({type, std::make_unique<RandomAlgorithm<const static_data::UnitType*>>(
                                              std::vector<const static_data::UnitType*>{type, unknown},
                                              [this, type](const static_data::UnitType* const& element) {
                                                  const float success = GetSummonByTypeChance(*type);
                                                  return element == type ? success : 1.0f - success;
                                              },
                                              settings, playfield->Random())});
    }

    m_units.clear();
    for (const auto& [id, unit] : data.Units().All()) {
        const static_data::UnitType* type = unit.GetUnitType();
        auto found = std::find_if(m_units.begin(), m_units.end(),
                                  [type](const UnitsOfType& entry) { return entry.type == type; });
        if (found == m_units.end()) {
            m_units.push_back({type, {}, {}});
            // push_back may move the storage and invalidate found, so it is taken again from the
            // end.
            found = std::prev(m_units.end());
        }
        found->all.push_back(&unit);
        // The ownable list is a subset of the full one and can be empty although the type has
        // units, so each list needs its own check for emptiness.
        if (unit.CanSummonByUser()) {
            found->ownable.push_back(&unit);
        }
    }
}

bool SummonController::CanSummonByMaxCount() const {
    return m_player != nullptr && m_player->CanSummonByMaxCount();
}

bool SummonController::CanSummon() const {
    return m_player != nullptr && m_player->WaveCoin() >= m_summon_price.Value();
}

// A type without a price in the settings cannot be gambled for. Only the price is tested here; the
// unit limit and the free cell are checked by the gamble itself.
bool SummonController::CanSummonByType(const static_data::UnitType& type) const {
    if (m_player == nullptr || m_player->Playfield() == nullptr) {
        return false;
    }
    const core::ItemCountData* price = m_player->Playfield()->Settings().GetBaseSummonUnitCost(type.ModelId);
    if (price == nullptr) {
        return false;
    }
    return Balance(CoinItem(m_player->Playfield()->Static().Items().Get(price->ItemId, false))) >= price->Count;
}

// Table value and additions are percents, and the result is a fraction from 0 to 1. An epic base
// of 60 with an addition of 5 gives 0.65; a base of 90 with 20 gives 1.1, which is cut to 1.
float SummonController::GetSummonByTypeChance(const static_data::UnitType& type) const {
    float chance = SummonByTypeProbability(type) / 100.0f;
    if (m_abilities != nullptr) {
        if (type.ModelId == static_data::UnitType::EPIC) {
            chance += m_abilities->SummonEpicChanceAdd.Value() / 100.0f;
        } else if (type.ModelId == static_data::UnitType::LEGEND) {
            chance += m_abilities->SummonLegendaryChanceAdd.Value() / 100.0f;
        }
    }
    // The additions accumulate over the battle's artifacts; a chance past 1 would give the failure a negative
    // weight. A chance that is not a number counts as none.
    return chance > 0.0f ? std::min(chance, 1.0f) : 0.0f;
}

// The new value is in percent like the table rows. The other rows need no adjusting, since the
// draw uses only the ratios between them. A type without a row is ignored.
void SummonController::ChangeSummonProbability(const static_data::UnitType& type, float new_chance) {
    for (auto& entry : m_summon_probabilities) {
        if (entry.type == &type) {
            entry.value->SetValue(new_chance);
            return;
        }
    }
}

float SummonController::SummonProbability(const static_data::UnitType& type) const {
    return FindValue(m_summon_probabilities, &type);
}

float SummonController::SummonByTypeProbability(const static_data::UnitType& type) const {
    return FindValue(m_summon_by_type_probabilities, &type);
}

// The rows need not add up to 100, so a share shown to the player has to be divided by this sum.
float SummonController::SumOfProbabilities() const {
    float sum = 0.0f;
    for (const auto& entry : m_summon_probabilities) {
        sum += entry.value->Value();
    }
    return sum;
}

const SummonController::UnitsOfType* SummonController::UnitsOf(const static_data::UnitType* type) const {
    for (const auto& entry : m_units) {
        if (entry.type == type) {
            return &entry;
        }
    }
    return nullptr;
}

// Returns null for an unknown type or an empty list. The playfield is used without a check, so
// callers must have tested it. Only the paid summon asks for ownable units; the gamble, the lucky
// summon and the boss reward draw from all units of the type.
const static_data::Unit* SummonController::RandomUnit(const static_data::UnitType* type, bool ownable_only) const {
    const UnitsOfType* units = UnitsOf(type);
    const std::vector<const static_data::Unit*>* list =
        units == nullptr ? nullptr : (ownable_only ? &units->ownable : &units->all);
    if (list == nullptr || list->empty()) {
        return nullptr;
    }
    const int index = m_player->Playfield()->Random().Range(0, static_cast<int>(list->size()));
    return (*list)[static_cast<std::size_t>(index)];
}

// The cast yields null when there is no tutor controller or it does not implement TutorRules, and
// the caller then keeps its own choice. m_player must be set.
const static_data::Unit* SummonController::TutorUnit() const {
    battle::PlayfieldView* playfield = m_player->Playfield();
    auto* source = playfield != nullptr ? dynamic_cast<TutorRules*>(playfield->TutorController()) : nullptr;
    return source != nullptr ? source->GetCurrentSummonUnit() : nullptr;
}

bool SummonController::HasFreeCell() const {
    return m_player != nullptr && m_player->Positions() != nullptr &&
           m_player->Positions()->GetAvailablePosition() != nullptr;
}

// A price is charged in one of two coins: one named in the wave coin stays there, and one in
// another item is charged in the special coin. The affordability check and the gamble both go
// through here, so they look at the same balance.
const static_data::Item* SummonController::CoinItem(const static_data::Item* item) const {
    const static_data::Items& items = m_player->Playfield()->Static().Items();
    return item == items.WaveCoin() ? items.WaveCoin() : items.WaveSpecialCoin();
}

// A coin the player has no balance for counts as 0.
std::int64_t SummonController::Balance(const static_data::Item* coin) const {
    const auto* balance = m_player->GetCoinsReactive(coin);
    return balance != nullptr ? balance->Value() : 0;
}

// A negative count charges and a positive one gives back, so charges and refunds are recorded
// alike. Nothing here stops a balance from going below zero; callers compare it with the price
// first. The record holds the change and the balance after it.
void SummonController::AddCoins(const static_data::Item* coin, std::int64_t count) {
    player::UserData* user = m_player->User();
    if (user == nullptr || user->Items() == nullptr || coin == nullptr) {
        return;
    }
    player::UserItems& items = *user->Items();
    items.Set(coin, items.Get(coin) + count);
    battle::PlayfieldView* playfield = m_player->Playfield();
    if (playfield != nullptr && playfield->Recording()) {
        playfield->RecordCoins(*m_player, coin->ModelId, count, items.Get(coin));
    }
}

// All refusals come before the draw, so a refused summon costs nothing and leaves the draw
// statistics alone.
battle::UnitView* SummonController::Summon() {
    if (m_player == nullptr || m_player->Playfield() == nullptr || m_summon_algorithm == nullptr ||
        !CanSummonByMaxCount() || !CanSummon() || !HasFreeCell()) {
        return nullptr;
    }
    battle::PlayfieldView& playfield = *m_player->Playfield();
    // The draw is made even when a tutor unit replaces its result, so it still counts in the
    // algorithm's statistics.
    const static_data::UnitType* drawn = m_summon_algorithm->GetRandom();
    const static_data::Unit* unit = TutorUnit();
    if (unit == nullptr) {
        unit = RandomUnit(drawn, true);
    }
    if (unit == nullptr) {
        core::GameLogger::error(fmt::format("[SummonController] No unit of type \"{0}\" to summon",
                                            drawn != nullptr ? drawn->ModelId : std::string("-")));
        return nullptr;
    }
    const static_data::Item* coin = playfield.Static().Items().WaveCoin();
    // The old price is copied before it is raised, because the undo below needs it. With a price
    // of 20 and an increase of 2, the side pays 20 and the next summon costs 22; if placing fails,
    // the 20 come back and the price is 20 again.
    const std::int64_t price = m_summon_price.Value();
    AddCoins(coin, -price);
    m_summon_price.SetValue(price + playfield.Settings().SummonCostInc);
    const static_data::UnitType* type = unit->GetUnitType();
    if (m_ribbons != nullptr && m_player->IsCurrentPlayer() && type != nullptr &&
        (type->ModelId == static_data::UnitType::EPIC || type->ModelId == static_data::UnitType::LEGEND)) {
        const float sum = SumOfProbabilities();
        // Turns the row into a percentage of the sum: a row of 3 among rows adding up to 150 shows
        // as 2. The check on the sum avoids a division by zero.
        m_ribbons->UnitSummon(*unit, sum > 0.0f ? SummonProbability(*type) / (sum / 100.0f) : 0.0f);
    }
    battle::UnitView* view = Summon(*unit);
    if (view == nullptr) {
        // The cell was checked, so only a unit that could not be made gets here: the summon did not happen.
        AddCoins(coin, price);
        m_summon_price.SetValue(price);
    }
    return view;
}

// Gambles for a unit of the given type. The refusals come first, then the charge, the draw, the
// consolation rolls after a loss, and last the placing. A null result does not mean that nothing
// was paid; status tells the cases apart.
battle::UnitView* SummonController::Summon(const static_data::UnitType& type, SummonStatus& status) {
    // Set first so that the early returns below report a failure without setting it themselves.
    status = SummonStatus::FailNoUnit;
    if (m_player == nullptr || m_player->Playfield() == nullptr) {
        return nullptr;
    }
    if (!CanSummonByMaxCount() || !HasFreeCell()) {
        status = SummonStatus::FailMaxCount;
        return nullptr;
    }
    battle::PlayfieldView& playfield = *m_player->Playfield();
    auto choice = std::find_if(m_gamble_choices.begin(), m_gamble_choices.end(),
                               [&type](const GambleChoice& entry) { return entry.type == &type; });
    if (choice == m_gamble_choices.end()) {
        core::GameLogger::error("[SummonController] No gamble for the unit type \"" + type.ModelId + "\"");
        return nullptr;
    }
    const core::ItemCountData* price = playfield.Settings().GetBaseSummonUnitCost(type.ModelId);
    if (price == nullptr) {
        core::GameLogger::error("[SummonController] No gamble price for the unit type \"" + type.ModelId + "\"");
        return nullptr;
    }
    // Checked before the charge, so that no coins are taken for a type that has no units. An entry
    // is created together with its first unit, so finding one means that a won gamble has
    // something to draw.
    if (UnitsOf(&type) == nullptr) {
        core::GameLogger::error("[SummonController] No unit of type \"" + type.ModelId + "\" to gamble for");
        return nullptr;
    }
    const static_data::Item* coin = CoinItem(playfield.Static().Items().Get(price->ItemId, false));
    if (Balance(coin) < price->Count) {
        status = SummonStatus::FailNotEnoughCost;
        return nullptr;
    }
    AddCoins(coin, -price->Count);

    const static_data::UnitType* rarity = nullptr;
    bool refunded = false;
    if (choice->algorithm->GetRandom() == &type) {
        status = SummonStatus::Success;
        rarity = &type;
    } else {
        const float refund_chance = m_abilities != nullptr ? m_abilities->RefundSummonCostIfFailChance.Value() : 0.0f;
        const float lower_chance = m_abilities != nullptr ? m_abilities->SummonLowerUnitOnGambleChance.Value() : 0.0f;
        // The refund and the lower unit are separate rolls, so one loss can bring both. The status
        // then names the lower unit, and refunded remembers that the coins went back. With a
        // refund chance of 0.25, a roll of 0.1 refunds and 0.4 does not.
        if (playfield.Random().Value() < refund_chance) {
            AddCoins(coin, price->Count);
            refunded = true;
            status = SummonStatus::FailRefundCost;
        }
        if (playfield.Random().Value() < lower_chance) {
            // A type with no lower one gives null here, and the status from before this roll
            // stands.
            rarity = type.GetLowerType();
            if (rarity != nullptr) {
                status = SummonStatus::FailLowerUnit;
            }
        }
    }
    // A tutor unit takes precedence over the outcome of the draw, including a loss. rarity follows
    // its type, so the try below is judged by the unit that is really placed.
    const static_data::Unit* unit = TutorUnit();
    if (unit != nullptr) {
        status = SummonStatus::Success;
        rarity = unit->GetUnitType();
    } else if (rarity != nullptr) {
        unit = RandomUnit(rarity, false);
        if (unit == nullptr) {
            core::GameLogger::error("[SummonController] No unit of type \"" + rarity->ModelId + "\" to summon");
            // The lower unit was announced in status but cannot be drawn, so status goes back to
            // what the loss was without it.
            status = refunded ? SummonStatus::FailRefundCost : SummonStatus::FailNoUnit;
        }
    }
    battle::UnitView* view = unit != nullptr ? Summon(*unit) : nullptr;
    // Reported once for each gamble that was paid for, and not for the refusals above. It counts
    // as won only if a unit was placed and has the type asked for; a lower unit is a lost try.
    m_player->OnSummonTry(&type, view != nullptr && rarity == &type);
    return view;
}

// A free summon that happens with the given chance, a fraction: at 0.3 a roll of 0.2 goes on and
// 0.5 ends it. The roll comes first in the condition, so a random number is used up even when the
// side is full. A miss returns null without a log line.
battle::UnitView* SummonController::Summon(const static_data::UnitType& type, float chance) {
    if (m_player == nullptr || m_player->Playfield() == nullptr) {
        return nullptr;
    }
    if (chance < m_player->Playfield()->Random().Value() || !CanSummonByMaxCount()) {
        return nullptr;
    }
    const static_data::Unit* unit = RandomUnit(&type, false);
    if (unit == nullptr) {
        core::GameLogger::error("[SummonController] No unit of type \"" + type.ModelId + "\" for a lucky summon");
        return nullptr;
    }
    return Summon(*unit);
}

// The last step shared by the other summons. It checks neither price nor unit limit, so callers
// must have done so. Null means that no cell was free or the unit could not be made, and in both
// cases the player component is not told and no event is recorded.
battle::UnitView* SummonController::Summon(const static_data::Unit& unit) {
    if (m_player == nullptr || m_player->Positions() == nullptr) {
        return nullptr;
    }
    battle::UnitPositionView* cell = m_player->Positions()->GetAvailablePosition();
    if (cell == nullptr) {
        return nullptr;
    }
    battle::UnitView* view = m_player->Positions()->PlaceUnitOn(*cell, unit);
    if (view == nullptr) {
        return nullptr;
    }
    m_player->OnUnitSummoned(*view);
    if (battle::PlayfieldView* playfield = m_player->Playfield(); playfield != nullptr && playfield->Recording()) {
        const char* side = battle::PlayfieldView::SideName(*m_player);
        playfield->Record(side, "summon",
                          fmt::format(R"("unit":{},"cell":{})", battle::BattleEventLog::Quoted(unit.ModelId), cell->Id()),
                          fmt::format("{} summon {} on {}", side, unit.ModelId, cell->Id()));
    }
    const player::UserData* user = m_player->User();
    if (m_vibration != nullptr && m_player->IsCurrentPlayer() && user != nullptr && user->Settings() != nullptr &&
        user->Settings()->IsVibration()) {
        const static_data::UnitType* type = unit.GetUnitType();
        // Common and rare units get the pop; other types, and a unit without a type, get the peek.
        if (type != nullptr &&
            (type->ModelId == static_data::UnitType::COMMON || type->ModelId == static_data::UnitType::RARE)) {
            m_vibration->Pop();
        } else {
            m_vibration->Peek();
        }
    }
    return view;
}

battle::UnitView* SummonController::SummonMythic(const static_data::Unit& unit) {
    if (m_player == nullptr || !m_player->CanSummonMythic(unit)) {
        return nullptr;
    }
    // The needed units are removed before Summon looks for a cell, so a cell emptied by this can
    // take the mythic unit. Each one is looked up only after the previous removal, so the search
    // sees the field as it then stands.
    for (const static_data::Unit* need : unit.NeedUnits()) {
        if (need == nullptr) {
            continue;
        }
        auto* placed = dynamic_cast<battle::UnitView*>(m_player->GetUnit(*need));
        if (placed == nullptr) {
            continue;
        }
        if (auto* group = dynamic_cast<battle::UnitGroupView*>(placed->Group())) {
            group->Remove(*placed, true);
        }
    }
    battle::UnitView* view = Summon(unit);
    // The ribbon opens only after the unit has been placed, unlike in the paid summon, where it
    // opens before.
    if (view != nullptr && m_ribbons != nullptr) {
        m_ribbons->SummonMythic(unit);
    }
    return view;
}

// Draws one bonus from the wave's list and gives a unit of its type, free of charge. A bonus
// marked Random must also pass a chance roll and may give nothing; the others skip that roll.
battle::UnitView* SummonController::SummonBossReward(const std::vector<static_data::Wave::BonusType>& bonuses) {
    if (m_player == nullptr || m_player->Playfield() == nullptr) {
        return nullptr;
    }
    if (bonuses.empty()) {
        core::GameLogger::warning("[SummonController] The boss wave has no bonus units");
        return nullptr;
    }
    // The side may have filled up since the reward was offered (the ribbon and the choice take time).
    if (!CanSummonByMaxCount()) {
        return nullptr;
    }
    battle::PlayfieldView& playfield = *m_player->Playfield();
    // The index runs from 0 to size - 1, so a bonus listed twice holds two of the indexes.
    const static_data::Wave::BonusType& bonus =
        bonuses[static_cast<std::size_t>(playfield.Random().Range(0, static_cast<int>(bonuses.size())))];
    const static_data::UnitType* type = bonus.GetType(playfield.Static());
    if (type == nullptr || type == playfield.Static().UnitTypes().UnknownItem()) {
        core::GameLogger::error("[SummonController] A bonus unit names the unknown unit type " +
                                std::to_string(bonus.UnitTypeId));
        return nullptr;
    }
    if (bonus.Random) {
        const core::Settings& settings = playfield.Settings();
        // Only epic has its own chance here; every other type uses the legend value.
        const float chance = type->ModelId == static_data::UnitType::EPIC ? settings.BossRewardChanceEpic
                                                                          : settings.BossRewardChanceLegend;
        return Summon(*type, chance);
    }
    if (const static_data::Unit* unit = RandomUnit(type, false)) {
        return Summon(*unit);
    }
    core::GameLogger::error("[SummonController] No unit of type \"" + type->ModelId + "\" for the boss reward");
    return nullptr;
}

} // namespace match
