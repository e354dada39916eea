#pragma once

#include "engine/device_info.h"

namespace foundation {

// Phone or tablet, from the screen's size and shape.
class DeviceTypeChecker {
public:
    enum class DeviceType { Tablet = 0, Phone = 1 };

    static constexpr float MAX_PHONE_DIAGONAL_INCHES = 6.5f;

    DeviceTypeChecker() = delete;

    // The screen's diagonal from its pixels and dpi; infinite when the dpi is unknown (0).
    static float DeviceDiagonalSizeInInches(const engine::DeviceInfo& device);
    // Phone when the diagonal is at most 6.5 inches or the longer side is at least twice the shorter one. The ratio is
    // divided as whole numbers (16:9 gives 1, 2:1 gives 2), which is what decides the layout of tall screens; a screen
    // with a zero side has ratio 0.
    static DeviceType GetDeviceType(const engine::DeviceInfo& device);
    // The same for the current engine's device.
    static DeviceType GetDeviceType();
};

} // namespace foundation
