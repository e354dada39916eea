#pragma once

#include "engine/component.h"
#include "engine/reactive_property.h"
#include "match/random_algorithm.h"
#include "static_data/wave.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace battle {
class PlayerComponent;
class UnitView;
} // namespace battle
namespace static_data {
class Item;
class Unit;
class UnitType;
} // namespace static_data

namespace match {

class AbilitiesController;
class SummonRibbons;
class Vibration;

// The outcome of a gamble.
enum class SummonStatus {
    Success = 0,
    FailRefundCost = 1,
    FailLowerUnit = 2,
    FailNoUnit = 3,
    FailNotEnoughCost = 4,
    FailMaxCount = 5,
};

// The summon rules of one side, a component on the side's object: the normal summon at a rising price with a
// rarity drawn by the corrected random choice, the gamble for a chosen rarity, the free lucky summon and the mythic
// summon from a complete recipe. Every summon looks for a free cell and a unit to place before it takes any coin,
// so a summon that places nothing costs nothing (a failed gamble excepted: that is its risk).
class SummonController : public engine::Component {
public:
    // A rarity's observable weight or chance, in percent.
    struct TypeValue {
        const static_data::UnitType* type = nullptr;
        std::unique_ptr<engine::ReactiveProperty<float>> value;
    };

    // Binds the side: fills the weights from the summon-chance rows and the gamble chances from the settings, and
    // builds both random choices. The store, ribbons and vibration may be null.
    void Init(battle::PlayerComponent& player, const AbilitiesController* abilities, SummonRibbons* ribbons = nullptr,
              Vibration* vibration = nullptr);

    bool CanSummonByMaxCount() const;
    bool CanSummon() const;
    // The side holds the gamble price of that rarity; false when the settings name no price for it.
    bool CanSummonByType(const static_data::UnitType& type) const;
    // The gamble's success chance in [0, 1]: the rarity's chance plus the store's addition, clamped.
    float GetSummonByTypeChance(const static_data::UnitType& type) const;
    void ChangeSummonProbability(const static_data::UnitType& type, float new_chance);

    // The normal summon; none (nothing paid, nothing drawn) when the side is full, cannot pay or has no free cell.
    battle::UnitView* Summon();
    // The gamble for rarity `type`.
    battle::UnitView* Summon(const static_data::UnitType& type, SummonStatus& status);
    // The lucky summon: a free unit of `type` with probability `chance`.
    battle::UnitView* Summon(const static_data::UnitType& type, float chance);
    // Places the unit on the side's first free cell.
    battle::UnitView* Summon(const static_data::Unit& unit);
    // Consumes the recipe's units from the cells and places the mythic unit.
    battle::UnitView* SummonMythic(const static_data::Unit& unit);
    // One boss reward from the cleared wave's bonus entries: an entry drawn uniformly; a random one is a lucky summon
    // of its rarity (with the settings' Epic or Legend reward chance), any other places a random unit of its
    // rarity. None while the side is at its unit limit.
    battle::UnitView* SummonBossReward(const std::vector<static_data::Wave::BonusType>& bonuses);

    const engine::ReadOnlyReactiveProperty<std::int64_t>& SummonPrice() const { return m_summon_price; }
    const std::vector<TypeValue>& SummonProbabilities() const { return m_summon_probabilities; }
    const std::vector<TypeValue>& SummonByTypeProbabilities() const { return m_summon_by_type_probabilities; }
    // The rarity's normal-summon weight or gamble chance in percent; 0 for a rarity without one.
    float SummonProbability(const static_data::UnitType& type) const;
    float SummonByTypeProbability(const static_data::UnitType& type) const;
    battle::PlayerComponent* Player() const { return m_player; }
    // A uniformly drawn static unit of the rarity (only those the player can own, when asked); none when no static
    // unit has it.
    const static_data::Unit* RandomUnit(const static_data::UnitType* type, bool ownable_only) const;

private:
    struct GambleChoice {
        const static_data::UnitType* type = nullptr;
        std::unique_ptr<RandomAlgorithm<const static_data::UnitType*>> algorithm;
    };
    struct UnitsOfType {
        const static_data::UnitType* type = nullptr;
        std::vector<const static_data::Unit*> all;
        std::vector<const static_data::Unit*> ownable;
    };

    const UnitsOfType* UnitsOf(const static_data::UnitType* type) const;
    const static_data::Unit* TutorUnit() const;
    bool HasFreeCell() const;
    // The balance a price in `item` is paid from: wave coins for the wave coin, else special wave coins.
    const static_data::Item* CoinItem(const static_data::Item* item) const;
    std::int64_t Balance(const static_data::Item* coin) const;
    void AddCoins(const static_data::Item* coin, std::int64_t count);
    float SumOfProbabilities() const;

    battle::PlayerComponent* m_player = nullptr;
    const AbilitiesController* m_abilities = nullptr;
    SummonRibbons* m_ribbons = nullptr;
    Vibration* m_vibration = nullptr;
    std::vector<TypeValue> m_summon_probabilities;
    std::vector<TypeValue> m_summon_by_type_probabilities;
    std::unique_ptr<RandomAlgorithm<const static_data::UnitType*>> m_summon_algorithm;
    std::vector<GambleChoice> m_gamble_choices;
    std::vector<UnitsOfType> m_units;
    engine::ReactiveProperty<std::int64_t> m_summon_price{0};
};

} // namespace match
