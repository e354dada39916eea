/*
 * Looks up entries of one unit's template by key, scanning each list from the front, so the first
 * of two equal keys wins. Paths are built only for keys the template lists.
 */
#include "battle/unit_template.h"

#include <algorithm>

namespace battle {

std::int32_t UnitTemplate::ExtraSkillId(std::string_view name) const {
    for (const auto& [key, id] : extra_skills) {
        if (key == name) {
            return id;
        }
    }
    return 0;
}

const BulletTemplate* UnitTemplate::Bullet(std::string_view key) const {
    for (const BulletTemplate& bullet : bullets) {
        if (bullet.key == key) {
            return &bullet;
        }
    }
    return nullptr;
}

std::string UnitTemplate::BulletPath(std::string_view key) const {
    if (Bullet(key) == nullptr) {
        return {};
    }
    return "Bullets/" + code + "/" + std::string(key);
}

// Both effect lists share one path form, so a key present in either gives the same "Effects/"
// path.
std::string UnitTemplate::EffectPath(std::string_view key) const {
    if (std::find(effects.begin(), effects.end(), key) == effects.end() &&
        std::find(particle_effects.begin(), particle_effects.end(), key) == particle_effects.end()) {
        return {};
    }
    return "Effects/" + code + "/" + std::string(key);
}

} // namespace battle
