/*
 * Keeps one table of hooks for the whole program, built on first use, and routes localisation
 * through it.
 */
#include "foundation/game_hooks.h"

namespace foundation {

GameHooks& Hooks() {
    static GameHooks hooks;
    return hooks;
}

std::string Localize(std::string_view key, const std::vector<std::string>& parameters) {
    const auto& localize = Hooks().localize;
    if (localize) {
        return localize(key, parameters);
    }
    std::string missing = "@";
    missing += key;
    return missing;
}

} // namespace foundation
