#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/widgets/rect_transform.h"

namespace ui {

// Scales its element every frame so that it covers the target rect, keeping its aspect ratio.
class RectScalerToFill : public engine::Component {
public:
    void SetTarget(engine::RectTransform* target) { m_target = target; }
    void ScaleToFill();

protected:
    void Awake() override { m_self = GetComponent<engine::RectTransform>(); }
    void Update() override { ScaleToFill(); }

private:
    engine::Handle<engine::RectTransform> m_target;
    engine::Handle<engine::RectTransform> m_self;
};

// Scales its element every frame so that it fits inside the target rect, keeping its aspect ratio.
class RectScalerToFit : public engine::Component {
public:
    void SetTarget(engine::RectTransform* target) { m_target = target; }
    void ScaleToFit();

protected:
    void Awake() override { m_self = GetComponent<engine::RectTransform>(); }
    void Update() override { ScaleToFit(); }

private:
    engine::Handle<engine::RectTransform> m_target;
    engine::Handle<engine::RectTransform> m_self;
};

// Covers the target with the full art (_selfMax) while showing the inner zone (its own rect) as large as still fits.
class RectScalerToFillWithMinZone : public engine::Component {
public:
    void SetRects(engine::RectTransform* self_max, engine::RectTransform* target);
    void ScaleToFill();

protected:
    void Awake() override { m_self = GetComponent<engine::RectTransform>(); }
    void Update() override { ScaleToFill(); }

private:
    engine::Handle<engine::RectTransform> m_self;
    engine::Handle<engine::RectTransform> m_self_max;
    engine::Handle<engine::RectTransform> m_target;
};

// Keeps a text spanning its anchor area of a given parent, shifted to the square part of a wide or tall parent.
class TextSmartAnchors : public engine::Component {
public:
    bool anchorToSquare = true;
    engine::Vector2 anchorMin{0.0f, 0.0f};
    engine::Vector2 anchorMax{1.0f, 1.0f};
    void SetParentRect(engine::RectTransform* parent) { m_parent = parent; }
    void SetScales();

protected:
    void Awake() override { m_self = GetComponent<engine::RectTransform>(); }
    void Update() override { SetScales(); }

private:
    engine::Handle<engine::RectTransform> m_parent;
    engine::Handle<engine::RectTransform> m_self;
};

namespace RectTransformUtils {
// Moves target under parent (keeping its world position) and sets its anchors and size delta.
engine::RectTransform& SetupAnchors(engine::RectTransform& target, engine::RectTransform& parent,
                                    engine::Vector2 anchor_min, engine::Vector2 anchor_max, engine::Vector2 size_delta);
} // namespace RectTransformUtils

} // namespace ui
