/*
 * Spawns short-lived texts on the HUD top layer, drifts and fades them, then destroys them. The
 * spawn functions pick a template, instantiate it, and set its text and position; Start then turns
 * the settings into one sequence whose end destroys the object. Duration, drift, easing, fade-in
 * and text size therefore have to be set before Start runs. The layer, camera and canvas come from
 * hooks that are asked on every use.
 */
#include "ui/floating_text.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"
#include "engine/ui/ui_geometry.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/widget_tweens.h"
#include "foundation/game_hooks.h"

#include <algorithm>
#include <fmt/format.h>

namespace ui {

namespace {

constexpr const char* TAG = "[FloatingText] ";

engine::GameObject* TopLayer() {
    const auto& hook = foundation::Hooks().hud_top_layer;
    return hook ? hook() : nullptr;
}

// An installed hook has the last word: if it gives null, the engine's main camera is not tried.
engine::Camera* MainCamera() {
    const auto& hook = foundation::Hooks().main_camera;
    return hook ? hook() : engine::Camera::Main();
}

engine::Canvas* MainCanvas() {
    const auto& hook = foundation::Hooks().main_canvas;
    return hook ? hook() : nullptr;
}

} // namespace

// Gives access to the stored function itself, so assigning to the result installs the default
// template source.
std::function<std::string()>& FloatingText::DefaultTemplateSource() {
    static std::function<std::string()> source;
    return source;
}

std::string FloatingText::DefaultTemplate() {
    const auto& source = DefaultTemplateSource();
    return source ? source() : std::string();
}

void FloatingText::RegisterTemplate(engine::Engine& engine, const std::string& path) {
    engine.RegisterTemplate(path, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({400.0f, 80.0f});
        auto& group = root.AddComponent<engine::CanvasGroup>();
        // The hint can lie over the button that spawned it; it must not catch the second tap.
        group.SetBlocksRaycasts(false);
        engine::GameObject& label = root.GetEngine().CreateObject("Text", &root);
        auto& label_rect = label.AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with a zero size delta stretch the label over the whole 400
        // by 80 root.
        label_rect.SetAnchorMin({0.0f, 0.0f});
        label_rect.SetAnchorMax({1.0f, 1.0f});
        label_rect.SetSizeDelta({0.0f, 0.0f});
        auto& text = label.AddComponent<engine::RichText>();
        text.SetAlignment(engine::TextAlignment::Center);
        text.SetRaycastTarget(false);
        auto& floating = root.AddComponent<FloatingText>();
        floating.SetTextComponent(&text);
        floating.SetCanvasGroup(&group);
        floating.moveTargetVector = DEFAULT_DRIFT;
        floating.easing = engine::Ease::OutQuad;
    });
}

// An empty path means the default template. Each failure is logged and gives null, so callers have
// to check the result.
FloatingText* FloatingText::Create(engine::GameObject& parent, const std::string& template_path) {
    const std::string path = template_path.empty() ? DefaultTemplate() : template_path;
    engine::Engine& engine = parent.GetEngine();
    if (path.empty()) {
        engine.LogError(std::string(TAG) + "no floating-text template is installed");
        return nullptr;
    }
    engine::GameObject* object = engine.Instantiate(path, &parent);
    if (object == nullptr) {
        engine.LogError(std::string(TAG) + "no template \"" + path + "\"");
        return nullptr;
    }
    FloatingText* text = object->GetComponent<FloatingText>();
    if (text == nullptr) {
        engine.LogError(std::string(TAG) + "the template \"" + path + "\" has no floating text");
        // The instance is already in the scene under the parent, so it is removed here; the null
        // result gives the caller no way to do it.
        engine.Destroy(*object);
    }
    return text;
}

