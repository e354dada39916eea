#pragma once

#include <cstdint>
#include <vector>

namespace engine::sdk {

// Pixels read back from the screen: RGB, 3 bytes a pixel, rows from the bottom up.
struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// Reads what the screen shows at the end of the current frame.
class IScreenCapture {
public:
    virtual ~IScreenCapture() = default;
    virtual ScreenPixels Capture(int x, int y, int width, int height) = 0;
};

// The headless screen: one solid colour; records each capture's size.
class FakeScreenCapture : public IScreenCapture {
public:
    ScreenPixels Capture(int x, int y, int width, int height) override;

    uint8_t red = 32, green = 96, blue = 160;
    int captures = 0;
};

} // namespace engine::sdk
