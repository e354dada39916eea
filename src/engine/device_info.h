#pragma once

#include "engine/math_types.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Platform { Android, IPhonePlayer, WindowsEditor, LinuxPlayer, WebGL, OSXEditor, WindowsPlayer };

// The enumerator's name, e.g. "Android".
std::string PlatformName(Platform platform);
std::optional<Platform> PlatformFromName(std::string_view name);

// What the game knows about the phone it runs on. Plain data: the headless client stands in for a mid-range
// Android phone unless a test or the command line says otherwise.
struct DeviceInfo {
    int screen_width = 1080;
    int screen_height = 1920;
    // The part of the screen clear of notches and rounded corners, in pixels from the lower left corner; the whole
    // screen when empty.
    std::optional<Rect> safe_area;
    float dpi = 420;
    Platform platform = Platform::Android;
    std::string system_language = "English";
    std::string app_version = "1.0.0";
    std::string device_model = "Headless";
    // Fixed so every headless run identifies as the same device; set a distinct one per simulated player.
    std::string device_id = "00000000-0000-4000-8000-000000000001";
    std::string operating_system = "Android OS 13 / API-33";
    int system_memory_mb = 4096;
    bool is_editor = false;
};

} // namespace engine
