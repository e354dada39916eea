/*
 * Builds a flat JSON object describing the device from three sources: the engine's device record,
 * the extra details and the clock's local time. Build fills it key by key and leaves the
 * formatting of time, battery and diagonal to helpers. Counts and sizes go in as text, not as JSON
 * numbers.
 */
#include "network/device_info_map.h"

#include <cmath>
#include <fmt/format.h>

namespace network {

namespace {

std::string FormatBattery(float level) {
    const double percent = static_cast<double>(level) * 100.0;
    // A level that lands within a millionth of a whole percent prints without decimals: 0.5 gives
    // "50".
    if (std::abs(percent - std::round(percent)) < 1e-6) {
        return fmt::format("{}", static_cast<long long>(std::llround(percent)));
    }
    // Seven significant digits hide the noise of the float: 0.55f becomes 55.00000119, just
    // outside the tolerance above, and still prints "55".
    return fmt::format("{:.7g}", percent);
}

} // namespace

std::string DeviceInfoMap::FormatTime(const engine::LocalTime& time) {
    // The remainder turns 13 into 1 and both 0 and 12 into 0, which must show as 12, so 00:05:09
    // reads "12:05:09".
    int hour = time.hour % 12;
    if (hour == 0) {
        hour = 12;
    }
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", time.year, time.month, time.day, hour, time.minute,
                       time.second);
}

std::string DeviceInfoMap::DiagonalSize(int width, int height, float dpi) {
    if (dpi == 0.0f) {
        return "0.00";
    }
    // Pixels over dots per inch give inches, so 300x400 at 100 dpi is 3 by 4 and yields "5.00".
    // The zero check above keeps this division defined.
    const double w = width / static_cast<double>(dpi);
    const double h = height / static_cast<double>(dpi);
    return fmt::format("{:.2f}", std::sqrt(w * w + h * h));
}

engine::json::Json DeviceInfoMap::Build(const engine::DeviceInfo& device, const DeviceDetails& details,
                                        const engine::Clock& clock, bool with_diagonal) {
    engine::json::Json map = engine::json::Json::object();
    map["Time"] = FormatTime(clock.LocalNow());
    map["OperatingSystem"] = device.operating_system;
    map["OperatingSystemFamily"] = details.OperatingSystemFamily;
    map["SystemLanguage"] = device.system_language;
    map["size"] = fmt::format("{}x{}", device.screen_width, device.screen_height);
    map["Platform"] = engine::PlatformName(device.platform);
    map["BatteryLevel"] = FormatBattery(details.BatteryLevel);
    map["DeviceModel"] = device.device_model;
    map["DeviceName"] = details.DeviceName;
    map["ProcessorType"] = details.ProcessorType;
    map["ProcessorCount"] = std::to_string(details.ProcessorCount);
    map["MaxTextureSize"] = std::to_string(details.MaxTextureSize);
    map["SystemMemorySize"] = std::to_string(device.system_memory_mb);
    map["GraphicsDeviceID"] = std::to_string(details.GraphicsDeviceID);
    map["GraphicsDeviceName"] = details.GraphicsDeviceName;
    map["GraphicsMemorySize"] = std::to_string(details.GraphicsMemorySize);
    map["InstallerName"] = details.InstallerName;
    // Without the flag the key is missing altogether, not empty.
    if (with_diagonal) {
        map["DiagonalSize"] = DiagonalSize(device.screen_width, device.screen_height, device.dpi);
    }
    return map;
}

} // namespace network
