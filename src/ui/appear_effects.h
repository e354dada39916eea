#pragma once

#include "core/abstract_animation_controller.h"
#include "engine/component.h"
#include "engine/ease.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/widgets/animator.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

// Plays the animator's "Open" state to its end when the element appears (once at start, or on every enable),
// optionally after a delay during which the element is invisible.
class ElementAppearAnim : public engine::Component {
public:
    static constexpr const char* OPEN_STATE = "Open";
    bool AnimateAppearence = true;
    float Delay = 0.0f;
    bool AnimateOnEnable = false;
    void PlayAnim();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void Play();
    engine::Handle<engine::Animator> m_animator;
};

// Slides the element in from an offset on every enable; it always comes to rest at the position of the very first
// enable.
class MoveRollEffect : public engine::Component {
public:
    float _delay = 0.0f;
    float _duration = 0.5f;
    engine::Ease _ease = engine::Ease::InOutBack;
    engine::Vector2 _startPosition;
    bool IsEnded = true;

protected:
    void OnEnable() override;
    void OnDestroy() override { m_seq.Kill(); }

private:
    std::optional<engine::Vector2> m_init_position;
    engine::Sequence m_seq;
};

// Grows the element's size delta from 0 on the chosen axes at start.
class SizeRollEffect : public engine::Component {
public:
    float _delay = 0.0f;
    float _duration = 0.5f;
    engine::Ease _ease = engine::Ease::InOutBack;
    bool _vertical = false;
    bool _horizontal = false;

protected:
    void Start() override;
};

// Reveals (or hides) the element through the paddings of its rect mask, the visible area's moving edge travelling
// along maskMoveDirection.
class SizeRollEffectMask : public engine::Component {
public:
    float delay = 0.0f;
    float duration = 0.5f;
    engine::Ease ease = engine::Ease::Linear;
    engine::Vector2 maskMoveDirection;
    bool maskMoveHide = false;

protected:
    void Start() override;
};

enum class WiggleType { OnCircle = 0, InsideCircle = 1 };

// Wanders from point to point on, or inside, a circle around its starting place, for ever.
class IconCircleWiggler : public engine::Component {
public:
    float Radius = 10.0f;
    float MoveSpeed = 20.0f;
    WiggleType Wiggle = WiggleType::OnCircle;
    engine::Ease Ease = engine::Ease::Linear;

    void ResetLocalPos();
    void StartMoving();
    // Throws std::out_of_range for an unknown wiggle type.
    engine::Vector2 GetTargetPoint();

protected:
    void Start() override { ResetLocalPos(); }
    void Update() override;
    void OnDestroy() override { m_move_tween.Kill(); }

private:
    engine::Tween m_move_tween;
    engine::Vector2 m_initial_local_pos;
};

// An idle wiggle around local (0, 0): up and down by verticalAmplitude, sideways by horizontalAmplitude, after a
// delay of scaled time.
class IconWiggler : public engine::Component {
public:
    float horizontalAmplitude = 5.0f;
    float verticalAmplitude = 10.0f;
    float horizontalTime = 1.0f;
    float verticalTime = 2.0f;
    float delay = 0.0f;
    engine::Ease needEasing = engine::Ease::OutSine;

    void Play() { m_is_stopped = false; }
    void Stop();
    bool IsStopped() const { return m_is_stopped; }

protected:
    // The vertical move's ease (none: the tweening default) and whether the sideways target is scaled by a random
    // factor.
    IconWiggler(std::optional<engine::Ease> vertical_ease, bool random_horizontal)
        : m_vertical_ease(vertical_ease), m_random_horizontal(random_horizontal) {}

public:
    IconWiggler() : IconWiggler(std::nullopt, true) {}

protected:
    void Update() override;
    void OnDestroy() override { Stop(); }

private:
    std::optional<engine::Ease> m_vertical_ease;
    bool m_random_horizontal;
    float m_current_delay = 0.0f;
    engine::Tween m_hor_tween;
    engine::Tween m_vert_tween;
    bool m_is_stopped = false;
};

// The wiggle with the same ease on both axes and the full sideways amplitude.
class SimpleMoveAnimationSelf : public IconWiggler {
public:
    SimpleMoveAnimationSelf() : IconWiggler(engine::Ease::OutSine, false) {}
};

// Plays a list of named animations one after another on every enable, the last one looping when asked to.
class AnimationHelper : public engine::Component {
public:
    float _startDelay = 0.0f;
    bool _loopEndAnimation = true;
    std::vector<std::string> _animations;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void PlayFrom(size_t index);
    engine::Handle<core::AbstractAnimationController> m_animator;
};

} // namespace ui
