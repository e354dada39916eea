#pragma once

#include "engine/component.h"
#include "engine/math_types.h"

#include <cstdint>

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };

// How a canvas scales to the screen.
class CanvasScaler : public Component {
public:
    CanvasScaler() { ++s_made; }
    // Goes up whenever a scaler is made: a canvas that found none on its object looks again only after that.
    static uint64_t MadeCount() { return s_made; }

    CanvasScaleMode ScaleMode() const { return m_scale_mode; }
    void SetScaleMode(CanvasScaleMode mode) { m_scale_mode = mode; }
    Vector2 ReferenceResolution() const { return m_reference_resolution; }
    void SetReferenceResolution(Vector2 resolution) { m_reference_resolution = resolution; }
    // 0 matches the width, 1 the height; clamped to [0, 1].
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match);
    float ScaleFactor() const { return m_scale_factor; }
    void SetScaleFactor(float factor) { m_scale_factor = factor; }
    float ReferencePixelsPerUnit() const { return m_reference_pixels_per_unit; }
    void SetReferencePixelsPerUnit(float ppu) { m_reference_pixels_per_unit = ppu; }

    // The canvas scale for a screen of that size. With ScaleWithScreenSize the width and height
    // ratios to the reference are blended in log space by the match value, so that a screen twice
    // as wide and half as high keeps the scale at 1 with match 0.5. Other modes give ScaleFactor().
    float ScaleFactorFor(Vector2 screen_size) const;

private:
    CanvasScaleMode m_scale_mode = CanvasScaleMode::ConstantPixelSize;
    Vector2 m_reference_resolution{800.0f, 600.0f};
    float m_match = 0.0f;
    float m_scale_factor = 1.0f;
    float m_reference_pixels_per_unit = 100.0f;

    static inline uint64_t s_made = 0;
};

} // namespace engine
