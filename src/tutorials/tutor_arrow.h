#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/tween.h"

#include <string>

namespace core {
class AbstractAnimationController;
}

namespace engine {
class Canvas;
class SkeletonGraphic;
} // namespace engine

namespace tutorials {

// The animated arrow of the tutorial overlay: hidden and stopped until ShowArrow or ShowArrowIntensive; the
// intensive one bounces and plays three times as fast. It lives and dies with its overlay. The promises reject
// once the arrow, its graphic or its animation facade is gone.
class TutorArrow : public engine::Component {
public:
    static constexpr const char* TAG = "[TutorArrow] ";
    static constexpr const char* ANIM_OPEN = "open";
    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr float INTENSIVE_DELTA = 25.0f;
    static constexpr float INTENSIVE_DURATION = 0.4f;
    static constexpr float INTENSIVE_SPEED = 3.0f;
    static constexpr int ARROW_CANVAS_ORDER = 304;

    // Set on the template, before the arrow wakes.
    void SetParts(engine::SkeletonGraphic* arrow_graphic, engine::Canvas* arrow_canvas);

    // Kills the bounce, pauses the facade, hides the graphic.
    void Stop();
    engine::Promise<void> ShowArrow();
    engine::Promise<void> ShowArrowIntensive();
    engine::Promise<void> PlayAnim(const std::string& anim, bool loop);
    engine::Promise<void> PlayIfCan(const std::string& animation, bool loop);
    // The bounce: the graphic's local y down by INTENSIVE_DELTA over INTENSIVE_DURATION, back and forth for ever
    // when loop.
    void PlayIntensive(bool loop);

    engine::SkeletonGraphic* ArrowGraphic() const;
    engine::Canvas* ArrowCanvas() const;
    core::AbstractAnimationController* AnimationController() const;
    const engine::Tween& IntensiveTween() const { return m_intensive_tween; }

protected:
    void Awake() override;

private:
    bool CanPlay() const;

    engine::Handle<engine::SkeletonGraphic> m_arrow_graphic;
    engine::Handle<engine::Canvas> m_arrow_canvas;
    engine::Handle<core::AbstractAnimationController> m_animation_controller;
    engine::Tween m_intensive_tween;
};

} // namespace tutorials