FloatingText* FloatingText::SpawnFloatingText(engine::Vector3 pos_global, const std::optional<std::string>& txt,
                                              const std::string& template_path) {
    engine::GameObject* layer = TopLayer();
    if (layer == nullptr) {
        if (engine::Engine* engine = engine::Engine::Current()) {
            engine->LogError(std::string(TAG) + "there is no HUD top layer to show a floating text on");
        }
        return nullptr;
    }
    FloatingText* text = Create(*layer, template_path);
    if (text == nullptr) {
        return nullptr;
    }
    text->SetText(txt);
    // The drift starts from wherever the text stands when Start runs, so the position has to be
    // set before that.
    text->GetTransform().SetPosition(pos_global);
    return text;
}

// Still means no drift, no fade-in and the longest duration a float can hold, so the text stays
// until something destroys it, such as Kill.
FloatingText* FloatingText::SpawnFloatingStillText(engine::Vector3 pos_global, const std::optional<std::string>& txt,
                                                   const std::string& template_path) {
    FloatingText* text = SpawnFloatingText(pos_global, txt, template_path);
    if (text != nullptr) {
        text->SetFadeIn(false);
        text->TWEEN_DURATION = std::numeric_limits<float>::max();
        text->moveTargetVector = engine::Vector3{};
    }
    return text;
}

FloatingText* FloatingText::SpawnFloatingStillText(float view_port_x, float view_port_y,
                                                   const std::optional<std::string>& txt,
                                                   const std::string& template_path) {
    engine::GameObject* layer = TopLayer();
    engine::Engine* engine = engine::Engine::Current();
    if (layer == nullptr || engine == nullptr) {
        // Leaves the missing layer to the other overload, which logs it and returns null.
        return SpawnFloatingStillText(engine::Vector3{}, txt, template_path);
    }
    const float x = std::clamp(view_port_x, 0.0f, 1.0f) * static_cast<float>(engine->Device().screen_width);
    const float y = std::clamp(view_port_y, 0.0f, 1.0f) * static_cast<float>(engine->Device().screen_height);
    const engine::Vector3 layer_position = layer->GetTransform().Position();
    engine::Vector3 point{x, y, layer_position.z};
    if (engine::Camera* camera = MainCamera()) {
        // Depth from the camera to the layer along z, so that the world point lands on the layer's
        // plane: a layer at z = 0 and a camera at z = -10 give 10. Without a camera the pixel
        // position itself is used as the world position.
        const float distance = layer_position.z - camera->GetTransform().Position().z;
        point = camera->ScreenToWorldPoint({x, y, distance});
    }
    core::GameLogger::debug(fmt::format("GLOBAL ({:.2f}, {:.2f}, {:.2f}) + ({:.2f}, {:.2f}, {:.2f}) ", layer_position.x,
                                    layer_position.y, layer_position.z, point.x, point.y, point.z));
    return SpawnFloatingStillText(point, txt, template_path);
}

std::string FloatingText::Text() const {
    const engine::RichText* text = m_text.Get();
    return text != nullptr ? text->Text() : std::string();
}

void FloatingText::SetText(const std::optional<std::string>& value) {
    engine::RichText* text = m_text.Get();
    if (text == nullptr) {
        return;
    }
    // No value means the localised second-tap hint; an empty string is a value and shows an empty
    // label.
    text->SetText(value ? *value : foundation::Localize(SECOND_TAP_KEY));
}

FloatingText& FloatingText::SetTextSize(float width, float height) {
    if (engine::RichText* text = m_text.Get()) {
        if (engine::RectTransform* rect = text->GetRectTransform()) {
            rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
            rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
        }
    }
    // A caller that sets the size also takes over the placement: Start will no longer push the
    // text back inside the canvas.
    m_need_fix_position = false;
    return *this;
}

void FloatingText::Kill() {
    GetEngine().Destroy(GetGameObject());
}

