#pragma once

#include "engine/math_types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An image the game loaded or made, shared between sprites and raw images through
// std::shared_ptr<Texture>. Pixels are optional: most textures are only named and sized.
class Texture {
public:
    // Throws std::invalid_argument for a negative size.
    Texture(std::string name, int width, int height);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    bool HasPixels() const { return !m_pixels.empty(); }
    // RGBA8, rows from the bottom up, width * height * 4 bytes.
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    // Refuses (false, pixels unchanged) a buffer whose size is not width * height * 4.
    bool SetPixels(std::vector<uint8_t> rgba);
    void ClearPixels() { m_pixels.clear(); }
    // Null without pixels or outside the texture.
    std::optional<Color> GetPixel(int x, int y) const;

private:
    std::string m_name;
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

} // namespace engine
