/*
 * Turns a weapon class name into a component on a game object. A constant table pairs each name
 * with a factory made from one small template, so creating a weapon is a lookup and a call through
 * a function pointer. AddWeapon also copes with a name that has no row: it picks a plain weapon by
 * attack type and logs the name the first time it is met. Find leaves that choice to its caller by
 * returning null. The set of names already logged is the only state here that changes at run time.
 */
#include "battle/weapon_registry.h"

#include "battle/weapon_melee_view.h"
#include "battle/weapon_ranged_view.h"
#include "battle/weapon_unit11.h"
#include "battle/weapon_unit12.h"
#include "battle/weapon_unit13.h"
#include "battle/weapon_unit15.h"
#include "battle/weapon_unit21.h"
#include "battle/weapon_unit22.h"
#include "battle/weapon_unit23.h"
#include "battle/weapon_unit24.h"
#include "battle/weapon_unit25.h"
#include "battle/weapon_unit31.h"
#include "battle/weapon_unit32.h"
#include "battle/weapon_unit33.h"
#include "battle/weapon_unit34.h"
#include "battle/weapon_unit35.h"
#include "battle/weapon_unit36.h"
#include "battle/weapon_unit37.h"
#include "battle/weapon_unit41.h"
#include "battle/weapon_unit42.h"
#include "battle/weapon_unit43.h"
#include "battle/weapon_unit44.h"
#include "battle/weapon_unit45.h"
#include "battle/weapon_unit46.h"
#include "battle/weapon_unit47.h"
#include "battle/weapon_unit51.h"
#include "battle/weapon_unit52.h"
#include "battle/weapon_unit55.h"
#include "battle/weapon_unit57.h"
#include "battle/weapon_unit58.h"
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

// Each weapon class gets its own instance, and since T does not appear in the signature, they all
// fit the one Factory pointer type. T has to convert to WeaponAbstractView, or its row does not
// compile.
template <class T> WeaponAbstractView& Add(engine::GameObject& object) {
    return object.AddComponent<T>();
}

// Sorted by class name; one row per weapon class.
constexpr std::array WEAPONS = {
    std::pair<std::string_view, WeaponRegistry::Factory>{WeaponRegistry::PLAIN_MELEE, &Add<WeaponMeleeView>},
    std::pair<std::string_view, WeaponRegistry::Factory>{WeaponRegistry::PLAIN_RANGED, &Add<WeaponRangedView>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit11", &Add<WeaponUnit11>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit12", &Add<WeaponUnit12>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit13", &Add<WeaponUnit13>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit15", &Add<WeaponUnit15>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit21", &Add<WeaponUnit21>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit22", &Add<WeaponUnit22>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit23", &Add<WeaponUnit23>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit24", &Add<WeaponUnit24>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit25", &Add<WeaponUnit25>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit41", &Add<WeaponUnit41>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit42", &Add<WeaponUnit42>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit43", &Add<WeaponUnit43>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit44", &Add<WeaponUnit44>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit45", &Add<WeaponUnit45>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit46", &Add<WeaponUnit46>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit47", &Add<WeaponUnit47>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit51", &Add<WeaponUnit51>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit52", &Add<WeaponUnit52>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit55", &Add<WeaponUnit55>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit57", &Add<WeaponUnit57>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit58", &Add<WeaponUnit58>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit31", &Add<WeaponUnit31>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit32", &Add<WeaponUnit32>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit33", &Add<WeaponUnit33>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit34", &Add<WeaponUnit34>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit35", &Add<WeaponUnit35>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit36", &Add<WeaponUnit36>},
    std::pair<std::string_view, WeaponRegistry::Factory>{"WeaponUnit37", &Add<WeaponUnit37>},
};

} // namespace

// Compares whole names, case included, walking the rows from the first. The result does not depend
// on the rows being in order, so a new row is found wherever it stands, provided its name is not
// already taken: the first match wins.
WeaponRegistry::Factory WeaponRegistry::Find(std::string_view weapon_class) {
    const auto found = std::find_if(WEAPONS.begin(), WEAPONS.end(),
                                    [weapon_class](const auto& row) { return row.first == weapon_class; });
    return found != WEAPONS.end() ? found->second : nullptr;
}

WeaponAbstractView& WeaponRegistry::AddWeapon(engine::GameObject& object, std::string_view weapon_class,
                                              static_data::UnitAttackType attack_type) {
    // A registered name returns here, so attack_type matters only for names without a row.
    if (Factory factory = Find(weapon_class)) {
        return factory(object);
    }
    // Shared by all calls for the whole run, so a name is reported once and not once per unit. The
    // transparent std::less<> lets find take the string_view directly, without building a string
    // for each lookup.
    static std::set<std::string, std::less<>> reported;
    if (reported.find(weapon_class) == reported.end()) {
        // The set stores its own std::string, because the characters behind the view may not
        // outlive this call.
        reported.emplace(weapon_class);
        core::GameLogger::warning("[WeaponRegistry] No weapon class \"" + std::string(weapon_class) +
                                  "\"; the plain weapon of the unit's attack type stands in");
    }
    // Every type other than MELEE ends in the ranged weapon below. If two melee units both name an
    // unregistered "WeaponUnit99", both get a WeaponMeleeView and only the first call logs.
    if (attack_type == static_data::UnitAttackType::MELEE) {
        return object.AddComponent<WeaponMeleeView>();
    }
    return object.AddComponent<WeaponRangedView>();
}

} // namespace battle
