/*
 * Builds the tweens and sequences that UI code plays on objects: scaling with fading, squash
 * effects, a material flash and flights along Bezier curves. Small private builders make the
 * single tweens, and the public functions combine them or fill in their arguments. Tween callbacks
 * reach their objects through handles and check them at each step, and the tweens are linked to a
 * game object so that they don't outlive it. Most results go back to the caller, who can still
 * change, pause or kill them; SetAlphaTween gives a promise instead.
 */
#include "ui/tween_utils.h"

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/skeleton_graphic.h"
#include "engine/widgets/sprite_renderer.h"
#include "engine/widgets/widget_tweens.h"
#include "foundation/math_utils.h"
#include "foundation/util.h"
#include "ui/ui_material_cloner.h"

#include <functional>
#include <vector>

namespace ui::TweenUtils {

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Handle;
using engine::Sequence;
using engine::Transform;
using engine::Vector3;

engine::TweenManager& Tweens(const GameObject& object) {
    return object.GetEngine().Tweens();
}

// The group's alpha from `from` (its present alpha when none) to `to`.
engine::Tweener<float> AlphaTween(engine::CanvasGroup& group, std::optional<float> from, float to, float duration) {
    // The start is handed over as a function rather than a number, so that the tween can read the
    // alpha when it begins and not when it is built.
    Handle<engine::CanvasGroup> handle(&group);
    std::function<float()> start = [handle, from] {
        if (from) {
            return *from;
        }
        return handle ? handle->Alpha() : 0.0f;
    };
    return Tweens(group.GetGameObject())
        .To(
            std::move(start),
            [handle](float alpha) {
                if (engine::CanvasGroup* g = handle.Get()) {
                    g->SetAlpha(alpha);
                }
            },
            to, duration)
        .SetLink(group.GetGameObject())
        .SetTarget(&group);
}

// The object's local scale from `from` (its present scale when none) to `to`.
engine::Tweener<Vector3> ScaleTween(GameObject& object, std::optional<Vector3> from, Vector3 to, float duration) {
    Handle<GameObject> handle(&object);
    // Sequences of several steps depend on this being a function: a step without `from` has to
    // start at the scale the step before it left, which isn't known while the sequence is being
    // built.
    std::function<Vector3()> start = [handle, from] {
        if (from) {
            return *from;
        }
        return handle ? handle->GetTransform().LocalScale() : Vector3();
    };
    return Tweens(object)
        .To(
            std::move(start),
            [handle](Vector3 scale) {
                if (GameObject* o = handle.Get()) {
                    o->GetTransform().SetLocalScale(scale);
                }
            },
            to, duration)
        .SetLink(object)
        .SetTarget(&object.GetTransform());
}

Sequence ScaleFade(engine::CanvasGroup& target, std::optional<Vector3> start_scale, Vector3 finish_scale,
                   std::optional<float> start_alpha, float finish_alpha, float duration) {
    GameObject& object = target.GetGameObject();
    Sequence sequence = Tweens(object).CreateSequence();
    sequence.SetLink(object);
    // Both tweens are inserted at time 0, so they run side by side and the sequence lasts
    // `duration`, not twice that.
    sequence.Insert(0.0f, AlphaTween(target, start_alpha, finish_alpha, duration));
    sequence.Insert(0.0f, ScaleTween(object, start_scale, finish_scale, duration));
    return sequence;
}

Vector3 Uniform(float value) {
    return {value, value, value};
}

// A colour alpha fade of one component kind, linked to the object the fade was asked for.
template <class T, class Read, class Write>
engine::Tweener<float> ColorAlphaTween(T& component, GameObject& link, float alpha, float duration, Read read,
                                       Write write) {
    // The component and the link are separate because a fade may cover children: the tween writes
    // to the child but lives as long as the object the fade was asked for. `read` and `write` hide
    // how each kind of component keeps its alpha.
    Handle<T> handle(&component);
    return Tweens(link)
        .To([handle, read] { return handle ? read(*handle) : 0.0f; },
            [handle, write](float a) {
                if (T* c = handle.Get()) {
                    write(*c, a);
                }
            },
            alpha, duration)
        .SetLink(link)
        .SetTarget(&component);
}

// Animates the curve's parameter from 0 to 1 and turns it into a point at each step. The ease
// therefore changes the speed along the path and not its shape. `point_at` has to give points in
// the space that `global` selects: world when true, the parent's when false.
engine::Tweener<float> CurveTween(Transform& target, float duration, Ease ease, bool global,
                                  std::function<Vector3(float)> point_at) {
    GameObject& object = target.Owner();
    Handle<GameObject> handle(&object);
    return Tweens(object)
        .To([] { return 0.0f; },
            [handle, global, point_at = std::move(point_at)](float t) {
                GameObject* o = handle.Get();
                // Once the object is gone, the point isn't computed either.
                if (o == nullptr) {
                    return;
                }
                const Vector3 point = point_at(t);
                if (global) {
                    o->GetTransform().SetPosition(point);
                } else {
                    o->GetTransform().SetLocalPosition(point);
                }
            },
            1.0f, duration)
        .SetEase(ease)
        .SetLink(object)
        .SetTarget(&target);
}

Vector3 PresentPosition(const Transform& target, bool global) {
    // Reads in the same space that CurveTween writes for this flag; mixing the two would make the
    // object jump at the start.
    return global ? target.Position() : target.LocalPosition();
}

} // namespace

