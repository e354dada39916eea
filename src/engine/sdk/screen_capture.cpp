/*
 * Fills an RGB buffer of the requested size with one solid colour, wherever the rectangle lies.
 */
#include "engine/sdk/screen_capture.h"

#include <cstddef>

namespace engine::sdk {

ScreenPixels FakeScreenCapture::Capture(int x, int y, int width, int height) {
    (void)x;
    (void)y;
    ++captures;
    ScreenPixels pixels;
    // An empty or negative size still counts as a capture; returning here keeps negatives out of
    // the size_t product.
    if (width <= 0 || height <= 0) {
        return pixels;
    }
    pixels.width = width;
    pixels.height = height;
    pixels.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3u);
    for (std::size_t i = 0; i < pixels.rgb.size(); i += 3) {
        pixels.rgb[i] = red;
        pixels.rgb[i + 1] = green;
        pixels.rgb[i + 2] = blue;
    }
    return pixels;
}

} // namespace engine::sdk
