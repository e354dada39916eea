/*
 * Animates UI elements when they start or are enabled, or keeps them moving while idle. The appear
 * effects set a starting state and leave the rest to a wait, a tween or an animator, while the two
 * wigglers look at their tweens in Update and begin a new move when the last one has ended.
 * Callbacks that may fire after the element is gone hold engine handles and check them before use.
 * Animators are cached in Awake, which has to run before OnEnable or Start asks for them.
 */
#include "ui/appear_effects.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"
#include "engine/ui/rect_mask.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_tweens.h"
#include "foundation/utils_timing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace ui {

// --- ElementAppearAnim ---

void ElementAppearAnim::Awake() {
    m_animator = GetComponent<engine::Animator>();
    // While AnimateAppearence stays false, PlayAnim returns early too, so nothing in this class
    // enables the animator again.
    if (engine::Animator* animator = m_animator.Get(); animator != nullptr && !AnimateAppearence) {
        animator->SetEnabled(false);
    }
}

void ElementAppearAnim::Start() {
    // Start and OnEnable test the same flag in opposite senses, so the first activation plays the
    // animation once, not twice.
    if (!AnimateOnEnable) {
        PlayAnim();
    }
}

void ElementAppearAnim::OnEnable() {
    if (AnimateOnEnable) {
        PlayAnim();
    }
}

void ElementAppearAnim::PlayAnim() {
    engine::Animator* animator = m_animator.Get();
    if (animator == nullptr || !AnimateAppearence) {
        return;
    }
    if (Delay <= 0.0f) {
        Play();
        return;
    }
    animator->SetEnabled(false);
    // Zero scale hides the element while its game object stays active through the wait.
    GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Handle<ElementAppearAnim> self(this);
    foundation::Utils::Wait(Delay).Done([self] {
        ElementAppearAnim* effect = self.Get();
        if (effect == nullptr) {
            return;
        }
        // The scale becomes 1 on each axis, whatever it was before the wait.
        effect->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (engine::Animator* alive = effect->m_animator.Get()) {
            alive->SetEnabled(true);
        }
        effect->Play();
    });
}

void ElementAppearAnim::Play() {
    engine::Animator* animator = m_animator.Get();
    if (animator == nullptr) {
        return;
    }
    // The callback needs only the animator, so it holds a handle to that rather than to this
    // component.
    engine::Handle<engine::Animator> handle(animator);
    foundation::Utils::PlayAnimation(*animator, OPEN_STATE).Done([handle] {
        if (engine::Animator* alive = handle.Get()) {
            alive->SetEnabled(false);
        }
    });
}

// --- MoveRollEffect ---

void MoveRollEffect::OnEnable() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    IsEnded = false;
    // The rest position is read once. Reading it on each enable could pick up a point halfway
    // through an interrupted slide, and the element would drift from its place.
    if (!m_init_position) {
        m_init_position = rect->AnchoredPosition();
    }
    const engine::Vector2 rest = *m_init_position;
    // The kill has to come before the offset is applied: the old sequence's kill callback puts the
    // element at rest and would undo an offset set earlier.
    m_seq.Kill();
    rect->SetAnchoredPosition(rest + _startPosition);
    engine::Handle<engine::RectTransform> handle(rect);
    engine::Handle<MoveRollEffect> self(this);
    // Shared by completion and kill, so a slide that is cut short still leaves the element at its
    // rest position.
    auto settle = [handle, self, rest] {
        if (engine::RectTransform* alive = handle.Get()) {
            alive->SetAnchoredPosition(rest);
        }
        if (MoveRollEffect* effect = self.Get()) {
            effect->IsEnded = true;
        }
    };
    m_seq = GetEngine().Tweens().CreateSequence();
    m_seq.AppendInterval(_delay);
    m_seq.Append(engine::DoAnchorPos(*rect, rest, _duration)
                     .SetEase(_ease));
    m_seq.SetLink(GetGameObject()).OnComplete(settle).OnKill(settle);
}

// --- SizeRollEffect ---

void SizeRollEffect::Start() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // The full size is saved before the chosen axes are zeroed, as it is the tween's target. With
    // only _horizontal set, a size of (200, 50) starts at (0, 50) and grows back to (200, 50).
    const engine::Vector2 size = rect->SizeDelta();
    rect->SetSizeDelta({_horizontal ? 0.0f : size.x, _vertical ? 0.0f : size.y});
    engine::Handle<SizeRollEffect> self(this);
    engine::Handle<engine::RectTransform> handle(rect);
    foundation::Utils::Wait(_delay).Done([self, handle, size] {
        SizeRollEffect* effect = self.Get();
        if (effect == nullptr || !handle) {
            return;
        }
        engine::DoSizeDelta(*handle, size, effect->_duration)
            .SetEase(effect->_ease)
            .SetLink(effect->GetGameObject());
    });
}

