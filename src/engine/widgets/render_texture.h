#pragma once

#include <string>
#include <utility>

namespace engine {

// An image a camera renders into. Nothing is drawn here, so it keeps its size and what was last copied into it.
struct RenderTexture {
    int width = 0;
    int height = 0;
    // The material of the last copy into it ("" for a plain copy) and how many copies it had.
    std::string drawn_with;
    int copies = 0;

    // Copies the source through the material, as a full-screen effect does.
    void Blit(const RenderTexture& source, std::string material = {}) {
        width = source.width;
        height = source.height;
        drawn_with = std::move(material);
        ++copies;
    }
};

} // namespace engine
