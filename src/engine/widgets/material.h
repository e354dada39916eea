#pragma once

#include <string>

namespace engine {

// A material a renderer draws with. Nothing is drawn headless, so a material is its name and the
// name of the shader it is bound to; the drawing side maps both to its own. Empty names: none set.
struct Material {
    std::string name;
    std::string shader;
    bool operator==(const Material&) const = default;
};

} // namespace engine
