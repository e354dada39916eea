/*
 * Runs one side of a battle: it turns wave starts and monster deaths into coins, and answers
 * questions about the units standing on the side's cells. Awake finds the path and cells, then
 * Init binds the user and playfield and subscribes to the wave controller, whose signals lead
 * through OnNewWave and OnMonsterDied into AddCoins. Coin counts live in the user's items, while
 * this object keeps the fractions not yet paid. Unit queries walk the cells afresh on each call,
 * but the summon limit reads the count stored by the last UpdateUnitsCount.
 */
#include "battle/player_component.h"

#include "battle/abilities_controller.h"
#include "battle/battle_context.h"
#include "battle/monster_view.h"
#include "battle/monsters_path.h"
#include "battle/playfield_view.h"
#include "battle/unit_group_base.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "battle/unit_view_base.h"
#include "battle/wave_controller.h"
#include "core/settings.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_unit.h"
#include "player/user_units.h"
#include "static_data/item.h"
#include "static_data/items.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "static_data/wave.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace battle {

PlayerComponent::~PlayerComponent() = default;

void PlayerComponent::Awake() {
    m_path = GetComponentInChildren<MonstersPath>(true);
    m_positions = GetComponentInChildren<UnitPositionsView>(true);
}

void PlayerComponent::OnDestroy() {
    m_death_subscription.Dispose();
    m_wave_subscription.Dispose();
}

void PlayerComponent::Init(player::UserData& user) {
    m_user = &user;
    m_playfield = GetComponentInParent<PlayfieldView>(true);
    // Without a playfield above it the side keeps its user but subscribes to nothing and stays not
    // inited.
    if (m_playfield == nullptr) {
        return;
    }
    PlayfieldView& playfield = *m_playfield;
    if (playfield.Hooks().init_side) {
        playfield.Hooks().init_side(*this);
    }
    // The callbacks capture a handle instead of `this`, so a signal that outlives the component
    // finds null and does nothing.
    engine::Handle<PlayerComponent> self(this);
    m_death_subscription = playfield.Wave().OnMonsterDied().Subscribe([self](MonsterView* monster) {
        if (PlayerComponent* side = self.Get(); side != nullptr && monster != nullptr) {
            side->OnMonsterDied(*monster);
        }
    });
    const static_data::Items& items = playfield.Static().Items();
    const core::Settings& settings = playfield.Settings();
    // Start counts go in before the wave subscription because Set replaces the count: done
    // afterwards, it would wipe coins a wave had already paid.
    if (player::UserItems* user_items = user.Items()) {
        m_wave_coin = user_items->GetReactiveProperty(items.WaveCoin());
        m_special_coin = user_items->GetReactiveProperty(items.WaveSpecialCoin());
        user_items->Set(items.WaveCoin(), settings.WaveCoinStartCount);
        user_items->Set(items.WaveSpecialCoin(), settings.WaveSpecialCoinStartCount);
    }
    m_wave_subscription = playfield.Wave().CurrentWave().Subscribe([self](const static_data::Wave* wave) {
        if (PlayerComponent* side = self.Get(); side != nullptr) {
            side->OnNewWave(wave);
        }
    });
    m_inited = true;
}

// Compares by address with the playfield's own player side; false until Init has found a
// playfield.
bool PlayerComponent::IsCurrentPlayer() const {
    return m_playfield != nullptr && &m_playfield->Player() == this;
}

std::int64_t PlayerComponent::WaveCoin() const {
    return m_wave_coin != nullptr ? m_wave_coin->Value() : 0;
}

std::int64_t PlayerComponent::WaveSpecialCoin() const {
    return m_special_coin != nullptr ? m_special_coin->Value() : 0;
}

const engine::ReadOnlyReactiveProperty<std::int64_t>*
PlayerComponent::GetCoinsReactive(const static_data::Item* item) const {
    // A null item, or a side without a playfield, also ends up with the special coin's property,
    // which is itself null until Init binds it.
    if (m_playfield != nullptr && item != nullptr && item == m_playfield->Static().Items().WaveCoin()) {
        return m_wave_coin;
    }
    return m_special_coin;
}

void PlayerComponent::AddWaveCoins(float count) {
    AddCoins(m_playfield != nullptr ? m_playfield->Static().Items().WaveCoin() : nullptr, m_wave_coin_remainder, count);
}

void PlayerComponent::AddWaveSpecialCoins(float count) {
    AddCoins(m_playfield != nullptr ? m_playfield->Static().Items().WaveSpecialCoin() : nullptr,
             m_special_coin_remainder, count);
}