void FloatingText::Start() {
    m_sequence.Kill();
    engine::GameObject& object = GetGameObject();
    engine::Handle<engine::GameObject> handle(&object);
    // Runs on completion and on kill, so it may be called when the object is already gone; the
    // handle turns that call into nothing.
    auto destroy = [handle] {
        if (engine::GameObject* alive = handle.Get()) {
            alive->GetEngine().Destroy(*alive);
        }
    };
    m_sequence = GetEngine().Tweens().CreateSequence();
    m_sequence.SetLink(object).SetEase(easing).OnComplete(destroy).OnKill(destroy);
    engine::CanvasGroup* group = m_canvas_group.Get();
    if (m_fade_in && group != nullptr) {
        group->SetAlpha(0.0f);
        m_sequence.Insert(0.0f, engine::DoFade(*group, 1.0f, FADE_IN_DURATION).SetEase(engine::Ease::Linear));
    }
    engine::Transform& transform = GetTransform();
    // The steps are linear: the sequence's ease shapes the whole animation.
    m_sequence.Insert(0.0f, engine::DoLocalMove(transform, transform.LocalPosition() + moveTargetVector, TWEEN_DURATION)
                                .SetEase(engine::Ease::Linear));
    if (group != nullptr) {
        m_sequence.Insert(m_fade_in ? FADE_IN_DURATION : 0.0f,
                          engine::DoFade(*group, 0.0f, TWEEN_DURATION).SetEase(engine::Ease::Linear));
    }
    // Done last, yet it does not disturb the drift: in the template built above the label is a
    // child, and the correction moves the label while the sequence moves the root.
    if (m_need_fix_position) {
        FixPosition();
    }
}

// Shifts the label sideways when it would stick out of the main canvas, taking its position as the
// middle of its width. Only x is corrected, and nothing happens without a label rect or a main
// canvas.
void FloatingText::FixPosition() {
    engine::RichText* text = m_text.Get();
    engine::RectTransform* rect = text != nullptr ? text->GetRectTransform() : nullptr;
    engine::Canvas* main_canvas = MainCanvas();
    engine::RectTransform* canvas_rect =
        main_canvas != nullptr ? main_canvas->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr || canvas_rect == nullptr) {
        return;
    }
    // The screen point is in pixels; the widths are in canvas units, so both are scaled to pixels.
    const engine::Canvas* canvas = engine::UiGeometry::CanvasOf(text->GetGameObject());
    const float scale = main_canvas->ScaleFactor();
    engine::Transform& transform = text->GetTransform();
    const engine::Vector3 world = transform.Position();
    const engine::Vector2 p = engine::UiGeometry::WorldToScreenPoint(canvas, world);
    const float w = rect->Width() * scale;
    const float c = canvas_rect->Width() * scale;
    float x = p.x;
    // With a canvas 1000 pixels wide and a text of 200, a centre at 950 reaches 1050 and goes back
    // to 900; a centre at 50 starts at -50 and goes to 100. The right edge is tested first, so a
    // text too wide for both sides is aligned to the right.
    if (x + w / 2.0f > c) {
        x -= x + w / 2.0f - c;
    } else if (x - w / 2.0f < 0.0f) {
        x -= x - w / 2.0f;
    } else {
        return;
    }
    // Pixels per world unit along x at this point, to move the text by the screen distance.
    const engine::Vector2 step = engine::UiGeometry::WorldToScreenPoint(canvas, world + engine::Vector3{1.0f, 0.0f, 0.0f});
    const float pixels_per_unit = step.x - p.x;
    // One world unit along x may cover no pixels on the screen; the division below would then have
    // no usable result.
    if (pixels_per_unit == 0.0f) {
        return;
    }
    // A shift from 950 to 900 at 100 pixels per unit moves the label by -0.5 world units.
    transform.SetPosition(world + engine::Vector3{(x - p.x) / pixels_per_unit, 0.0f, 0.0f});
}

// Stops the tweens from driving a transform and canvas group that are going away when the object
// is destroyed early.
void FloatingText::OnDestroy() {
    m_sequence.Kill();
}

} // namespace ui
