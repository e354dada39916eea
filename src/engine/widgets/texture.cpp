/*
 * Checks the size on construction and the buffer's length in SetPixels, so GetPixel only has to
 * test for pixels and bounds before indexing.
 */
#include "engine/widgets/texture.h"

#include <stdexcept>

namespace engine {

Texture::Texture(std::string name, int width, int height) : m_name(std::move(name)), m_width(width), m_height(height) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("texture \"" + m_name + "\" has a negative size " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
    // Each factor is widened before multiplying, as the product can exceed an int: 30000 x 30000
    // pixels take 3.6 billion bytes.
    if (rgba.size() != static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4) {
        return false;
    }
    m_pixels = std::move(rgba);
    return true;
}

std::optional<Color> Texture::GetPixel(int x, int y) const {
    if (m_pixels.empty() || x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return std::nullopt;
    }
    // In a texture 10 wide, the pixel at x 3, y 2 starts at byte (2 * 10 + 3) * 4 = 92.
    size_t at = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    auto channel = [&](size_t i) { return static_cast<float>(m_pixels[at + i]) / 255.0f; };
    return Color{channel(0), channel(1), channel(2), channel(3)};
}

} // namespace engine
