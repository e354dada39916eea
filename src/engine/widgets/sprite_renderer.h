#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/widgets/bounds.h"
#include "engine/widgets/material.h"
#include "engine/widgets/sprite.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {

// How a world sprite meets sprite masks.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Shows a sprite in the world at its object's transform.
class SpriteRenderer : public Component {
public:
    const std::shared_ptr<engine::Sprite>& Sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> sprite) { m_sprite = std::move(sprite); }
    engine::Color Color() const { return m_color; }
    void SetColor(engine::Color color) { m_color = color; }
    bool FlipX() const { return m_flip_x; }
    void SetFlipX(bool flip) { m_flip_x = flip; }
    bool FlipY() const { return m_flip_y; }
    void SetFlipY(bool flip) { m_flip_y = flip; }
    const std::string& SortingLayerName() const { return m_sorting_layer_name; }
    void SetSortingLayerName(std::string name) { m_sorting_layer_name = std::move(name); }
    int SortingOrder() const { return m_sorting_order; }
    void SetSortingOrder(int order) { m_sorting_order = order; }
    // The material the sprite is drawn with; none until set.
    const engine::Material& SharedMaterial() const { return m_shared_material; }
    void SetSharedMaterial(engine::Material material) { m_shared_material = std::move(material); }
    engine::SpriteMaskInteraction MaskInteraction() const { return m_mask_interaction; }
    void SetMaskInteraction(engine::SpriteMaskInteraction interaction) { m_mask_interaction = interaction; }

    // The world box: the sprite's size times the lossy scale (absolute), placed so the sprite's
    // pivot sits at the object's position; a flip mirrors the box about the pivot. Without a
    // sprite, an empty box at the position. Rotation is not applied.
    engine::Bounds Bounds() const;

private:
    std::shared_ptr<engine::Sprite> m_sprite;
    engine::Color m_color = engine::Color::White();
    bool m_flip_x = false;
    bool m_flip_y = false;
    std::string m_sorting_layer_name = "Default";
    int m_sorting_order = 0;
    engine::Material m_shared_material;
    engine::SpriteMaskInteraction m_mask_interaction = engine::SpriteMaskInteraction::None;
};

} // namespace engine
