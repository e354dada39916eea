#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace static_data {

// The data files of the game design, in reading order.
namespace StaticDataFileName {
inline constexpr std::string_view ITEMS = "items";
inline constexpr std::string_view SETTINGS = "sett";
inline constexpr std::string_view DROPS = "drops";
inline constexpr std::string_view BANK = "bank";
inline constexpr std::string_view LEVELS = "user_levels";
inline constexpr std::string_view UNIT_TYPES = "unit_types";
inline constexpr std::string_view UNITS = "units";
inline constexpr std::string_view MONSTERS = "monsters";
inline constexpr std::string_view WAVES = "waves";
inline constexpr std::string_view SUMMONS = "summon";
inline constexpr std::string_view SKILL_PARAMETERS = "skill_parameters";
inline constexpr std::string_view SKILLS = "skills";
inline constexpr std::string_view UNIT_UPGRADE_TYPES = "upgrade_types";
inline constexpr std::string_view UNIT_UPGRADES = "unit_upgrades";
inline constexpr std::string_view UNIT_LEVEL_COSTS = "unit_level_cost";
inline constexpr std::string_view ARTIFACTS = "artifacts";
inline constexpr std::string_view MISSIONS = "missions";
inline constexpr std::string_view PASS_LEVELS = "hunt_pass";
inline constexpr std::string_view RECRUITS = "recruit";

// "lang_" + the valid locale, computed on each call.
std::string LANG();
// The nineteen table names, without the language file.
std::vector<std::string> GetAllForBuild();
// The nineteen table names followed by LANG().
std::vector<std::string> ALL();
// Whether a name may be stored by a data update: one of ALL().
bool IsKnownFileName(std::string_view name);
// The tables the start-up, the player state or a battle cannot do without: an empty one is a broken data set, and
// a download that comes empty is refused for the built-in copy.
bool IsEssential(std::string_view name);
} // namespace StaticDataFileName

} // namespace static_data
