#pragma once

#include "engine/animation_curve.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"
#include "foundation/gradient.h"
#include "foundation/text_gradient_effect.h"

#include <string>

namespace ui {

// Bends a label's characters along a curve (x from the left end 0 to the right end 1, y the raise in CurveScale
// units): each is raised by the curve at its middle and turned to follow the slope. The two variants differ in
// the span the curve covers (the text's bounds, or the label's own rect) and in what makes them bend again.
class WarpTextBase : public engine::Component {
public:
    engine::AnimationCurve VertexCurve;
    float CurveScale = 1.0f;

    // Rebuilds the label's mesh and bends it; a label without characters is left as it is.
    void Bend();
    engine::RichText* Label() const { return m_text.Get(); }

protected:
    WarpTextBase(engine::AnimationCurve curve, bool span_from_rect)
        : VertexCurve(std::move(curve)), m_span_from_rect(span_from_rect) {}
    void Awake() override { m_text = GetComponent<engine::RichText>(); }
    // The changes since the last bending that call for another: the scale or the value of the curve's second key.
    bool SettingsChanged() const;
    void PrepareCurve();

    float old_CurveScale = 0.0f;
    engine::AnimationCurve old_curve;

private:
    engine::Handle<engine::RichText> m_text;
    bool m_span_from_rect;
};

// Bends over the text's bounds, checking every frame.
class WarpTextUpdate : public WarpTextBase {
public:
    float AngleMultiplier = 1.0f;
    float SpeedMultiplier = 1.0f;
    WarpTextUpdate();

protected:
    void OnEnable() override;
    void Update() override;
};

// Bends over the label's rect, checking after every frame's updates; forceUpdate bends every frame.
class WarpTextUpdate2 : public WarpTextBase {
public:
    bool forceUpdate = false;
    WarpTextUpdate2();
    // An edit of its settings in the editor bends at once.
    void OnValidate();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::string m_was_text_value;
};

// Runs a colour wave through a label: every vertex takes the gradient at a phase moving with time and its x.
class TextColorEvalute : public engine::Component, public foundation::TextGradientEffect {
public:
    float TimeMultiplier = 0.85f;
    float _evalute = -0.001f;
    void SetTarget(engine::RichText* target) { m_target = target; }

    const foundation::Gradient& ColorGradient() const override { return m_gradient; }
    void SetColorGradient(foundation::Gradient gradient) override { m_gradient = std::move(gradient); }
    // One colouring at the given time (seconds of scaled time).
    void Colour(double time);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::RichText> m_target;
    foundation::Gradient m_gradient;
};

} // namespace ui
