#pragma once

#include <string>

namespace core {

// A sprite known by its asset path; an empty path is no sprite.
struct SpriteAsset {
    std::string Path;

    bool IsEmpty() const { return Path.empty(); }
    bool operator==(const SpriteAsset&) const = default;
};

} // namespace core
