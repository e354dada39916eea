/*
 * Works out positions and sizes for widgets and sprites: a box's centre in world space, a pivot
 * change that leaves the box in place, the pointer's world position, and a sprite scaled to the
 * camera's view. It can also put off a layout rebuild to the next frame. The screen size, the main
 * camera and the rebuild come from the game's hooks, each of which may be unset, so the code tests
 * a hook before calling it.
 */
#include "foundation/utils_widget_geometry.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/observable.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/sprite_renderer.h"
#include "foundation/game_hooks.h"
#include "foundation/util.h"

namespace foundation::Utils {

namespace {

using engine::Vector2;
using engine::Vector3;

// Without the hook the size is zero, which callers take as having no screen: the pointer then lies
// outside it, and sprites are not resized.
Vector2 ScreenSize() {
    const auto& screen_size = Hooks().screen_size;
    return screen_size ? screen_size() : Vector2{};
}

} // namespace

Vector3 GetWidgetWorldPoint(engine::RectTransform& target) {
    const Vector2 pivot = target.Pivot();
    const Vector2 size = target.Size();
    // The local position is that of the pivot, so the way from pivot to centre is added. With a
    // size of 100 x 40, pivot (0, 0) adds (50, 20) and pivot (0.5, 0.5) adds nothing.
    const Vector3 local =
        target.GetTransform().LocalPosition() + Vector3{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f};
    // The local position is given in the parent's space, so it is the parent that turns it into a
    // world point. At the root, local and world are the same.
    engine::GameObject* parent = target.GetGameObject().Parent();
    return parent != nullptr ? parent->GetTransform().TransformPoint(local) : local;
}

Vector3 GetWorldPointInWidget(engine::RectTransform& target, Vector3 world_point) {
    return target.GetTransform().InverseTransformPoint(world_point);
}

void SetPivot(engine::RectTransform& rect, Vector2 pivot) {
    const Vector2 size = rect.Size();
    const Vector2 old_pivot = rect.Pivot();
    engine::Transform& transform = rect.GetTransform();
    Vector3 shift{(old_pivot.x - pivot.x) * size.x, (old_pivot.y - pivot.y) * size.y, 0.0f};
    // The shift is in the box's own units, while the position set below is in the parent's space,
    // so it is scaled first and then rotated. For a width of 100, moving the pivot from 0 to 0.5
    // gives a shift of -50, and subtracting it moves the pivot point 50 along the box.
    shift = transform.LocalRotation() * Vector3::Scale(shift, transform.LocalScale());
    rect.SetPivot(pivot);
    // The box's anchored position follows its Transform, so this one move keeps the rectangle in place.
    transform.SetLocalPosition(transform.LocalPosition() - shift);
}

Vector3 GetMouseWorldPoint() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return Vector3::Zero();
    }
    const Vector2 pointer = engine->GetInput().PointerPosition();
    const Vector2 screen = ScreenSize();
    // The upper bounds are exclusive: on a screen 100 wide, x may be 0 up to just under 100. A
    // zero vector is also the answer when there is no engine or camera, so it does not tell these
    // cases apart.
    if (pointer.x < 0.0f || pointer.y < 0.0f || pointer.x >= screen.x || pointer.y >= screen.y) {
        return Vector3::Zero();
    }
    const auto& main_camera = Hooks().main_camera;
    // A hook that is set has the last word: when it returns null, the engine's main camera is not
    // tried.
    engine::Camera* camera = main_camera ? main_camera() : engine::Camera::Main();
    if (camera == nullptr) {
        engine->LogWarning("[Utils] GetMouseWorldPoint: there is no main camera");
        return Vector3::Zero();
    }
    return Util::MousePosition(*camera);
}

void ResizeSpriteToScreen(engine::SpriteRenderer& sprite, const engine::Camera& the_camera, int fit_to_screen_width,
                          int fit_to_screen_height) {
    const auto& shown = sprite.Sprite();
    const Vector2 bounds = shown ? shown->BoundsSize() : Vector2{};
    const Vector2 screen = ScreenSize();
    // These three values are divisors below, so none may be zero. A renderer without a sprite ends
    // up here too, as its bounds are left at zero.
    if (bounds.x <= 0.0f || bounds.y <= 0.0f || screen.y <= 0.0f) {
        sprite.GetEngine().LogWarning("[Utils] ResizeSpriteToScreen: \"" + sprite.Name() +
                                      "\" has no sprite size or there is no screen size");
        return;
    }
    engine::Transform& transform = sprite.GetTransform();
    // Reset first, so that an axis that is not fitted ends at scale 1 whatever it was before.
    transform.SetLocalScale(Vector3::One());
    const float size = the_camera.OrthographicSize();
    if (fit_to_screen_width != 0) {
        const Vector3 scale = transform.LocalScale();
        // The orthographic size is half the view's height, so twice the size times the screen's
        // aspect is the view's width. With size 5 on a 2000 x 1000 screen that is 20; a sprite 4
        // wide gets scale 5, or 2.5 when the divisor is 2.
        const float x = 2.0f * size / screen.y * screen.x / bounds.x / static_cast<float>(fit_to_screen_width);
        transform.SetLocalScale({x, scale.y, 0.0f});
    }
    if (fit_to_screen_height != 0) {
        const Vector3 scale = transform.LocalScale();
        // The height needs no aspect: with size 5 the view is 10 high, so a sprite 2.5 high gets
        // scale 4 for a divisor of 1.
        const float y = 2.0f * size / bounds.y / static_cast<float>(fit_to_screen_height);
        transform.SetLocalScale({scale.x, y, 0.0f});
    }
}

void ForceRebuildLayoutOnNextFrame(engine::RectTransform& transform) {
    // The widget may be destroyed before the next frame, so the callback holds a handle and not
    // the reference.
    engine::Handle<engine::RectTransform> rect(&transform);
    // The next-frame stream delivers once and then lets go of its subscription by itself.
    transform.GetEngine().Streams().NextFrame().Subscribe([rect](const engine::Unit&) {
        engine::RectTransform* alive = rect.Get();
        // Looked up when the frame comes, so the hook in force then is the one used.
        const auto& rebuild = Hooks().rebuild_layout;
        if (alive != nullptr && rebuild) {
            rebuild(*alive);
        }
    });
}

} // namespace foundation::Utils
