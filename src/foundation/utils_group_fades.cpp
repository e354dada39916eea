/*
 * Builds tweens that fade UI groups and texts or pulse a scale or an alpha. The functions fall
 * into two kinds: some return the tween or sequence for the caller to control, others hide it
 * behind a promise that its completion callback resolves. Callbacks that touch objects hold
 * handles, since the objects may be destroyed while a tween runs.
 */
#include "foundation/utils_group_fades.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/widget_tweens.h"
#include "foundation/util.h"

namespace foundation::Utils {

void SetAlpha(engine::RectTransform& target, float value) {
    if (auto* group = Util::GetOrAddComponent<engine::CanvasGroup>(&target.GetGameObject())) {
        group->SetAlpha(value);
    }
}

engine::Tween DOFade(engine::RectTransform& target, float end_value, float duration, std::optional<float> start_value) {
    engine::Engine& engine = target.GetEngine();
    auto* group = target.IsAlive() ? Util::GetOrAddComponent<engine::CanvasGroup>(&target.GetGameObject()) : nullptr;
    if (group == nullptr) {
        return engine.Tweens().CreateSequence();
    }
    if (start_value) {
        // Without a start value the fade sets out from the alpha the group has now.
        group->SetAlpha(*start_value);
    }
    return engine::DoFade(*group, end_value, duration);
}

engine::Promise<void> FadeAndDisable(engine::GameObject& obj, bool active, float duration, bool create_canvas) {
    // The flag changes at the start of a show but at the end of a hide. A second show during the
    // fade therefore resolves at once, before the first has finished.
    if (obj.ActiveSelf() == active) {
        return engine::Promise<void>::Resolved();
    }
    auto* group = obj.GetComponent<engine::CanvasGroup>();
    if (group == nullptr) {
        if (!create_canvas) {
            return engine::Promise<void>::Resolved();
        }
        group = &obj.AddComponent<engine::CanvasGroup>();
    }
    // The start alpha is set before the object is activated, so it does not appear at its old
    // alpha first.
    group->SetAlpha(active ? 0.0f : 1.0f);
    group->SetInteractable(false);
    if (active) {
        obj.SetActive(true);
    }
    engine::Promise<void> promise;
    engine::Handle<engine::GameObject> object(&obj);
    engine::Handle<engine::CanvasGroup> group_handle(group);
    engine::DoFade(*group, active ? 1.0f : 0.0f, duration)
        .SetLink(obj)
        .OnComplete([promise, object, group_handle, active] {
            if (!active && object) {
                object->SetActive(false);
            }
            // Interaction comes back after a hide too, so the group is usable when the object is
            // activated again by other means.
            if (group_handle) {
                group_handle->SetInteractable(true);
            }
            promise.Resolve();
        });
    return promise;
}

engine::Promise<void> FadeAndDisable(engine::Component& component, bool active, float duration, bool create_canvas) {
    return FadeAndDisable(component.GetGameObject(), active, duration, create_canvas);
}

engine::Promise<void> AlphaTween(engine::RichText& text, float to_value, float duration) {
    engine::Promise<void> promise;
    engine::DoFade(text, to_value, duration).SetLink(text.GetGameObject()).OnComplete([promise] { promise.Resolve(); });
    return promise;
}

engine::Sequence StartScaleAnimation(engine::Transform& transform, float min, float max, float time) {
    transform.SetLocalScale(engine::Vector3{min, min, min});
    engine::GameObject& obj = transform.Owner();
    engine::Sequence sequence = obj.GetEngine().Tweens().CreateSequence();
    // One cycle ends at min, where it began, so Restart causes no jump. With the defaults it runs
    // 0.9 to 1.0 to 0.9 and takes 1 second.
    sequence.Append(engine::DoScale(transform, max, time))
        .Append(engine::DoScale(transform, min, time))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetLink(obj);
    return sequence;
}

engine::Sequence StartFadeAnimation(engine::CanvasGroup& group, float min, float max, float time) {
    // The first tween starts from the current alpha, so min has to be in place beforehand.
    group.SetAlpha(min);
    engine::Sequence sequence = group.GetEngine().Tweens().CreateSequence();
    sequence.Append(engine::DoFade(group, max, time))
        .Append(engine::DoFade(group, min, time))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetLink(group.GetGameObject());
    return sequence;
}

} // namespace foundation::Utils
