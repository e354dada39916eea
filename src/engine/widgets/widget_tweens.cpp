/*
 * Builds tweens that drive one property of a widget. Each public function hands Make its
 * component, end value and duration with two small lambdas, one that reads the property and one
 * that writes it. Make wraps them in callbacks that reach the component through a Handle, gets the
 * tween from the tween manager of the component's engine and marks the component as target, so the
 * functions differ only in the property they touch.
 */
#include "engine/widgets/widget_tweens.h"

#include "engine/engine.h"
#include "engine/tween_manager.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/sprite_renderer.h"

namespace engine {

namespace {

// The callbacks hold a copy of the Handle, not the reference, since a tween can outlive its
// component. Once the handle is empty, the getter returns a default T and the setter skips the
// write. T comes from end alone, so a float end makes a float tween.
template <class C, class T, class Read, class Write>
Tweener<T> Make(C& component, T end, float duration, Read read, Write write) {
    Handle<C> handle(&component);
    auto tween = component.GetEngine().Tweens().To(
        std::function<T()>([handle, read]() -> T { return handle ? read(*handle) : T{}; }),
        std::function<void(T)>([handle, write](T value) {
            if (C* c = handle.Get()) {
                write(*c, value);
            }
        }),
        end, duration);
    tween.SetTarget(&component);
    return tween;
}

} // namespace

Tweener<float> DoFade(Graphic& graphic, float end_alpha, float duration) {
    return Make(
        graphic, end_alpha, duration, [](Graphic& g) { return g.Alpha(); }, [](Graphic& g, float a) { g.SetAlpha(a); });
}

Tweener<Color> DoColor(Graphic& graphic, Color end, float duration) {
    return Make(
        graphic, end, duration, [](Graphic& g) { return g.Color(); }, [](Graphic& g, Color c) { g.SetColor(c); });
}

Tweener<float> DoFade(CanvasGroup& group, float end_alpha, float duration) {
    return Make(
        group, end_alpha, duration, [](CanvasGroup& g) { return g.Alpha(); },
        [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

Tweener<float> DoFade(SpriteRenderer& renderer, float end_alpha, float duration) {
    return Make(
        renderer, end_alpha, duration, [](SpriteRenderer& r) { return r.Color().a; },
        [](SpriteRenderer& r, float a) {
            // The colour is read afresh at each write and only a is replaced, so r, g and b set by
            // others during the fade are kept.
            Color c = r.Color();
            c.a = a;
            r.SetColor(c);
        });
}

Tweener<Color> DoColor(SpriteRenderer& renderer, Color end, float duration) {
    return Make(
        renderer, end, duration, [](SpriteRenderer& r) { return r.Color(); },
        [](SpriteRenderer& r, Color c) { r.SetColor(c); });
}

Tweener<float> DoFillAmount(Image& image, float end, float duration) {
    return Make(
        image, end, duration, [](Image& i) { return i.FillAmount(); }, [](Image& i, float f) { i.SetFillAmount(f); });
}

Tweener<Vector2> DoAnchorPos(RectTransform& rect, Vector2 end, float duration) {
    return Make(
        rect, end, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vector2 p) { r.SetAnchoredPosition(p); });
}

// y is taken from the box at write time, not when the tween starts, so this can run beside
// DoAnchorPosY without either undoing the other's axis.
Tweener<float> DoAnchorPosX(RectTransform& rect, float end, float duration) {
    return Make(
        rect, end, duration, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float x) { r.SetAnchoredPosition({x, r.AnchoredPosition().y}); });
}

Tweener<float> DoAnchorPosY(RectTransform& rect, float end, float duration) {
    return Make(
        rect, end, duration, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float y) { r.SetAnchoredPosition({r.AnchoredPosition().x, y}); });
}

Tweener<Vector2> DoSizeDelta(RectTransform& rect, Vector2 end, float duration) {
    return Make(
        rect, end, duration, [](RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, Vector2 size) { r.SetSizeDelta(size); });
}

} // namespace engine