Sequence GetScaleFadeAnim(engine::CanvasGroup& target, Vector3 start_scale, Vector3 finish_scale, float start_alpha,
                          float finish_alpha, float duration) {
    return ScaleFade(target, start_scale, finish_scale, start_alpha, finish_alpha, duration);
}

Sequence GetScaleFadeAnim(engine::CanvasGroup& target, float duration, bool appear) {
    // One pair of numbers serves both scale and alpha: appearing takes them from 0 to 1,
    // disappearing from 1 to 0.
    const float from = appear ? 0.0f : 1.0f;
    const float to = appear ? 1.0f : 0.0f;
    Sequence sequence = ScaleFade(target, Uniform(from), Uniform(to), from, to, duration);
    // Without auto-kill the finished sequence remains and can be rewound or played again, so it is
    // up to the caller to kill it if it is to go before the object does.
    sequence.SetAutoKill(false);
    return sequence;
}

Sequence GetScaleFadeAnim(engine::CanvasGroup& target, float finish, float duration,
                          std::optional<float> change_start_value, Ease ease) {
    std::optional<Vector3> start_scale;
    // The optional start serves scale and alpha together: 0.5 starts the scale at (0.5, 0.5, 0.5)
    // and the alpha at 0.5. Without it each starts from its own present value, which allows a fade
    // to be turned round halfway.
    if (change_start_value) {
        start_scale = Uniform(*change_start_value);
    }
    Sequence sequence = ScaleFade(target, start_scale, Uniform(finish), change_start_value, finish, duration);
    sequence.SetEase(ease);
    sequence.SetAutoKill(false);
    return sequence;
}

Sequence AddAppearAnimation(engine::CanvasGroup& target, Vector3 end_scale, float duration, Ease ease,
                            bool play_immediately) {
    return AddAppearAnimation(target, Vector3(), end_scale, duration, ease, play_immediately);
}

Sequence AddAppearAnimation(engine::CanvasGroup& target, Vector3 start, Vector3 finish, float duration, Ease ease,
                            bool play_immediately) {
    // The alpha runs from 0 to 1 whatever the scales are. Unlike the GetScaleFadeAnim forms that
    // switch auto-kill off, this leaves that setting alone.
    Sequence sequence = ScaleFade(target, start, finish, 0.0f, 1.0f, duration);
    sequence.SetEase(ease);
    if (play_immediately) {
        sequence.Play();
    } else {
        // A paused sequence waits for the caller's Play.
        sequence.Pause();
    }
    return sequence;
}

Sequence AddAppearAnimation(engine::CanvasGroup& target, float start, float finish, float duration, Ease ease,
                            bool play_immediately) {
    return AddAppearAnimation(target, Uniform(start), Uniform(finish), duration, ease, play_immediately);
}

Sequence OnSelectAnimation(GameObject& go) {
    if (engine::RectTransform* rect = go.GetComponent<engine::RectTransform>()) {
        return OnSelectAnimation(*rect);
    }
    // An object without a RectTransform gets a default Sequence with no steps.
    return Sequence();
}

Sequence OnSelectAnimation(engine::RectTransform& rect_transform) {
    GameObject& object = rect_transform.GetGameObject();
    // The scale at the time of the call is taken as the resting one, and the last step returns to
    // it. Call this while the object is at rest: during another squash, the distorted scale would
    // become the one it ends on.
    const Vector3 s = object.GetTransform().LocalScale();
    // For a resting scale of (2, 2, 1) the steps are (1.9, 2.02, 1), (2.1, 1.8, 1), (1.9, 2.02, 1)
    // and (2, 2, 1), so the whole lasts four times SELECT_STEP.
    const Vector3 steps[] = {
        {0.95f * s.x, 1.01f * s.y, s.z},
        {1.05f * s.x, 0.9f * s.y, s.z},
        {0.95f * s.x, 1.01f * s.y, s.z},
        s,
    };
    Sequence sequence = Tweens(object).CreateSequence();
    sequence.SetLink(object);
    for (const Vector3& step : steps) {
        sequence.Append(ScaleTween(object, std::nullopt, step, SELECT_STEP));
    }
    return sequence;
}