// Shared by both coins, each with its own remainder. With 0.4 left over, adding 2.7 makes 3.1: 3
// coins are paid and about 0.1 waits for the next call.
void PlayerComponent::AddCoins(const static_data::Item* item, float& remainder, float count) {
    remainder += count;
    if (remainder < 1.0f) {
        return;
    }
    const float whole = std::floor(remainder);
    // The whole part leaves the remainder before the checks below, so coins earned without a user
    // or item are dropped, not saved up for later.
    remainder -= whole;
    if (m_user == nullptr || m_user->Items() == nullptr || item == nullptr) {
        return;
    }
    player::UserItems& items = *m_user->Items();
    const auto added = static_cast<std::int64_t>(whole);
    items.Set(item, items.Get(item) + added);
    if (m_playfield != nullptr && m_playfield->Recording()) {
        // Recorded after Set, so the entry holds both the amount added and the resulting total.
        m_playfield->RecordCoins(*this, item->ModelId, added, items.Get(item));
    }
}

void PlayerComponent::OnNewWave(const static_data::Wave* wave) {
    if (wave == nullptr || m_playfield == nullptr) {
        return;
    }
    const AbilitiesController& abilities = m_playfield->Abilities();
    // Read before anything is paid, so the percentage covers what the side carried over and not
    // this wave's own grants. A rate of 0.1 on 25 held coins gives 2.5, whose half stays in the
    // remainder.
    const std::int64_t held = WaveCoin();
    AddWaveCoins(abilities.CoinsHeldPerWavePrc.Value() * static_cast<float>(held));
    AddWaveCoins(static_cast<float>(wave->StartGivePoint));
    AddWaveCoins(static_cast<float>(abilities.WaveCoinsForWave.Value()));
    // Matches wave ids 1, 11, 21 and so on: the first wave of each ten pays, not the tenth.
    if ((wave->Id - 1) % 10 == 0) {
        AddWaveSpecialCoins(abilities.WaveSpecialCoinsEvery10Waves.Value());
    }
}

void PlayerComponent::OnMonsterDied(MonsterView& monster) {
    const static_data::Wave* wave = monster.Wave();
    // A wave with an empty drop list returns here, so it skips the kill bonus at the end as well.
    if (wave == nullptr || wave->DropOnDeath.empty() || m_playfield == nullptr) {
        return;
    }
    const static_data::Items& items = m_playfield->Static().Items();
    for (const static_data::ItemCount& drop : wave->DropOnDeath) {
        const static_data::Item* item = drop.GetItem();
        if (item == nullptr) {
            continue;
        }
        // Items other than the two coins are passed over, and the special coin alone gets a drop
        // label on the field.
        if (item == items.WaveCoin()) {
            AddWaveCoins(static_cast<float>(drop.Count));
        } else if (item == items.WaveSpecialCoin()) {
            m_playfield->ShowItemCountDrop(drop, monster.GetTransform().Position());
            AddWaveSpecialCoins(static_cast<float>(drop.Count));
        }
    }
    // The ability bonus is paid once per monster, however many drops its wave lists.
    AddWaveCoins(m_playfield->Abilities().WaveCoinsWhenKillAdd.Value());
}

void PlayerComponent::UpdateUnitsCount(UnitViewBase* new_unit) {
    std::int64_t count = 0;
    if (m_positions != nullptr) {
        for (const UnitPositionView* cell : m_positions->All()) {
            if (cell->UnitGroup() != nullptr) {
                count += static_cast<std::int64_t>(cell->UnitGroup()->Count());
            }
        }
    }
    // The count is stored before the event goes out, so a listener reading UnitsCount already sees
    // the new unit included.
    m_units_count.SetValue(count);
    if (new_unit != nullptr) {
        m_on_unit_created.OnNext(new_unit);
    }
}

void PlayerComponent::GetUnitsInRange(engine::Vector3 global_position, float range,
                                      std::vector<UnitViewBase*>& out) const {
    if (m_positions == nullptr || m_playfield == nullptr) {
        return;
    }
    const engine::Transform& field = m_playfield->GetTransform();
    // Both points are brought into field space because the playfield is scaled to the screen: at
    // scale 0.5, two cells 1 world unit apart are 2 field units apart, and ranges keep their
    // meaning on each screen.
    const engine::Vector3 point = field.InverseTransformPoint(global_position);
    for (const UnitPositionView* cell : m_positions->All()) {
        const UnitGroupBase* group = cell->UnitGroup();
        if (group == nullptr || group->Empty()) {
            continue;
        }
        const engine::Vector3 at = field.InverseTransformPoint(cell->GetTransform().Position());
        // The cell's position decides for its whole group, so units of one group are in or out
        // together; a distance equal to the range counts as in.
        if (engine::Vector3::Distance(at, point) <= range) {
            out.insert(out.end(), group->Units().begin(), group->Units().end());
        }
    }
}

void PlayerComponent::CollectUnitsInOrder(std::vector<UnitViewBase*>& out) const {
    if (m_positions == nullptr) {
        return;
    }
    for (const UnitPositionView* cell : m_positions->All()) {
        if (const UnitGroupBase* group = cell->UnitGroup()) {
            out.insert(out.end(), group->Units().begin(), group->Units().end());
        }
    }
}

std::vector<UnitViewBase*> PlayerComponent::GetAllUnits() const {
    std::vector<UnitViewBase*> units;
    CollectUnitsInOrder(units);
    return units;
}

