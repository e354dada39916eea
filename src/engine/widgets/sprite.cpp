/*
 * Checks a sprite's values before building it, and derives its box in its own space. Construction
 * goes through Create because the constructor takes the private Key, and that is why BoundsSize
 * can divide by the pixels per unit without a check.
 */
#include "engine/widgets/sprite.h"

#include <cmath>
#include <stdexcept>

namespace engine {

Sprite::Sprite(Key, std::shared_ptr<engine::Texture> texture, engine::Rect rect, Vector2 pivot, float pixels_per_unit)
    : m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot), m_pixels_per_unit(pixels_per_unit) {
    // Copies the texture's present name; renaming the texture later does not rename the sprite.
    if (m_texture) {
        m_name = m_texture->Name();
    }
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<engine::Texture> texture, engine::Rect rect, Vector2 pivot,
                                       float pixels_per_unit) {
    const std::string what = texture ? "sprite of \"" + texture->Name() + "\"" : std::string("sprite");
    if (!(pixels_per_unit > 0.0f) || !std::isfinite(pixels_per_unit)) {
        throw std::invalid_argument(what + ": pixels per unit must be positive, got " +
                                    std::to_string(pixels_per_unit));
    }
    // Negated so that NaN is refused as well; a size of zero passes.
    if (!(rect.width >= 0.0f) || !(rect.height >= 0.0f)) {
        throw std::invalid_argument(what + ": rect size must not be negative");
    }
    // A rect may touch the texture's edges: x 48 with width 16 fits a texture 64 wide. Without a
    // texture there is no size to check against.
    if (texture && (rect.x < 0.0f || rect.y < 0.0f || rect.XMax() > static_cast<float>(texture->Width()) ||
                    rect.YMax() > static_cast<float>(texture->Height()))) {
        throw std::invalid_argument(what + ": rect lies outside the " + std::to_string(texture->Width()) + "x" +
                                    std::to_string(texture->Height()) + " texture");
    }
    return std::make_shared<Sprite>(Key{}, std::move(texture), rect, pivot, pixels_per_unit);
}

engine::Bounds Sprite::LocalBounds() const {
    Vector2 size = BoundsSize();
    // The vector from the pivot to the middle of the box: size 2 by 4 with pivot (0, 0) gives (1,
    // 2), and a centred pivot gives zero.
    Vector2 center{(0.5f - m_pivot.x) * size.x, (0.5f - m_pivot.y) * size.y};
    return {Vector3(center), Vector3(size)};
}

} // namespace engine
