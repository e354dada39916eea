/*
 * Shows, animates and hides the tutorial arrow. Awake builds the animation facade from the
 * graphic, places the canvas in front and ends in the hidden state. Both show methods go through
 * PlayAnim for the opening animation and then through PlayIfCan for the looped idle, and the
 * intensive one adds a bounce in between. Stop ends all of this, and a later show starts the arrow
 * again.
 */
#include "tutorials/tutor_arrow.h"

#include "core/abstract_animation_controller.h"
#include "core/animation_controller_factory.h"
#include "core/animation_data.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween_shortcuts.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/skeleton_graphic.h"
#include "hud/hud_controller.h"
#include "tutorials/tutor_widget_utils.h"

namespace tutorials {

void TutorArrow::SetParts(engine::SkeletonGraphic* arrow_graphic, engine::Canvas* arrow_canvas) {
    m_arrow_graphic = arrow_graphic;
    m_arrow_canvas = arrow_canvas;
}

engine::SkeletonGraphic* TutorArrow::ArrowGraphic() const {
    return m_arrow_graphic.Get();
}

engine::Canvas* TutorArrow::ArrowCanvas() const {
    return m_arrow_canvas.Get();
}

core::AbstractAnimationController* TutorArrow::AnimationController() const {
    return m_animation_controller.Get();
}

void TutorArrow::Awake() {
    // The parts have to be set by now, since nothing creates the facade later. Without a graphic
    // there is no facade, CanPlay stays false and each show rejects.
    if (engine::SkeletonGraphic* graphic = ArrowGraphic()) {
        m_animation_controller = core::AnimationControllerFactory::CreateAnimationController(graphic->GetGameObject());
    }
    if (engine::Canvas* canvas = ArrowCanvas()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName(hud::HUDController::FRONT_SORTING_LAYER);
        canvas->SetSortingOrder(ARROW_CANVAS_ORDER);
    }
    // Runs after the facade exists, so that it is paused along with the graphic being hidden.
    Stop();
}

bool TutorArrow::CanPlay() const {
    // PlayAnim and PlayIfCan dereference the graphic or the facade without further tests and rely
    // on this check.
    return IsAlive() && ArrowGraphic() != nullptr && AnimationController() != nullptr;
}

void TutorArrow::Stop() {
    m_intensive_tween.Kill();
    if (core::AbstractAnimationController* facade = AnimationController()) {
        facade->Pause();
    }
    if (engine::SkeletonGraphic* graphic = ArrowGraphic()) {
        graphic->GetGameObject().SetActive(false);
    }
}

engine::Promise<void> TutorArrow::ShowArrow() {
    if (!CanPlay()) {
        return GonePromise();
    }
    // The arrow can be destroyed while it is still opening, so the continuation looks it up again
    // through a handle instead of capturing this.
    engine::Handle<TutorArrow> self(this);
    return PlayAnim(ANIM_OPEN, false).Then([self]() -> engine::Promise<void> {
        TutorArrow* arrow = self.Get();
        return arrow != nullptr ? arrow->PlayIfCan(ANIM_IDLE, true) : GonePromise();
    });
}

engine::Promise<void> TutorArrow::ShowArrowIntensive() {
    if (!CanPlay()) {
        return GonePromise();
    }
    engine::Handle<TutorArrow> self(this);
    return PlayAnim(ANIM_OPEN, false).Then([self]() -> engine::Promise<void> {
        TutorArrow* arrow = self.Get();
        if (arrow == nullptr) {
            return GonePromise();
        }
        arrow->PlayIntensive(true);
        if (engine::SkeletonGraphic* graphic = arrow->ArrowGraphic()) {
            // The speed is raised only after the opening, which PlayAnim runs at normal speed. The
            // idle then has to start through PlayIfCan, because PlayAnim would set the scale back
            // to 1.
            graphic->AnimationState().SetTimeScale(INTENSIVE_SPEED);
        }
        return arrow->PlayIfCan(ANIM_IDLE, true);
    });
}

engine::Promise<void> TutorArrow::PlayAnim(const std::string& anim, bool loop) {
    if (!CanPlay()) {
        return GonePromise();
    }
    engine::SkeletonGraphic& graphic = *ArrowGraphic();
    graphic.GetGameObject().SetActive(true);
    // Undoes the tripled speed that an earlier ShowArrowIntensive may have left on the graphic.
    graphic.AnimationState().SetTimeScale(1.0f);
    core::AbstractAnimationController& facade = *AnimationController();
    // Stop leaves the facade paused, so it has to be resumed before the next animation can run.
    facade.Resume();
    return facade.Play(core::AnimationData(anim), loop);
}

engine::Promise<void> TutorArrow::PlayIfCan(const std::string& animation, bool loop) {
    if (!CanPlay()) {
        return GonePromise();
    }
    return AnimationController()->Play(core::AnimationData(animation), loop);
}

void TutorArrow::PlayIntensive(bool loop) {
    engine::SkeletonGraphic* graphic = ArrowGraphic();
    if (!IsAlive() || graphic == nullptr) {
        return;
    }
    // Two bounces on the same graphic would both write its local y, so the earlier one goes first.
    m_intensive_tween.Kill();
    engine::Transform& transform = graphic->GetTransform();
    // The target is relative to where the graphic is now: from y 100 it moves to 75 in 0.4 s and,
    // when looping, is back at 100 after 0.8 s. Without the loop it stays at 75.
    engine::Tweener<float> tween =
        engine::DoLocalMoveY(transform, transform.LocalPosition().y - INTENSIVE_DELTA, INTENSIVE_DURATION);
    // Ties the bounce to the graphic's object, so that it does not go on moving a transform that
    // is gone.
    tween.SetLink(graphic->GetGameObject());
    if (loop) {
        tween.SetLoops(-1, engine::LoopType::Yoyo);
    }
    tween.Play();
    m_intensive_tween = tween;
}

} // namespace tutorials