std::vector<UnitViewBase*> PlayerComponent::GetUnits(const static_data::Unit& unit) const {
    std::vector<UnitViewBase*> units = GetAllUnits();
    // Static units are matched by address, not by id; remove_if keeps the remaining views in cell
    // order.
    units.erase(std::remove_if(units.begin(), units.end(),
                               [&unit](const UnitViewBase* view) { return view->StaticUnit() != &unit; }),
                units.end());
    return units;
}

// Passing the views already picked as `exclude` lets a caller gather several distinct copies of
// the same unit one by one.
UnitViewBase* PlayerComponent::GetUnit(const static_data::Unit& unit, const std::vector<UnitViewBase*>* exclude) const {
    for (UnitViewBase* view : GetAllUnits()) {
        if (view->StaticUnit() != &unit) {
            continue;
        }
        if (exclude != nullptr && std::find(exclude->begin(), exclude->end(), view) != exclude->end()) {
            continue;
        }
        return view;
    }
    return nullptr;
}

// Gives the share of the recipe the side already holds, from 0 to 1. For a recipe A, A, B and
// three A held, A counts min(3, 2) = 2 and B counts 0, so the result is 2/3; surplus copies never
// stand in for a missing part.
float PlayerComponent::GetMythicUnitProgress(const static_data::Unit& unit,
                                             const static_data::Unit* addition_unit) const {
    const std::vector<const static_data::Unit*>& recipe = unit.NeedUnits();
    // An empty recipe reports 0, which also keeps such a unit from counting as summonable and
    // avoids dividing by zero.
    if (recipe.empty()) {
        return 0.0f;
    }
    std::map<const static_data::Unit*, int> held;
    for (const UnitViewBase* view : GetAllUnits()) {
        ++held[view->StaticUnit()];
    }
    // Counts one extra unit as if it were already on the field, so a caller can ask what gaining
    // it would complete.
    if (addition_unit != nullptr) {
        ++held[addition_unit];
    }
    std::map<const static_data::Unit*, int> needed;
    std::vector<const static_data::Unit*> order;
    for (const static_data::Unit* part : recipe) {
        // Lists each distinct part once, at its first appearance; otherwise a part needed twice
        // would be added to `present` twice.
        if (needed[part]++ == 0) {
            order.push_back(part);
        }
    }
    // One division of whole counts: a sum of per-unit fractions falls short of 1 for some recipe sizes and would
    // keep a complete recipe from being summoned.
    int present = 0;
    for (const static_data::Unit* part : order) {
        auto found = held.find(part);
        const int have = found == held.end() ? 0 : found->second;
        present += std::min(have, needed[part]);
    }
    return static_cast<float>(present) / static_cast<float>(recipe.size());
}

// The comparison with 1 is exact: a complete recipe divides a number by itself.
bool PlayerComponent::CanSummonMythic(const static_data::Unit& unit, const static_data::Unit* addition_unit) const {
    return GetMythicUnitProgress(unit, addition_unit) >= 1.0f;
}

bool PlayerComponent::CanSummonAnyMythic(const static_data::Unit* addition_unit) const {
    if (m_user == nullptr || m_user->Units() == nullptr) {
        return false;
    }
    // Stops at the first owned mythic whose recipe is complete, unlike GetMythicAvailableToSummon,
    // which checks the full list.
    for (const player::UserUnit* owned : m_user->Units()->AllMythicOwned()) {
        if (CanSummonMythic(owned->Data(), addition_unit)) {
            return true;
        }
    }
    return false;
}

std::vector<player::UserUnit*> PlayerComponent::GetMythicAvailableToSummon() const {
    std::vector<player::UserUnit*> available;
    if (m_user == nullptr || m_user->Units() == nullptr) {
        return available;
    }
    for (player::UserUnit* owned : m_user->Units()->AllMythicOwned()) {
        if (CanSummonMythic(owned->Data())) {
            available.push_back(owned);
        }
    }
    return available;
}

const static_data::Unit* PlayerComponent::GetRandomMythicAvailableToSummon() const {
    const std::vector<player::UserUnit*> available = GetMythicAvailableToSummon();
    // Leaving before the draw means no random number is used up when nothing can be summoned.
    if (available.empty() || m_playfield == nullptr) {
        return nullptr;
    }
    // The index is used without a check, so this relies on Range leaving out its upper bound:
    // three candidates must give 0, 1 or 2.
    const int index = m_playfield->Random().Range(0, static_cast<int>(available.size()));
    return &available[static_cast<std::size_t>(index)]->Data();
}

// Uses the stored count, so UpdateUnitsCount has to run after units come or go. With a limit of
// 20, a side at 19 may summon and one at 20 may not.
bool PlayerComponent::CanSummonByMaxCount() const {
    return m_playfield != nullptr && m_units_count.Value() < m_playfield->UnitsMaxCount().Value();
}

} // namespace battle
