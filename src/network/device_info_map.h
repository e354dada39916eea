#pragma once

#include "engine/clock.h"
#include "engine/device_info.h"
#include "engine/json.h"

#include <cstdint>
#include <string>

namespace network {

// Values of the device information that the engine's device record does not carry; the headless client
// reports these fixed ones unless a platform layer fills them.
struct DeviceDetails {
    std::string OperatingSystemFamily = "Other";
    // 0 to 1.
    float BatteryLevel = 1.0f;
    std::string DeviceName = "Headless";
    std::string ProcessorType = "Headless CPU";
    int32_t ProcessorCount = 8;
    int32_t MaxTextureSize = 4096;
    int32_t GraphicsDeviceID = 0;
    std::string GraphicsDeviceName = "Headless";
    int32_t GraphicsMemorySize = 0;
    std::string InstallerName;
};

// The device information map the start-up requests send, in its fixed key order.
class DeviceInfoMap {
public:
    DeviceInfoMap() = delete;

    static engine::json::Json Build(const engine::DeviceInfo& device, const DeviceDetails& details,
                                    const engine::Clock& clock, bool with_diagonal);
    // "yyyy-MM-dd hh:mm:ss" with the hour on the 12-hour clock and no AM/PM mark.
    static std::string FormatTime(const engine::LocalTime& time);
    // The screen diagonal in inches with two decimals; "0.00" when the dpi is unknown (0).
    static std::string DiagonalSize(int width, int height, float dpi);
};

} // namespace network
