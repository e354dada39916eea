#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/math_types.h"
#include "engine/reactive_property.h"
#include "engine/subject.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace player {
class UserData;
class UserUnit;
} // namespace player
namespace static_data {
class Item;
class Unit;
class UnitType;
class Wave;
} // namespace static_data

namespace battle {

class HuntingComponentBase;
class MonsterView;
class MonstersPath;
class PlayerUnitUpgradesBase;
class PlayfieldView;
class UnitPositionView;
class UnitPositionsView;
class UnitViewBase;

// One side of the battle: its monster path, its cells, its wave coins and special coins (the side user's item
// counts, so whatever shows the user's items shows them), the count of its units and the events about them. Both
// sides pay their share of every monster death and of every new wave.
class PlayerComponent : public engine::Component {
public:
    struct SummonTry {
        const static_data::UnitType* type = nullptr;
        bool success = false;
    };
    struct UnitsMove {
        UnitPositionView* from = nullptr;
        UnitPositionView* to = nullptr;
    };

    ~PlayerComponent() override;

    // Binds the side to its playfield and player: listens to monster deaths and new waves.
    void Init(player::UserData& user);
    // `count` may have a fraction; fractions accumulate and whole coins are added once they make one.
    void AddWaveCoins(float count);
    void AddWaveSpecialCoins(float count);
    // WaveCoin for the wave-coin item, otherwise WaveSpecialCoin.
    const engine::ReadOnlyReactiveProperty<std::int64_t>* GetCoinsReactive(const static_data::Item* item) const;
    // Recounts the units; raises OnUnitCreatedEvent for a new unit.
    void UpdateUnitsCount(UnitViewBase* new_unit = nullptr);
    void OnUnitSold(UnitViewBase& unit) { m_on_unit_sold.OnNext(&unit); }
    void OnUnitSummoned(UnitViewBase& unit) { m_on_unit_summoned.OnNext(&unit); }
    void OnSummonTry(const static_data::UnitType* type, bool result) { m_on_summon_try.OnNext({type, result}); }
    void OnUnitsMove(UnitPositionView* from, UnitPositionView* to) { m_on_units_move.OnNext({from, to}); }

    // The units of the cells within `range` of a world point (distance in the playfield's own space), cell by cell
    // in cell order and in each group's order; appended to `out`.
    void GetUnitsInRange(engine::Vector3 global_position, float range, std::vector<UnitViewBase*>& out) const;
    std::vector<UnitViewBase*> GetAllUnits() const;
    std::vector<UnitViewBase*> GetUnits(const static_data::Unit& unit) const;
    // The first unit of static unit `unit` not in `exclude`, or none.
    UnitViewBase* GetUnit(const static_data::Unit& unit, const std::vector<UnitViewBase*>* exclude = nullptr) const;
    float GetMythicUnitProgress(const static_data::Unit& unit, const static_data::Unit* addition_unit = nullptr) const;
    bool CanSummonMythic(const static_data::Unit& unit, const static_data::Unit* addition_unit = nullptr) const;
    bool CanSummonAnyMythic(const static_data::Unit* addition_unit = nullptr) const;
    std::vector<player::UserUnit*> GetMythicAvailableToSummon() const;
    const static_data::Unit* GetRandomMythicAvailableToSummon() const;
    // The summon rule of the unit limit: the side holds fewer units than the playfield allows.
    bool CanSummonByMaxCount() const;
    // The side's units in stepping order (cell by cell, in each group's order); appended to `out`.
    void CollectUnitsInOrder(std::vector<UnitViewBase*>& out) const;

    MonstersPath* Path() const { return m_path; }
    UnitPositionsView* Positions() const { return m_positions; }
    PlayfieldView* Playfield() const { return m_playfield; }
    player::UserData* User() const { return m_user; }
    bool Inited() const { return m_inited; }
    bool IsCurrentPlayer() const;
    std::int64_t WaveCoin() const;
    std::int64_t WaveSpecialCoin() const;
    const engine::ReadOnlyReactiveProperty<std::int64_t>* WaveCoinReactive() const { return m_wave_coin; }
    const engine::ReadOnlyReactiveProperty<std::int64_t>* WaveSpecialCoinReactive() const { return m_special_coin; }
    float WaveCoinRemainder() const { return m_wave_coin_remainder; }
    float WaveSpecialCoinRemainder() const { return m_special_coin_remainder; }
    const engine::ReadOnlyReactiveProperty<std::int64_t>& UnitsCount() const { return m_units_count; }
    HuntingComponentBase* Hunting() const { return m_hunting; }
    void SetHunting(HuntingComponentBase* hunting) { m_hunting = hunting; }
    // The side's in-battle upgrade levels; none until the match rules add them (units then stay at level 1).
    PlayerUnitUpgradesBase* UnitUpgrades() const { return m_unit_upgrades; }
    void SetUnitUpgrades(PlayerUnitUpgradesBase* upgrades) { m_unit_upgrades = upgrades; }

    const engine::Subject<UnitViewBase*>& OnUnitCreatedEvent() const { return m_on_unit_created; }
    const engine::Subject<UnitViewBase*>& OnUnitSoldEvent() const { return m_on_unit_sold; }
    const engine::Subject<UnitViewBase*>& OnUnitSummonedEvent() const { return m_on_unit_summoned; }
    const engine::Subject<SummonTry>& OnSummonTryEvent() const { return m_on_summon_try; }
    const engine::Subject<UnitsMove>& OnUnitsMoveEvent() const { return m_on_units_move; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AddCoins(const static_data::Item* item, float& remainder, float count);
    void OnNewWave(const static_data::Wave* wave);
    void OnMonsterDied(MonsterView& monster);

    MonstersPath* m_path = nullptr;
    UnitPositionsView* m_positions = nullptr;
    PlayfieldView* m_playfield = nullptr;
    player::UserData* m_user = nullptr;
    const engine::ReadOnlyReactiveProperty<std::int64_t>* m_wave_coin = nullptr;
    const engine::ReadOnlyReactiveProperty<std::int64_t>* m_special_coin = nullptr;
    engine::ReactiveProperty<std::int64_t> m_units_count{0};
    HuntingComponentBase* m_hunting = nullptr;
    PlayerUnitUpgradesBase* m_unit_upgrades = nullptr;
    bool m_inited = false;
    float m_wave_coin_remainder = 0.0f;
    float m_special_coin_remainder = 0.0f;
    engine::Disposable m_death_subscription;
    engine::Disposable m_wave_subscription;
    engine::Subject<UnitViewBase*> m_on_unit_created;
    engine::Subject<UnitViewBase*> m_on_unit_sold;
    engine::Subject<UnitViewBase*> m_on_unit_summoned;
    engine::Subject<SummonTry> m_on_summon_try;
    engine::Subject<UnitsMove> m_on_units_move;
};

} // namespace battle
