#pragma once

#include "battle/battle_context.h"
#include "battle/playfield_layout.h"

#include <functional>
#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine
namespace static_data {
class StaticData;
}

namespace battle {

// Registers the battle's templates with the engine, replacing any registered before at the same paths: the
// playfield (both sides with their cells and paths, the monsters container, the two backs with their parents), a
// monster template "Monsters/" + Prefab for every monster of the static data, the damage text, the dropped-item
// label, the two monster effects and the units (UnitTemplates).
void RegisterBattleTemplates(engine::Engine& engine, const BattlePrefabPaths& paths,
                             const static_data::StaticData& static_data,
                             const PlayfieldLayout& layout = PlayfieldLayout::Default());

// The monster template alone: a MonsterView with its "Content" and its hit-point bar, the slider bar for bosses and
// hunt monsters (`slider_bar`), the sprite bar for the others.
// `decorate`, when given, adds the match rules' parts to each new monster object last.
void RegisterMonsterTemplate(engine::Engine& engine, const std::string& prefab, bool slider_bar = false,
                             std::function<void(engine::GameObject&)> decorate = {});

// The stand-in art of a pooled animated effect: an ExplosionAnimation with the four animations of EFFECT_STATES.
void RegisterEffectTemplate(engine::Engine& engine, const std::string& path);
// The stand-in art of a particle effect: one particle system played once for PARTICLES_DURATION seconds.
void RegisterParticlesTemplate(engine::Engine& engine, const std::string& path);

// Seconds of the stand-in effects' animations: in, idle, out and explosion.
struct EffectStateTimes {
    float in = 0.1f;
    float idle = 0.2f;
    float out = 0.1f;
    float explosion = 0.5f;
};
inline constexpr EffectStateTimes EFFECT_STATES{};
inline constexpr float PARTICLES_DURATION = 1.0f;

} // namespace battle
