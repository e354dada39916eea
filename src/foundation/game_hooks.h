#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Services of higher layers that the shared helpers call. The root object installs them at
// start-up; until then (and in tests that leave them empty) each helper falls back to a
// neutral answer documented where it is used.
struct GameHooks {
    // The current language's text for a key with "@1".."@n" parameters.
    std::function<std::string(std::string_view key, const std::vector<std::string>& parameters)> localize;
};

GameHooks& Hooks();

// The localised text, or "@" + key when no localiser is installed.
std::string Localize(std::string_view key, const std::vector<std::string>& parameters = {});

} // namespace foundation
