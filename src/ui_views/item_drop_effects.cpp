/*
 * Animates the scale of game objects with tween sequences: a short squash on each landing, and a
 * pulse that restarts itself for as long as its component is enabled. Both keep the running
 * sequence in a member, so that it can be killed before another one takes over the same scale.
 */
#include "ui_views/item_drop_effects.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"

#include <utility>

namespace ui_views {

void SimpleItemDropAnimated::Awake() {
    m_base_scale = GetGameObject().GetTransform().LocalScale();
}

void SimpleItemDropAnimated::OnItemDropArrival() {
    if (!IsAlive()) {
        return;
    }
    m_select_tween.Kill();
    engine::Transform& transform = GetGameObject().GetTransform();
    engine::Sequence sequence = GetEngine().Tweens().CreateSequence();
    // Factors for x and y, applied to the scale saved in Awake rather than the current one, so
    // landings in quick succession don't add up. With a base x of 2 the steps are 1.9, 2.1, 1.9
    // and 2, in 4 * 0.05 = 0.2 altogether.
    const std::pair<float, float> steps[] = {{0.95f, 1.01f}, {1.05f, 0.9f}, {0.95f, 1.01f}, {1.0f, 1.0f}};
    for (const auto& [x, y] : steps) {
        sequence.Append(
            engine::DoScale(transform, engine::Vector3{m_base_scale.x * x, m_base_scale.y * y, m_base_scale.z}, 0.05f));
    }
    sequence.SetLink(GetGameObject());
    engine::Handle<SimpleItemDropAnimated> self(this);
    sequence.OnComplete([self] {
        if (SimpleItemDropAnimated* alive = self.Get()) {
            alive->m_select_tween = {};
        }
    });
    m_select_tween = sequence;
}

engine::Vector3 SimpleItemDropAnimated::GetPositionGlobal() {
    return GetGameObject().GetTransform().Position();
}

void BlinkScaleTweener::OnEnable() {
    // Disabling can stop the pulse at a scale in between, so each enabling starts over from
    // scaleStart.
    GetGameObject().GetTransform().SetLocalScale(scaleStart);
    Cycle();
}

void BlinkScaleTweener::OnDisable() {
    m_scale_tween.Kill();
    m_scale_tween = {};
}

void BlinkScaleTweener::Cycle() {
    m_scale_tween.Kill();
    engine::Transform& transform = GetGameObject().GetTransform();
    engine::Sequence sequence = GetEngine().Tweens().CreateSequence();
    sequence.Append(engine::DoScale(transform, scaleEnd, time).SetEase(Ease));
    sequence.Append(engine::DoScale(transform, scaleStart, time).SetEase(Ease));
    sequence.SetLink(GetGameObject());
    engine::Handle<BlinkScaleTweener> self(this);
    sequence.OnComplete([self] {
        if (BlinkScaleTweener* alive = self.Get()) {
            // Building a new sequence each time lets changed public fields take effect from the
            // next pulse.
            alive->Cycle();
        }
    });
    m_scale_tween = sequence;
}

} // namespace ui_views
