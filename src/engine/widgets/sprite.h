#pragma once

#include "engine/math_types.h"
#include "engine/widgets/bounds.h"
#include "engine/widgets/texture.h"

#include <memory>
#include <string>

namespace engine {

// Pixel insets of a sliced sprite, from each edge.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A region of a texture drawn as a unit, shared through std::shared_ptr<Sprite>.
class Sprite {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    // Throws std::invalid_argument for a non-positive pixels per unit, a negative rect size or a
    // rect outside the texture. The texture may be null (a sprite known only by its size).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, engine::Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixels_per_unit = DEFAULT_PIXELS_PER_UNIT);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::shared_ptr<engine::Texture>& Texture() const { return m_texture; }
    // In texture pixels.
    engine::Rect Rect() const { return m_rect; }
    // Normalised: (0, 0) is the lower-left corner of the rect, (1, 1) the upper-right.
    Vector2 Pivot() const { return m_pivot; }
    float PixelsPerUnit() const { return m_pixels_per_unit; }
    SpriteBorder Border() const { return m_border; }
    void SetBorder(SpriteBorder border) { m_border = border; }

    // World units: rect size / pixels per unit.
    Vector2 BoundsSize() const { return m_rect.Size() / m_pixels_per_unit; }
    // The box in the sprite's own space, whose origin is the pivot.
    engine::Bounds LocalBounds() const;

private:
    // Only Create builds sprites: it checks the values first.
    struct Key {
        explicit Key() = default;
    };

public:
    Sprite(Key, std::shared_ptr<engine::Texture> texture, engine::Rect rect, Vector2 pivot, float pixels_per_unit);

private:
    std::string m_name;
    std::shared_ptr<engine::Texture> m_texture;
    engine::Rect m_rect;
    Vector2 m_pivot;
    float m_pixels_per_unit;
    SpriteBorder m_border;
};

} // namespace engine
