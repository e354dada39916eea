/*
 * Serves objects without any animation: playing, skins and animator parameters do nothing, while
 * opacity and tint are written straight to the sprite renderers. SetAlpha and SetColor both go
 * through FillCaches, which gathers the renderers on first use. Bone queries are answered from the
 * tree of child objects instead of a skeleton.
 */
#include "core/animation_controller.h"

#include "engine/game_object.h"
#include "engine/widgets/sprite_renderer.h"

#include <deque>

namespace core {

namespace {

// Breadth-first from the object: each visited object is asked for a child of that name (or "a/b"
// path); the first hit wins.
engine::GameObject* FindInChildrenRecursively(const engine::GameObject& root, const std::string& name) {
    // The root's own name is not tested, only what Find sees from it. Children join the back of
    // the queue, so a match nearer the root wins over a deeper one.
    std::deque<const engine::GameObject*> queue{&root};
    while (!queue.empty()) {
        const engine::GameObject* node = queue.front();
        queue.pop_front();
        if (engine::GameObject* found = node->Find(name)) {
            return found;
        }
        for (size_t i = 0; i < node->ChildCount(); ++i) {
            // A destroyed child is skipped together with everything under it.
            if (node->Child(i)->IsAlive()) {
                queue.push_back(node->Child(i));
            }
        }
    }
    return nullptr;
}

} // namespace

void AnimationController::SetChildVisible(const std::string& bone_name, bool visible) {
    (void)bone_name;
    (void)visible;
}

void AnimationController::SetChildVisibleByPattern(const std::string& bone_name_pattern, bool visible) {
    (void)bone_name_pattern;
    (void)visible;
}

engine::Vector2 AnimationController::GetBoneLocalPosition(const std::string& bone_name) const {
    const engine::GameObject* found = FindInChildrenRecursively(GetGameObject(), bone_name);
    if (!found) {
        // Looks the same as a child placed at the origin; HasBone tells the two apart.
        return {};
    }
    engine::Vector3 position = found->GetTransform().LocalPosition();
    return {position.x, position.y};
}

bool AnimationController::HasBone(const std::string& bone_name) const {
    return FindInChildrenRecursively(GetGameObject(), bone_name) != nullptr;
}

engine::Promise<void> AnimationController::Play(const AnimationData& animation, bool loop) {
    (void)animation;
    (void)loop;
    // Already resolved, so a PlaySequence on this controller runs through without waiting for
    // anything.
    return engine::Promise<void>::Resolved();
}

void AnimationController::GoToTime(float val) {
    (void)val;
}

void AnimationController::StopOnTime(float val) {
    (void)val;
}

bool AnimationController::HasAnimation(const AnimationData& animation) const {
    (void)animation;
    return false;
}

void AnimationController::SetAlpha(float value) {
    // On a new controller SetAlpha(1) does nothing, because m_alpha starts at 1. After
    // SetAlpha(0.5) the flag is cleared, and from then on even a repeated 0.5 is written to the
    // renderers.
    if (value == m_alpha && m_alpha_is_valid) {
        return;
    }
    if (value != m_alpha) {
        m_alpha_is_valid = false;
    }
    // Stored before the alive check, so Alpha() reports the new value even when there is nothing
    // left to draw.
    m_alpha = value;
    if (!IsAlive()) {
        return;
    }
    FillCaches();
    for (const auto& renderer : m_renderers) {
        // A cached renderer may have been destroyed since it was gathered; its handle is then
        // empty.
        if (renderer) {
            engine::Color color = renderer->Color();
            color.a = value;
            renderer->SetColor(color);
        }
    }
    PlayOrStopParticles(value);
}

void AnimationController::SetColor(engine::Color color) {
    if (!IsAlive()) {
        return;
    }
    FillCaches();
    for (const auto& renderer : m_renderers) {
        if (renderer) {
            // Replaces all four channels but leaves m_alpha alone, so Alpha() still reports the
            // last SetAlpha and not the alpha of this colour.
            renderer->SetColor(color);
        }
    }
}

void AnimationController::SetTrigger(const AnimationData& trigger) {
    (void)trigger;
}

void AnimationController::SetInteger(const AnimationData& name, int value) {
    (void)name;
    (void)value;
}

void AnimationController::SetFloat(const AnimationData& name, float value) {
    (void)name;
    (void)value;
}

void AnimationController::SetBoolean(const AnimationData& name, bool value) {
    (void)name;
    (void)value;
}

engine::Promise<void> AnimationController::OnCompleteCurrentAnimation() {
    return engine::Promise<void>::Resolved();
}

void AnimationController::AddSkin(const std::string& value, const std::string& custom_name) {
    (void)value;
    (void)custom_name;
}

void AnimationController::RemoveSkin(const std::string& value) {
    (void)value;
}

void AnimationController::FillCaches() {
    // An empty list doubles as the mark for not gathered yet: a tree without active sprite
    // renderers is searched again on each call, while a list with entries is never refreshed.
    if (m_renderers.empty()) {
        m_renderers = ActiveInTree<engine::SpriteRenderer>();
    }
}

} // namespace core
