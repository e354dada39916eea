/*
 * Converts platforms to names and back by searching one shared table, so both directions agree.
 */
#include "engine/device_info.h"

#include <array>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<Platform, std::string_view>, 7> PLATFORM_NAMES{{
    {Platform::Android, "Android"},
    {Platform::IPhonePlayer, "IPhonePlayer"},
    {Platform::WindowsEditor, "WindowsEditor"},
    {Platform::LinuxPlayer, "LinuxPlayer"},
    {Platform::WebGL, "WebGL"},
    {Platform::OSXEditor, "OSXEditor"},
    {Platform::WindowsPlayer, "WindowsPlayer"},
}};

} // namespace

// A value without a table row gives "Unknown", which PlatformFromName does not turn back into a
// platform.
std::string PlatformName(Platform platform) {
    for (const auto& [value, name] : PLATFORM_NAMES) {
        if (value == platform) {
            return std::string(name);
        }
    }
    return "Unknown";
}

// The match is exact, case included: "Android" is found, "android" gives nullopt.
std::optional<Platform> PlatformFromName(std::string_view name) {
    for (const auto& [value, text] : PLATFORM_NAMES) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace engine
