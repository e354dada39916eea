#include "battle/battle_context.h"

#include "core/base_prefabs.h"
#include "engine/engine.h"

namespace battle {

engine::Random& BattleContext::Random() const {
    return random != nullptr ? *random : engine->GetRandom();
}

BattlePrefabPaths BattlePrefabPaths::From(const core::BasePrefabs* prefabs) {
    BattlePrefabPaths paths;
    if (prefabs != nullptr) {
        paths.playfield = prefabs->PlayfieldPrefab;
        paths.life_change_text = prefabs->LifeChangeText;
        paths.drop_on_playfield = prefabs->DropOnPlayfieldPrefab;
        paths.stan_effect = prefabs->StanEffect;
        paths.defence_decrease_effect = prefabs->DefenceDecreaseEffect;
        paths.life_change_common_color = prefabs->LifeChangeCommonColor;
        paths.life_change_magic_color = prefabs->LifeChangeMagicColor;
        paths.life_change_crit_color = prefabs->LifeChangeCritColor;
    }
    return paths;
}

} // namespace battle
