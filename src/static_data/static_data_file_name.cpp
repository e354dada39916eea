/*
 * Holds the order of the data file names and answers by exact text whether a name is known or
 * essential. The checks compare the name in the file, so "sett" matches and "settings" does not.
 */
#include "static_data/static_data_file_name.h"

#include "engine/files.h"
#include "static_data/game_localization.h"

#include <algorithm>

namespace static_data::StaticDataFileName {

std::string LANG() {
    return "lang_" + GameLocalization::GetValidLocale();
}

std::vector<std::string> GetAllForBuild() {
    return {std::string(ITEMS),
            std::string(SETTINGS),
            std::string(DROPS),
            std::string(BANK),
            std::string(LEVELS),
            std::string(UNIT_TYPES),
            std::string(UNITS),
            std::string(MONSTERS),
            std::string(WAVES),
            std::string(SUMMONS),
            std::string(SKILL_PARAMETERS),
            std::string(SKILLS),
            std::string(UNIT_UPGRADE_TYPES),
            std::string(UNIT_UPGRADES),
            std::string(UNIT_LEVEL_COSTS),
            std::string(ARTIFACTS),
            std::string(MISSIONS),
            std::string(PASS_LEVELS),
            std::string(RECRUITS)};
}

std::vector<std::string> ALL() {
    // Works on a fresh list because the language name depends on the locale at the time of the
    // call; the language comes last.
    std::vector<std::string> names = GetAllForBuild();
    names.push_back(LANG());
    return names;
}

bool IsKnownFileName(std::string_view name) {
    const auto names = ALL();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsEssential(std::string_view name) {
    // Drops, bank, artifacts, missions, pass levels and recruits are left out, so those tables may
    // be empty or missing without counting as broken data.
    static constexpr std::string_view ESSENTIAL[] = {
        ITEMS,   SETTINGS,         LEVELS, UNIT_TYPES,         UNITS,         MONSTERS,        WAVES,
        SUMMONS, SKILL_PARAMETERS, SKILLS, UNIT_UPGRADE_TYPES, UNIT_UPGRADES, UNIT_LEVEL_COSTS};
    return std::find(std::begin(ESSENTIAL), std::end(ESSENTIAL), name) != std::end(ESSENTIAL);
}

} // namespace static_data::StaticDataFileName
