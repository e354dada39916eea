/*
 * Drives a UI skeleton by mapping "animation enabled" onto the inverse of the graphic's freeze
 * flag. The skeleton comes from Init or, failing that, from Awake; Play and the tint setters then
 * refresh it so the change shows at once. The tint setters unfreeze it around that refresh.
 */
#include "core/skeleton_ui_animation_controller.h"

#include "core/game_logger.h"
#include "core/skeleton_look.h"
#include "engine/game_object.h"
#include "engine/widgets/skeleton_graphic.h"

namespace core {

namespace {

// Unfreezes the skeleton for the length of fn, so that the refresh inside it takes.
template <class Fn> void WhileRunning(engine::SkeletonGraphic& skeleton, Fn fn) {
    // The old state is put back afterwards, so a paused skeleton takes the new tint and stays
    // paused.
    bool was_frozen = skeleton.Freeze();
    skeleton.SetFreeze(false);
    fn(SkeletonLook::Of(skeleton));
    skeleton.SetFreeze(was_frozen);
}

} // namespace

void SkeletonUIAnimationController::Init(engine::SkeletonGraphic* skeleton_graphic) {
    if (!skeleton_graphic) {
        GameLogger::warning("[SkeletonUIAnimationController] the UI skeleton is missing on " + GetGameObject().Name());
        return;
    }
    SetAnimator(skeleton_graphic);
}

void SkeletonUIAnimationController::SetTemplateAnimator(engine::SkeletonGraphic* skeleton_graphic) {
    m_template_animator = skeleton_graphic;
}

void SkeletonUIAnimationController::Awake() {
    // A skeleton given through Init before Awake is kept; otherwise the assigned one is preferred
    // to one found among the children.
    if (GetAnimator()) {
        return;
    }
    if (engine::SkeletonGraphic* assigned = m_template_animator.Get()) {
        SetAnimator(assigned);
    } else if (auto* found = GetComponentInChildren<engine::SkeletonGraphic>()) {
        SetAnimator(found);
    }
}

engine::SkeletonGraphic* SkeletonUIAnimationController::Animator() const {
    // Only UI skeletons are ever given to this controller.
    return static_cast<engine::SkeletonGraphic*>(GetAnimator());
}

engine::Vector2 SkeletonUIAnimationController::GetBoneLocalPosition(const std::string& bone_name) const {
    (void)bone_name;
    // No bone is looked up here: the position is zero for every name, in step with HasBone, which
    // answers false.
    return {};
}

bool SkeletonUIAnimationController::HasBone(const std::string& bone_name) const {
    (void)bone_name;
    return false;
}

engine::Promise<void> SkeletonUIAnimationController::Play(const AnimationData& animation, bool loop) {
    // Unlike the base class, which resolves for a dead controller, this rejects, also when there
    // is no skeleton.
    if (!IsAlive() || !Animator()) {
        return engine::Promise<void>::Rejected(engine::Error::None());
    }
    engine::Promise<void> promise = SkeletalAnimationController::Play(animation, loop);
    // Shows the new animation's pose in this frame rather than at the next update.
    Refresh();
    return promise;
}

bool SkeletonUIAnimationController::AnimationEnabled() const {
    engine::SkeletonGraphic* skeleton = Animator();
    return skeleton && !skeleton->Freeze();
}

void SkeletonUIAnimationController::SetAnimationEnabled(bool value) {
    if (engine::SkeletonGraphic* skeleton = Animator()) {
        skeleton->SetFreeze(!value);
    }
}

void SkeletonUIAnimationController::SetAlpha2(float value) {
    // Stored even when there is no skeleton to tint.
    m_alpha = value;
    engine::SkeletonGraphic* skeleton = Animator();
    if (!skeleton) {
        return;
    }
    WhileRunning(*skeleton, [&](SkeletonLook& look) {
        // Only the alpha is replaced; red, green and blue keep their values.
        engine::Color color = skeleton->Color();
        color.a = value;
        skeleton->SetColor(color);
        look.Refresh(*skeleton);
    });
}

void SkeletonUIAnimationController::SetColor(engine::Color color) {
    engine::SkeletonGraphic* skeleton = Animator();
    if (!skeleton) {
        return;
    }
    WhileRunning(*skeleton, [&](SkeletonLook& look) {
        // Tints the renderers through the look, while SetAlpha2 changes the graphic's own color;
        // both record the alpha in m_alpha.
        look.SetRendererColor(color);
        m_alpha = color.a;
        look.Refresh(*skeleton);
    });
}

} // namespace core
