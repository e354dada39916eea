#include "battle/weapon_registry.h"

#include "battle/weapon_melee_view.h"
#include "battle/weapon_ranged_view.h"
#include "core/game_logger.h"
#include "engine/game_object.h"
#include "static_data/unit.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>

namespace battle {

namespace {

template <class T> WeaponAbstractView& Add(engine::GameObject& object) {
    return object.AddComponent<T>();
}

// Sorted by class name; one row per weapon class.
constexpr std::array WEAPONS = {
    std::pair<std::string_view, WeaponRegistry::Factory>{WeaponRegistry::PLAIN_MELEE, &Add<WeaponMeleeView>},
    std::pair<std::string_view, WeaponRegistry::Factory>{WeaponRegistry::PLAIN_RANGED, &Add<WeaponRangedView>},
};

} // namespace

WeaponRegistry::Factory WeaponRegistry::Find(std::string_view weapon_class) {
    const auto found = std::find_if(WEAPONS.begin(), WEAPONS.end(),
                                    [weapon_class](const auto& row) { return row.first == weapon_class; });
    return found != WEAPONS.end() ? found->second : nullptr;
}

WeaponAbstractView& WeaponRegistry::AddWeapon(engine::GameObject& object, std::string_view weapon_class,
                                              static_data::UnitAttackType attack_type) {
    if (Factory factory = Find(weapon_class)) {
        return factory(object);
    }
    static std::set<std::string, std::less<>> reported;
    if (reported.find(weapon_class) == reported.end()) {
        reported.emplace(weapon_class);
        core::GameLogger::warning("[WeaponRegistry] No weapon class \"" + std::string(weapon_class) +
                                  "\"; the plain weapon of the unit's attack type stands in");
    }
    if (attack_type == static_data::UnitAttackType::MELEE) {
        return object.AddComponent<WeaponMeleeView>();
    }
    return object.AddComponent<WeaponRangedView>();
}

} // namespace battle
