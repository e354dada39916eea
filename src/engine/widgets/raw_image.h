#pragma once

#include "engine/math_types.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/texture.h"

#include <memory>

namespace engine {

// A UI element showing a whole texture (or the part of it given by a normalised uv rect).
class RawImage : public Graphic {
public:
    const std::shared_ptr<engine::Texture>& Texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<engine::Texture> texture) { m_texture = std::move(texture); }
    engine::Rect UvRect() const { return m_uv_rect; }
    void SetUvRect(engine::Rect uv_rect) { m_uv_rect = uv_rect; }

private:
    std::shared_ptr<engine::Texture> m_texture;
    engine::Rect m_uv_rect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
