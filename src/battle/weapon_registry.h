#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class GameObject;
}
namespace static_data {
enum class UnitAttackType : std::int32_t;
}

namespace battle {

class WeaponAbstractView;

// The weapon classes a unit template may name, one row per class in weapon_registry.cpp: a new unit model is its
// weapon's own source file plus one row there.
class WeaponRegistry {
public:
    using Factory = WeaponAbstractView& (*)(engine::GameObject& object);

    static constexpr std::string_view PLAIN_MELEE = "WeaponMeleeView";
    static constexpr std::string_view PLAIN_RANGED = "WeaponRangedView";

    // Null for a class that is not registered.
    static Factory Find(std::string_view weapon_class);
    // Adds the named weapon to `object`; an unknown class (logged once) gives the plain weapon of the attack type.
    static WeaponAbstractView& AddWeapon(engine::GameObject& object, std::string_view weapon_class,
                                         static_data::UnitAttackType attack_type);
};

} // namespace battle