// --- SizeRollEffectMask ---

void SizeRollEffectMask::Start() {
    auto* rect = GetComponent<engine::RectTransform>();
    auto* mask = GetComponent<engine::RectMask>();
    if (rect == nullptr || mask == nullptr) {
        return;
    }
    // The width and height are multiplied by the local scale: a width of 50 at scale 2 gives a
    // padding of 100.
    const engine::Vector3 scale = GetTransform().LocalScale();
    const float w = rect->Width() * scale.x;
    const float h = rect->Height() * scale.y;
    const engine::Vector2 d = maskMoveDirection;
    const engine::RectPadding reveal{d.x < 0.0f ? w : 0.0f, d.y > 0.0f ? h : 0.0f, d.x > 0.0f ? w : 0.0f,
                                     d.y < 0.0f ? h : 0.0f};
    const engine::RectPadding hide{d.x > 0.0f ? w : 0.0f, d.y < 0.0f ? h : 0.0f, d.x < 0.0f ? w : 0.0f,
                                   d.y > 0.0f ? h : 0.0f};
    // A reveal goes from a covering padding to none, a hide from none to a covering one. For
    // direction (1, 0) and width 100, a reveal takes the right padding from 100 to 0, and a hide
    // takes the left padding from 0 to 100.
    const engine::RectPadding start = maskMoveHide ? engine::RectPadding{} : reveal;
    const engine::RectPadding end = maskMoveHide ? hide : engine::RectPadding{};
    mask->SetPadding(start);
    engine::Handle<SizeRollEffectMask> self(this);
    engine::Handle<engine::RectMask> mask_handle(mask);
    GetEngine()
        .Tweens()
        .DelayedCall(
            delay,
            [self, mask_handle, start, end] {
                SizeRollEffectMask* effect = self.Get();
                if (effect == nullptr) {
                    return;
                }
                // The getter and setter are separate lambdas that outlive this call, so the value
                // they share lives on the heap and goes when the last of them does.
                auto progress = std::make_shared<float>(0.0f);
                effect->GetEngine()
                    .Tweens()
                    .To([progress] { return *progress; },
                        [progress, mask_handle, start, end](float v) {
                            *progress = v;
                            engine::RectMask* alive = mask_handle.Get();
                            if (alive == nullptr) {
                                return;
                            }
                            // An ease that overshoots would push the value outside 0 to 1. The
                            // clamp keeps each padding between its start and end.
                            const float t = std::clamp(v, 0.0f, 1.0f);
                            auto lerp = [t](float a, float b) { return a + (b - a) * t; };
                            alive->SetPadding({lerp(start.left, end.left), lerp(start.bottom, end.bottom),
                                               lerp(start.right, end.right), lerp(start.top, end.top)});
                        },
                        1.0f, effect->duration)
                    .SetEase(effect->ease)
                    .SetLink(effect->GetGameObject());
            },
            true)
        .SetLink(GetGameObject());
}

// --- IconCircleWiggler ---

void IconCircleWiggler::ResetLocalPos() {
    // Sets the centre for later target points; a move already under way keeps its old target.
    const engine::Vector3 local = GetTransform().LocalPosition();
    m_initial_local_pos = {local.x, local.y};
}

void IconCircleWiggler::Update() {
    if (!m_move_tween.IsPlaying()) {
        StartMoving();
    }
}

void IconCircleWiggler::StartMoving() {
    // Speed divides the distance below, so a zero or negative speed leaves the element where it
    // is.
    if (MoveSpeed <= std::numeric_limits<float>::denorm_min()) {
        return;
    }
    m_move_tween.Kill();
    const engine::Vector2 p = GetTargetPoint();
    const engine::Vector3 target{m_initial_local_pos.x + p.x, m_initial_local_pos.y + p.y, 0.0f};
    const engine::Vector3 local = GetTransform().LocalPosition();
    const float dx = target.x - local.x;
    const float dy = target.y - local.y;
    // Time follows from distance, which keeps the average speed the same for long and short moves:
    // 10 units at speed 20 take 0.5.
    const float time = std::sqrt(dx * dx + dy * dy) / MoveSpeed;
    m_move_tween = engine::DoLocalMove(GetTransform(), target, time).SetEase(Ease).SetLink(GetGameObject());
}

