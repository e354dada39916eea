/*
 * Checks how a device is classed as phone or tablet from its pixels and dpi. The shape is judged
 * first, by the longer side over the shorter as a whole number; if that does not settle it, a
 * diagonal above 6.5 inches makes a tablet. The two helpers build devices from a wanted diagonal
 * or from a given dpi.
 */
#include "engine/device_info.h"
#include "foundation/device_type_checker.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using foundation::DeviceTypeChecker;
using DeviceType = DeviceTypeChecker::DeviceType;

engine::DeviceInfo Screen(int width, int height, float inches) {
    engine::DeviceInfo device;
    device.screen_width = width;
    device.screen_height = height;
    // Inverts the diagonal formula: pixel diagonal over dpi then gives back the wanted inches, up
    // to float rounding.
    device.dpi = std::sqrt(static_cast<float>(width * width + height * height)) / inches;
    return device;
}

// For cases at the very limit, where a computed dpi could round to the wrong side: 390x520 has a
// diagonal of exactly 650 pixels, so 100 dpi gives 6.5 inches and 99.9 gives about 6.507.
engine::DeviceInfo ScreenWithDpi(int width, int height, float dpi) {
    engine::DeviceInfo device;
    device.screen_width = width;
    device.screen_height = height;
    device.dpi = dpi;
    return device;
}

TEST(DeviceTypeCheckerTest, TallScreensAreAlwaysPhones) {
    const struct {
        const char* name;
        engine::DeviceInfo device;
        DeviceType expected;
    } cases[] = {
        {"2400x1080, any size", Screen(2400, 1080, 10.0f), DeviceType::Phone},
        {"1080x2400 upright", Screen(1080, 2400, 10.0f), DeviceType::Phone},
        {"2048x1536 of 9.7 inches", Screen(2048, 1536, 9.7f), DeviceType::Tablet},
        // 16:9 divides to 1 as whole numbers: only the size decides.
        {"1920x1080 of 6.7 inches", Screen(1920, 1080, 6.7f), DeviceType::Tablet},
        {"exactly 6.5 inches", ScreenWithDpi(390, 520, 100.0f), DeviceType::Phone},
        {"just above 6.5 inches", ScreenWithDpi(390, 520, 99.9f), DeviceType::Tablet},
        {"1920x1080 of 5 inches", Screen(1920, 1080, 5.0f), DeviceType::Phone},
        {"a zero side", Screen(0, 1080, 10.0f), DeviceType::Tablet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeviceTypeChecker::GetDeviceType(c.device), c.expected);
    }
}

TEST(DeviceTypeCheckerTest, DiagonalFromPixelsAndDpi) {
    engine::DeviceInfo device;
    device.screen_width = 300;
    device.screen_height = 400;
    device.dpi = 100;
    EXPECT_FLOAT_EQ(DeviceTypeChecker::DeviceDiagonalSizeInInches(device), 5.0f);
    // An unknown dpi makes the screen endless, so the shape alone decides.
    device.dpi = 0;
    EXPECT_TRUE(std::isinf(DeviceTypeChecker::DeviceDiagonalSizeInInches(device)));
    device.screen_width = 1536;
    device.screen_height = 2048;
    // 2048 / 1536 is 1, so the shape does not make it a phone, and the infinite diagonal is above
    // the limit.
    EXPECT_EQ(DeviceTypeChecker::GetDeviceType(device), DeviceType::Tablet);
}

} // namespace
