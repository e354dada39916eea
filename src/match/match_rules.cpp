#include "match/match_rules.h"

#include "battle/battle_context.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "match/abilities_controller.h"
#include "match/hunting_component.h"
#include "match/missions_controller.h"

namespace match {

void MatchRules::Install(battle::BattleHooks& hooks) {
    hooks.make_abilities = [this](battle::PlayfieldView& playfield) -> std::unique_ptr<battle::AbilitiesController> {
        return std::make_unique<AbilitiesController>(playfield.Settings(), m_wheel);
    };
    hooks.init_side = [this](battle::PlayerComponent& side) { InitSide(side); };
}

void MatchRules::InitSide(battle::PlayerComponent& side) const {
    engine::GameObject& object = side.GetGameObject();
    battle::PlayfieldView* playfield = side.Playfield();
    const auto* abilities =
        playfield != nullptr ? dynamic_cast<const AbilitiesController*>(&playfield->Abilities()) : nullptr;

    auto* hunting = object.GetComponent<HuntingComponent>();
    if (hunting == nullptr) {
        hunting = &object.AddComponent<HuntingComponent>();
    }
    hunting->Init(side);
    side.SetHunting(hunting);

    if (MissionsController* previous = object.GetComponent<MissionsController>()) {
        object.GetEngine().Destroy(*previous);
    }
    object.AddComponent<MissionsController>().Init(side, abilities);
}

} // namespace match
