/*
 * Declares two components that animate the scale of their own game object, one when told of a
 * landing and one by itself while enabled; each exposes its running sequence for reading only.
 */
#pragma once

#include "engine/component.h"
#include "engine/ease.h"
#include "engine/math_types.h"
#include "engine/tween.h"
#include "ui/item_drop_animated.h"

namespace ui_views {

// A ready-made landing target of flying reward icons: a squash bounce at each landing.
class SimpleItemDropAnimated : public engine::Component, public ui::IItemDropAnimated {
public:
    void OnItemDropArrival() override;
    engine::Vector3 GetPositionGlobal() override;
    const engine::Sequence& SelectTween() const { return m_select_tween; }
    engine::Vector3 BaseScale() const { return m_base_scale; }

protected:
    void Awake() override;

private:
    // Stays at one until Awake reads the real scale; every bounce ends on this value.
    engine::Vector3 m_base_scale = engine::Vector3::One();
    engine::Sequence m_select_tween;
};

// A looping scale pulse while enabled.
class BlinkScaleTweener : public engine::Component {
public:
    engine::Vector3 scaleStart = engine::Vector3::One();
    engine::Vector3 scaleEnd{1.5f, 1.5f, 1.5f};
    // Length of one direction: a full pulse there and back takes twice this, 1 by default.
    float time = 0.5f;
    engine::Ease Ease = engine::Ease::OutQuad;

    const engine::Sequence& ScaleTween() const { return m_scale_tween; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Cycle();

    engine::Sequence m_scale_tween;
};

} // namespace ui_views
