/*
 * Gathers what a battle needs from its caller and fills the gaps: without a random source of its
 * own the battle draws from the engine's, and without prefabs it keeps the default template paths.
 */
#include "battle/battle_context.h"

#include "core/base_prefabs.h"
#include "engine/engine.h"
#include "static_data/unit_type.h"

namespace battle {

engine::Random& BattleContext::Random() const {
    return random != nullptr ? *random : engine->GetRandom();
}

// Null prefabs give the defaults untouched; otherwise every field assigned here is replaced
// unconditionally. unit_group is not among them and keeps its default either way.
BattlePrefabPaths BattlePrefabPaths::From(const core::BasePrefabs* prefabs) {
    BattlePrefabPaths paths;
    if (prefabs != nullptr) {
        paths.playfield = prefabs->PlayfieldPrefab;
        paths.life_change_text = prefabs->LifeChangeText;
        paths.drop_on_playfield = prefabs->DropOnPlayfieldPrefab;
        paths.stan_effect = prefabs->StanEffect;
        paths.defence_decrease_effect = prefabs->DefenceDecreaseEffect;
        paths.universal_unit_melee = prefabs->UniversalUnitMeleePrefab;
        paths.universal_unit_ranged = prefabs->UniversalUnitRangedPrefab;
        paths.unit_summon_particles = prefabs->UnitSummonParticles;
        // Walking the type list fixes the order of the pairs. A type without an entry is left out,
        // so the two lists can differ in length.
        for (std::string_view type_code : static_data::UnitType::Range) {
            const std::string code(type_code);
            if (const std::string* path = prefabs->MergeParticles.TryGet(code)) {
                paths.merge_particles.emplace_back(code, *path);
            }
            if (const std::string* path = prefabs->UpgradeParticles.TryGet(code)) {
                paths.upgrade_particles.emplace_back(code, *path);
            }
        }
        paths.life_change_common_color = prefabs->LifeChangeCommonColor;
        paths.life_change_magic_color = prefabs->LifeChangeMagicColor;
        paths.life_change_crit_color = prefabs->LifeChangeCritColor;
    }
    return paths;
}

} // namespace battle
