/*
 * Checks the default device description and the conversion between platforms and their names.
 * Parsing returns an optional, so an unknown name is an empty result and not some fallback
 * platform.
 */
#include "engine/device_info.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceInfoTest, DefaultsDescribeAHeadlessAndroidPhone) {
    const engine::DeviceInfo device;
    EXPECT_EQ(device.platform, engine::Platform::Android);
    EXPECT_EQ(device.screen_width, 1080);
    EXPECT_EQ(device.screen_height, 1920);
    EXPECT_FALSE(device.is_editor);
    // Code that keys data by device can rely on a non-empty id even with default settings.
    EXPECT_FALSE(device.device_id.empty());
}

TEST(DeviceInfoTest, PlatformNamesRoundTrip) {
    const engine::Platform all[] = {engine::Platform::Android,       engine::Platform::IPhonePlayer,
                                    engine::Platform::WindowsEditor, engine::Platform::LinuxPlayer,
                                    engine::Platform::WebGL,         engine::Platform::OSXEditor,
                                    engine::Platform::WindowsPlayer};
    for (engine::Platform platform : all) {
        const std::string name = engine::PlatformName(platform);
        SCOPED_TRACE(name);
        EXPECT_EQ(engine::PlatformFromName(name), platform);
    }
    // The round trip would pass with any distinct names, so one exact spelling is pinned here.
    EXPECT_EQ(engine::PlatformName(engine::Platform::IPhonePlayer), "IPhonePlayer");
    // Matching is case-sensitive: "Android" parses, "android" does not.
    EXPECT_EQ(engine::PlatformFromName("android"), std::nullopt);
    EXPECT_EQ(engine::PlatformFromName(""), std::nullopt);
}

} // namespace