engine::Promise<void> SetAlphaTween(engine::Component* m, float alpha, float dur) {
    // A null or dead component counts as a finished fade, so callers can wait on the result
    // without checking first.
    if (m == nullptr || !m->IsAlive()) {
        return engine::Promise<void>::Resolved();
    }
    return SetAlphaTween(&m->GetGameObject(), alpha, dur);
}

engine::Promise<void> SetAlphaTween(GameObject* o, float alpha, float dur) {
    if (o == nullptr || !o->IsAlive()) {
        return engine::Promise<void>::Resolved();
    }
    // Each graphic found gets a tween of its own from its present alpha to the same absolute
    // value, so differences between the children's alphas are gone at the end. When there are
    // graphics, the object stays active even at alpha 0.
    const auto images = o->GetComponentsInChildren<engine::Image>();
    const auto texts = o->GetComponentsInChildren<engine::RichText>();
    const auto sprites = o->GetComponentsInChildren<engine::SpriteRenderer>();
    const auto skeletons = o->GetComponentsInChildren<engine::SkeletonGraphic>();
    if (images.empty() && texts.empty() && sprites.empty() && skeletons.empty()) {
        // With nothing to fade, visibility is switched instead: alpha 0 deactivates the object and
        // 0.3 activates it. The duration plays no part here.
        o->SetActive(alpha > 0.0f);
        return engine::Promise<void>::Resolved();
    }
    auto graphic_alpha = [](const engine::Graphic& g) { return g.Alpha(); };
    auto set_graphic_alpha = [](engine::Graphic& g, float a) { g.SetAlpha(a); };
    for (engine::Image* image : images) {
        // The type is given as Graphic so that images and texts can share the two lambdas above.
        // The returned tween is dropped on purpose, as the tween manager runs it.
        ColorAlphaTween<engine::Graphic>(*image, *o, alpha, dur, graphic_alpha, set_graphic_alpha);
    }
    for (engine::RichText* text : texts) {
        ColorAlphaTween<engine::Graphic>(*text, *o, alpha, dur, graphic_alpha, set_graphic_alpha);
    }
    for (engine::SpriteRenderer* sprite : sprites) {
        ColorAlphaTween(
            *sprite, *o, alpha, dur, [](const engine::SpriteRenderer& r) { return r.Color().a; },
            [](engine::SpriteRenderer& r, float a) {
                // The colour is read afresh at each step and only its alpha replaced, so a tint
                // changed during the fade is kept.
                engine::Color c = r.Color();
                c.a = a;
                r.SetColor(c);
            });
    }
    for (engine::SkeletonGraphic* skeleton : skeletons) {
        ColorAlphaTween(
            *skeleton, *o, alpha, dur, [](const engine::SkeletonGraphic& g) { return g.Color().a; },
            [](engine::SkeletonGraphic& g, float a) {
                engine::Color c = g.Color();
                c.a = a;
                g.SetColor(c);
            });
    }
    // Only a duration of exactly 0 returns a settled promise here; the tweens have been created
    // all the same.
    if (dur == 0.0f) {
        return engine::Promise<void>::Resolved();
    }
    // The promise follows a timer and not the tweens. It resolves after `dur` even if the fades
    // were killed earlier, so it tells that the time has passed, not that the alpha was reached.
    engine::Promise<void> waited;
    Tweens(*o).DelayedCall(
        dur,
        [waited] {
            // Callers hold the same promise and may have settled it before the timer runs out.
            if (waited.IsPending()) {
                waited.Resolve();
            }
        },
        false);
    return waited;
}

Sequence BounceSequence(Transform& t, float duration, float magnitude) {
    GameObject& object = t.Owner();
    // As with the selection effect, this has to be the resting scale, because the last step
    // returns to it.
    const Vector3 s = t.LocalScale();
    // Three equal steps: wide and flat, narrow and tall, back to rest. With scale 1, magnitude 0.2
    // and duration 0.3, x and y are 1.2 and 0.8 after 0.1 seconds, 0.8 and 1.2 after 0.2, and both
    // 1 at 0.3. z keeps its value.
    const float step = duration / 3.0f;
    Sequence sequence = Tweens(object).CreateSequence();
    sequence.SetLink(object);
    sequence.Append(ScaleTween(object, std::nullopt, {s.x * (1.0f + magnitude), s.y * (1.0f - magnitude), s.z}, step)
                        .SetEase(Ease::OutCubic));
    sequence.Append(ScaleTween(object, std::nullopt, {s.x * (1.0f - magnitude), s.y * (1.0f + magnitude), s.z}, step)
                        .SetEase(Ease::InCubic));
    sequence.Append(ScaleTween(object, std::nullopt, s, step).SetEase(Ease::OutCubic));
    return sequence;
}

