/*
 * Sorts a screen into phone or tablet by its physical diagonal and its side ratio, either for a
 * given device record or for the current engine's device.
 */
#include "foundation/device_type_checker.h"

#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace foundation {

float DeviceTypeChecker::DeviceDiagonalSizeInInches(const engine::DeviceInfo& device) {
    // Without a dpi the infinite diagonal fails the size test in GetDeviceType, which leaves the
    // side ratio alone to decide.
    if (device.dpi <= 0.0f) {
        return std::numeric_limits<float>::infinity();
    }
    const float width = static_cast<float>(device.screen_width) / device.dpi;
    const float height = static_cast<float>(device.screen_height) / device.dpi;
    return std::sqrt(width * width + height * height);
}

DeviceTypeChecker::DeviceType DeviceTypeChecker::GetDeviceType(const engine::DeviceInfo& device) {
    const int longer = std::max(device.screen_width, device.screen_height);
    const int shorter = std::min(device.screen_width, device.screen_height);
    // 2400 x 1080 gives 2 and counts as a phone at any size; 1920 x 1080 gives 1.
    const int ratio = shorter > 0 ? longer / shorter : 0;
    if (DeviceDiagonalSizeInInches(device) <= MAX_PHONE_DIAGONAL_INCHES || ratio > 1) {
        return DeviceType::Phone;
    }
    return DeviceType::Tablet;
}

DeviceTypeChecker::DeviceType DeviceTypeChecker::GetDeviceType() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        throw std::logic_error("GetDeviceType needs a current engine");
    }
    return GetDeviceType(engine->Device());
}

} // namespace foundation
