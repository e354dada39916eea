#pragma once

#include "engine/component.h"
#include "engine/ease.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rich_text.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace ui {

// A short message at a spot of the screen that drifts by moveTargetVector and fades away by itself, then destroys
// its object; the still variant stays until Kill(). Lives on a template: the shared one of the root's templates
// unless a caller names another.
class FloatingText : public engine::Component {
public:
    static constexpr const char* SECOND_TAP_KEY = "second_tap_to_continue";
    static constexpr float DEFAULT_TWEEN_DURATION = 2.0f;
    static constexpr float DEFAULT_FADE_IN_DURATION = 0.5f;

    // The template used when a spawn names none; the root installs it (empty: none, and nothing is spawned).
    static void SetDefaultTemplate(std::function<std::string()> path) { DefaultTemplateSource() = std::move(path); }
    static std::string DefaultTemplate();

    // Instantiates the template (the default one when empty) under the HUD's top layer, sets the text and puts it at
    // the world position. Null when there is no top layer or no template.
    static FloatingText* SpawnFloatingText(engine::Vector3 pos_global, const std::optional<std::string>& txt,
                                           const std::string& template_path = {});
    // The same, standing still and staying until Kill().
    static FloatingText* SpawnFloatingStillText(engine::Vector3 pos_global, const std::optional<std::string>& txt,
                                                const std::string& template_path = {});
    // At the point of the screen given in viewport coordinates (clamped to 0..1), on the plane of the top layer.
    static FloatingText* SpawnFloatingStillText(float view_port_x, float view_port_y,
                                                const std::optional<std::string>& txt,
                                                const std::string& template_path = {});
    // Registers the standard template at the path: a text "Text" under a faded group that drifts up by
    // DEFAULT_DRIFT with the OutQuad ease.
    static void RegisterTemplate(engine::Engine& engine, const std::string& path);
    static constexpr engine::Vector3 DEFAULT_DRIFT{0.0f, 150.0f, 0.0f};

    // An instance of the template (the default one when empty) under the parent; null when none could be made.
    static FloatingText* Create(engine::GameObject& parent, const std::string& template_path);

    // Parts and settings of the template.
    engine::RichText* TextComponent() const { return m_text.Get(); }
    void SetTextComponent(engine::RichText* text) { m_text = text; }
    engine::CanvasGroup* Group() const { return m_canvas_group.Get(); }
    void SetCanvasGroup(engine::CanvasGroup* group) { m_canvas_group = group; }
    engine::Vector3 moveTargetVector;
    engine::Ease easing = engine::Ease::Linear;
    float TWEEN_DURATION = DEFAULT_TWEEN_DURATION;
    float FADE_IN_DURATION = DEFAULT_FADE_IN_DURATION;
    bool FadeIn() const { return m_fade_in; }
    void SetFadeIn(bool fade_in) { m_fade_in = fade_in; }
    bool NeedFixPosition() const { return m_need_fix_position; }

    std::string Text() const;
    // None shows the localised "second_tap_to_continue".
    void SetText(const std::optional<std::string>& value);
    FloatingText& SetTextSize(float width, float height);
    void Kill();

    const engine::Sequence& AnimationSequence() const { return m_sequence; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static std::function<std::string()>& DefaultTemplateSource();
    void FixPosition();

    engine::Handle<engine::RichText> m_text;
    engine::Handle<engine::CanvasGroup> m_canvas_group;
    engine::Sequence m_sequence;
    bool m_fade_in = false;
    bool m_need_fix_position = true;
};

} // namespace ui