Sequence FlashImageTween(engine::Image& img, float duration, bool instant_flash, Ease ease) {
    GameObject& object = img.GetGameObject();
    // A cloner from an earlier flash is used again, so Init runs once per flash and not once per
    // object. It has to come before the material is asked for.
    UiMaterialCloner* cloner = foundation::Util::GetOrAddComponent<UiMaterialCloner>(&object);
    cloner->Init();
    Handle<UiMaterialCloner> handle(cloner);
    auto flash_to = [handle](float value, float seconds) {
        return Tweens(handle->GetGameObject())
            .To(
                [handle] {
                    // The material is fetched through the cloner at each step instead of being
                    // kept, so a cloner that has gone leads to no write.
                    UiMaterial* material = handle ? handle->Material() : nullptr;
                    return material ? material->GetFloat(FLASH_PROPERTY) : 0.0f;
                },
                [handle](float v) {
                    if (UiMaterial* material = handle ? handle->Material() : nullptr) {
                        material->SetFloat(FLASH_PROPERTY, v);
                    }
                },
                value, seconds)
            .SetLink(handle->GetGameObject());
    };
    // Both ways last `duration`. With 0.4 seconds, a gradual flash rises for 0.2 and falls for
    // 0.2, while an instant one stays full for 0.2 and then falls for 0.2.
    const float half = duration * 0.5f;
    Sequence sequence = Tweens(object).CreateSequence();
    if (instant_flash) {
        // Set during the call and not as a step, so the flash shows at once; playing the sequence
        // again would not repeat this write.
        cloner->Material()->SetFloat(FLASH_PROPERTY, 1.0f);
        sequence.AppendInterval(half);
    } else {
        sequence.Append(flash_to(1.0f, half));
    }
    sequence.Append(flash_to(0.0f, half));
    sequence.SetLink(object);
    sequence.SetEase(ease);
    sequence.Play();
    return sequence;
}

engine::Tweener<float> Bezier2Tween(Transform& target, Vector3 control, Vector3 pos_end, float duration, bool global,
                                    Ease ease) {
    // The start is fixed at the call. If the object moves before the tween begins, it is put back
    // on the curve that starts here.
    return Bezier2Tween(target, PresentPosition(target, global), control, pos_end, duration, global, ease);
}

engine::Tweener<float> Bezier2Tween(Transform& target, Vector3 start_pos, Vector3 control, Vector3 pos_end,
                                    float duration, bool global, Ease ease) {
    return CurveTween(target, duration, ease, global, [start_pos, control, pos_end](float t) {
        return foundation::MathUtils::Bezier2(start_pos, control, pos_end, t);
    });
}

engine::Tweener<float> Bezier2TweenTransform(Transform& target, Vector3 start_pos, Vector3 control,
                                             Transform& target_transform, float duration, Ease ease) {
    Handle<GameObject> end_object(&target_transform.Owner());
    // Remembers where the target was last seen, so if it is destroyed during the flight the object
    // still finishes there. It is shared because the callback can't change its own captures and
    // may be copied.
    auto last_end = std::make_shared<Vector3>(target_transform.Position());
    // Played after LateUpdate, so that each step ends on where the target is in that frame.
    return CurveTween(target, duration, ease, true,
                      [start_pos, control, end_object, last_end](float t) {
                          if (const GameObject* end = end_object.Get()) {
                              *last_end = end->GetTransform().Position();
                          }
                          return foundation::MathUtils::Bezier2(start_pos, control, *last_end, t);
                      })
        .SetUpdate(engine::UpdateType::Late);
}

engine::Tweener<float> Bezier3Tween(Transform& target, Vector3 control1, Vector3 control2, Vector3 pos_end,
                                    float duration, bool global, Ease ease) {
    // Takes the start at the call, as the quadratic form does.
    return Bezier3Tween(target, PresentPosition(target, global), control1, control2, pos_end, duration, global, ease);
}

engine::Tweener<float> Bezier3Tween(Transform& target, Vector3 start_pos, Vector3 control1, Vector3 control2,
                                    Vector3 pos_end, float duration, bool global, Ease ease) {
    // All four points are copied into the callback, so the path stays as it was given.
    return CurveTween(target, duration, ease, global, [start_pos, control1, control2, pos_end](float t) {
        return foundation::MathUtils::Bezier3(start_pos, control1, control2, pos_end, t);
    });
}

} // namespace ui::TweenUtils
