/*
 * Lookups the battle HUD shares, where settings come through the static data and that through the
 * player, so without a player both are null.
 */
#include "hud/battle/battle_hud_services.h"

#include "core/base_prefabs.h"
#include "engine/engine.h"
#include "player/player_context.h"
#include "static_data/static_data.h"

namespace hud {

const static_data::StaticData* BattleHudServices::Static() const {
    return player != nullptr ? player->Static() : nullptr;
}

const core::Settings* BattleHudServices::Settings() const {
    const static_data::StaticData* data = Static();
    return data != nullptr ? data->Settings() : nullptr;
}

engine::Color GreenTextColor(const engine::Engine& engine) {
    const auto* prefabs = engine.FindObjectOfType<core::BasePrefabs>(true);
    // With no record in the scene the text is plain opaque green.
    return prefabs != nullptr ? prefabs->TextGreenColor : engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
}

} // namespace hud
