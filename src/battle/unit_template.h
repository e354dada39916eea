#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace battle {

// How a projectile flies to its target.
enum class BulletMoveType { LINE = 1, LINE_PIERCING = 2, BEZIER = 3 };

// One projectile template of a unit: its key among the unit's projectiles, its flight and whether it turns along
// its motion.
struct BulletTemplate {
    std::string key;
    BulletMoveType move_type = BulletMoveType::LINE;
    float duration = 0.2f;
    bool rotate = true;
};

// What the template of one unit code sets: its weapon class, the weapon's skill model id and named further skill
// ids, its projectiles and its effects. The weapon reads the entries it needs by name when the unit is built.
struct UnitTemplate {
    // The key of the plain shot's projectile.
    static constexpr std::string_view PLAIN_BULLET = "bullet";

    std::string code;
    std::string weapon;
    std::int32_t skill_model_id = 0;
    std::vector<std::pair<std::string, std::int32_t>> extra_skills;
    std::vector<BulletTemplate> bullets;
    // Animated effects (explosions, stuns) rented from the playfield's pool, and particle effects made under the
    // playfield and freed when they finish.
    std::vector<std::string> effects;
    std::vector<std::string> particle_effects;
    // The skill model id of the coin skill paid when the unit is created (0: none).
    std::int32_t coins_when_summon_skill = 0;

    std::string TemplatePath() const { return "Units/" + code; }
    // The named further skill id; 0 when the template names none.
    std::int32_t ExtraSkillId(std::string_view name) const;
    const BulletTemplate* Bullet(std::string_view key) const;
    // The template path of a listed projectile or effect; empty when the unit lists none of that key.
    std::string BulletPath(std::string_view key) const;
    std::string EffectPath(std::string_view key) const;
};

} // namespace battle
