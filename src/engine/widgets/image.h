#pragma once

#include "engine/widgets/graphic.h"
#include "engine/widgets/sprite.h"

#include <memory>

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };

// A UI element showing a sprite.
class Image : public Graphic {
public:
    const std::shared_ptr<engine::Sprite>& Sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> sprite) { m_sprite = std::move(sprite); }
    ImageType Type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    // In [0, 1]; values outside are clamped, NaN reads as 0.
    float FillAmount() const { return m_fill_amount; }
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return m_preserve_aspect; }
    void SetPreserveAspect(bool preserve) { m_preserve_aspect = preserve; }

    // Sizes the object's RectTransform to the sprite's rect in pixels. Logs a warning and changes
    // nothing without a sprite or a RectTransform.
    void SetNativeSize();

private:
    std::shared_ptr<engine::Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    float m_fill_amount = 1.0f;
    bool m_preserve_aspect = false;
};

} // namespace engine