engine::Vector2 IconCircleWiggler::GetTargetPoint() {
    engine::Random& random = GetEngine().GetRandom();
    switch (Wiggle) {
    case WiggleType::OnCircle: {
        const float a = 2.0f * std::numbers::pi_v<float> * random.Value();
        return engine::Vector2{std::cos(a), std::sin(a)} * Radius;
    }
    case WiggleType::InsideCircle: {
        const float a = 2.0f * std::numbers::pi_v<float> * random.Value();
        // The square root spreads points evenly over the disc, where a plain random radius would
        // crowd them near the centre. A random value of 0.25 gives half the radius, and that inner
        // half holds a quarter of the area.
        const float r = std::sqrt(random.Value());
        return engine::Vector2{std::cos(a), std::sin(a)} * (r * Radius);
    }
    }
    // Reached only when Wiggle holds a number outside the enum, such as one cast from an integer.
    throw std::out_of_range("IconCircleWiggler: unknown wiggle type " + std::to_string(static_cast<int>(Wiggle)));
}

// --- IconWiggler ---

void IconWiggler::Stop() {
    // The flag keeps Update from starting new moves after the kills. The element stays where it is
    // until Play clears the flag.
    m_is_stopped = true;
    m_hor_tween.Kill();
    m_vert_tween.Kill();
}

void IconWiggler::Update() {
    // The counter runs even while stopped and is not reset, so the delay applies once in the
    // component's life and not after each Play.
    if (m_current_delay < delay) {
        m_current_delay += GetEngine().Time().delta_time;
        return;
    }
    if (m_is_stopped) {
        return;
    }
    engine::Transform& transform = GetTransform();
    if (!m_vert_tween.IsPlaying()) {
        m_vert_tween.Kill();
        // The side is chosen by the sign of the current position, so the moves alternate: with
        // amplitude 10, an element at 0 goes to -10, then to 10, then back to -10.
        const float target = transform.LocalPosition().y >= 0.0f ? -verticalAmplitude : verticalAmplitude;
        auto tween = engine::DoLocalMoveY(transform, target, verticalTime).SetLink(GetGameObject());
        if (m_vertical_ease) {
            tween.SetEase(*m_vertical_ease);
        }
        m_vert_tween = tween;
    }
    if (!m_hor_tween.IsPlaying()) {
        m_hor_tween.Kill();
        const float side = transform.LocalPosition().x >= 0.0f ? -horizontalAmplitude : horizontalAmplitude;
        // The random factor shortens the sideways move only: amplitude 5 with factor 0.4 gives a
        // target 2 units from the centre.
        const float factor = m_random_horizontal ? GetEngine().GetRandom().Value() : 1.0f;
        m_hor_tween = engine::DoLocalMoveX(transform, factor * side, horizontalTime)
                          .SetEase(needEasing)
                          .SetLink(GetGameObject());
    }
}

// --- AnimationHelper ---

void AnimationHelper::Awake() {
    m_animator = GetComponent<core::AbstractAnimationController>();
}

void AnimationHelper::OnEnable() {
    core::AbstractAnimationController* animator = m_animator.Get();
    if (animator == nullptr) {
        return;
    }
    if (_startDelay <= 0.0f) {
        PlayFrom(0);
        return;
    }
    // Transparent during the wait, so the element does not show a pose before its first animation.
    animator->SetAlpha(0.0f);
    engine::Handle<AnimationHelper> self(this);
    foundation::Utils::Wait(_startDelay).Done([self] {
        AnimationHelper* helper = self.Get();
        core::AbstractAnimationController* alive = helper != nullptr ? helper->m_animator.Get() : nullptr;
        // If the object was deactivated during the wait, this start is dropped; the next OnEnable
        // begins its own.
        if (alive == nullptr || !helper->GetGameObject().ActiveInHierarchy()) {
            return;
        }
        alive->SetAlpha(1.0f);
        helper->PlayFrom(0);
    });
}

// Plays one entry and calls itself with the next index when that entry is done. The chain ends
// past the last entry, when the animator is gone or when the object is inactive, so an empty list
// plays nothing.
void AnimationHelper::PlayFrom(size_t index) {
    core::AbstractAnimationController* animator = m_animator.Get();
    if (index >= _animations.size() || animator == nullptr || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    const std::string& name = _animations[index];
    const bool loop = _loopEndAnimation && name == _animations.back();
    engine::Handle<AnimationHelper> self(this);
    animator->Play(core::AnimationData(name), loop).Done([self, index] {
        if (AnimationHelper* helper = self.Get()) {
            helper->PlayFrom(index + 1);
        }
    });
}

} // namespace ui
