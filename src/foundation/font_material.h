#pragma once

#include <string>

namespace foundation {

// A material a text's font is drawn with, known by its asset path: the drawing side maps it to its own.
struct FontMaterial {
    std::string name;
    bool operator==(const FontMaterial&) const = default;
};

} // namespace foundation
