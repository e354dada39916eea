/*
 * Connects a battle to the rule controllers through hooks that create the modifier store, set up a
 * side, add the bot and summon a given unit. InitSide fetches or adds the controllers on the
 * side's object and initialises them in a fixed order, because later ones receive or look up
 * earlier ones. AddBot and InitSide may run in either order.
 */
#include "match/match_rules.h"

#include "battle/battle_context.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "match/abilities_controller.h"
#include "match/bot_controller.h"
#include "match/hunting_component.h"
#include "match/missions_controller.h"
#include "match/player_unit_upgrades.h"
#include "match/summon_controller.h"
#include "match/unit_position_selector.h"

namespace match {

namespace {

// Replaces a component instead of reusing it, for types whose state must not carry over into
// another Init.
template <class T> T& Fresh(engine::GameObject& object) {
    if (T* previous = object.GetComponent<T>()) {
        object.GetEngine().Destroy(*previous);
    }
    return object.AddComponent<T>();
}

} // namespace

// The hooks that capture this read the members when they run, not when they are installed.
void MatchRules::Install(battle::BattleHooks& hooks) {
    hooks.make_abilities = [this](battle::PlayfieldView& playfield) -> std::unique_ptr<battle::AbilitiesController> {
        return std::make_unique<AbilitiesController>(playfield.Settings(), m_wheel);
    };
    hooks.init_side = [this](battle::PlayerComponent& side) { InitSide(side); };
    hooks.add_bot = [this](battle::PlayerComponent& side) { return AddBot(side); };
    // The summon rules are looked up at each call, so the hook may be installed before any side
    // exists; a side without them gets null.
    hooks.summon_unit = [](battle::PlayerComponent& side, const static_data::Unit& unit) -> battle::UnitView* {
        auto* summon = side.GetGameObject().GetComponent<SummonController>();
        return summon != nullptr ? summon->Summon(unit) : nullptr;
    };
}

void MatchRules::InitSide(battle::PlayerComponent& side) const {
    engine::GameObject& object = side.GetGameObject();
    battle::PlayfieldView* playfield = side.Playfield();
    // Null when the playfield's store is of another class; the controllers below are then
    // initialised without one.
    const auto* abilities =
        playfield != nullptr ? dynamic_cast<const AbilitiesController*>(&playfield->Abilities()) : nullptr;

    // An existing component is kept and initialised again, so pointers to it stay valid.
    auto* summon = object.GetComponent<SummonController>();
    if (summon == nullptr) {
        summon = &object.AddComponent<SummonController>();
    }
    summon->Init(side, abilities, m_ribbons, m_vibration);

    // The units read their upgrade level when they are made, so the upgrades come before any unit.
    auto* upgrades = object.GetComponent<PlayerUnitUpgrades>();
    if (upgrades == nullptr) {
        upgrades = &object.AddComponent<PlayerUnitUpgrades>();
    }
    upgrades->Init(side, summon);
    side.SetUnitUpgrades(upgrades);

    auto* hunting = object.GetComponent<HuntingComponent>();
    if (hunting == nullptr) {
        hunting = &object.AddComponent<HuntingComponent>();
    }
    hunting->Init(side);
    side.SetHunting(hunting);

    // The missions need a new component because MissionsController builds its list only once in
    // its life.
    Fresh<MissionsController>(object).Init(side, abilities);

    // Only the local player picks cells by hand, and a repeated Init must not add a second picker.
    if (side.IsCurrentPlayer() && object.GetComponent<UnitPositionSelector>() == nullptr) {
        object.AddComponent<UnitPositionSelector>();
    }
    // Comes last: the bot's Init looks up the summon rules and upgrades on this object.
    if (auto* bot = object.GetComponent<BotController>()) {
        bot->Init(side);
    }
}

battle::BotControllerBase* MatchRules::AddBot(battle::PlayerComponent& partner_side) const {
    auto* bot = partner_side.GetGameObject().GetComponent<BotController>();
    if (bot == nullptr) {
        bot = &partner_side.GetGameObject().AddComponent<BotController>();
    }
    // A side initialised before its bot came binds it now; otherwise the side's Init does.
    if (partner_side.Playfield() != nullptr) {
        bot->Init(partner_side);
    }
    return bot;
}

} // namespace match
