#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/promise.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class CanvasGroup;
class Engine;
class GameObject;
class RectTransform;
class RichText;
class Transform;
} // namespace engine

namespace ui {
class BasicButton;
}

namespace tutorials {

class TutorArrow;

// The tutorial overlay: a full-screen shade with a see-through hole (the mask) over one target, an animated arrow
// pointing at it and an optional text box. It blocks every tap except on the one button lifted above it
// (ButtonHighlight). It is no window of the window service: it is made from its template on the HUD's top layer
// that ignores the safe area. Every setter returns the screen, so calls chain.
class UniversalTutorScreen : public engine::Component {
public:
    static constexpr const char* TAG = "[UniversalTutorScreen] ";
    static constexpr const char* SCREEN_PATH = "Windows/UniversalTutorScreen";
    static constexpr int BACKGROUND_CANVAS_ORDER = 8;
    static constexpr int TEXT_CANVAS_ORDER = 304;

    enum class TextAnchorPositionX { Left = 0, Middle = 1, Right = 2 };
    enum class TextAnchorPositionY { Top = 0, Middle = 1, Bot = 2 };

    // Parts set on the template, before the screen wakes. The text container may be absent.
    struct Parts {
        engine::Canvas* screen_canvas = nullptr;
        engine::CanvasGroup* shade_group = nullptr;
        engine::RectTransform* reverse_mask = nullptr;
        engine::RectTransform* text_container = nullptr;
        engine::RichText* text = nullptr;
        ui::BasicButton* background_button = nullptr;
        TutorArrow* tutor_arrow = nullptr;
    };

    // Registers the overlay's code-built template at SCREEN_PATH unless the engine has one there.
    static void RegisterTemplate(engine::Engine& engine);

    // A new overlay at once from SCREEN_PATH under the parent; null, with an error line, when the template is
    // missing or gives no screen.
    static UniversalTutorScreen* Create(engine::GameObject* parent);

    // The standard step that makes the player press one button: an overlay on the HUD's top layer that ignores
    // the safe area, the hole exactly over the button, the intensive arrow at it rotated arrow_rotation degrees.
    // Resolved once the button is pressed (the overlay goes, the button keeps what it had); rejected, with the
    // lock released, when the overlay cannot be made or the button is gone.
    static engine::Promise<void> SetupButton(ui::BasicButton* info_button, float arrow_rotation);

    // How a custom highlight differs from SetupButton's.
    struct HighlightOptions {
        // The rectangle the hole is cut over; the button's own when null.
        engine::RectTransform* mask_target = nullptr;
        // Added to the target's width and height.
        engine::Vector2 mask_extra{0.0f, 0.0f};
        // Added to the hole's position (overlay space).
        engine::Vector2 mask_offset{0.0f, 0.0f};
        // What the arrow points at; the button when null.
        engine::Transform* arrow_target = nullptr;
        float arrow_rotation = 0.0f;
        engine::Vector2 arrow_delta{0.0f, 0.0f};
    };
    // Sets this overlay up over the button (Init, SetFade(0), the mask, the intensive arrow) and lifts the button.
    // On its press the button gets back what it had, this overlay's object is destroyed, then on_press runs. False,
    // with a log line, when the button is gone.
    bool HighlightButton(ui::BasicButton* button, const HighlightOptions& options, std::function<void()> on_press);

    UniversalTutorScreen& Init();
    UniversalTutorScreen& SetCanvas();
    UniversalTutorScreen& SetFade(float fade_time);
    UniversalTutorScreen& SetMask(engine::Vector2 position, engine::Vector2 size);
    UniversalTutorScreen& SetArrow(engine::Transform* arrow_target, engine::Vector2 delta, engine::Quaternion direction,
                                   bool intensive);
    // Puts the arrow again at its target, when both still exist.
    void ResizeForArrow();
    // The safe area is the engine's device info's (the full screen when it has none).
    UniversalTutorScreen& SetText(engine::Vector2 position, engine::Vector2 size, const std::string& text,
                                  const std::optional<std::vector<std::string>>& text_params,
                                  TextAnchorPositionX text_anchor_position_x, TextAnchorPositionY text_anchor_position_y,
                                  bool text_anchor_safe_area);
    UniversalTutorScreen& SetOnClick(std::function<void()> on_click);

    // Resolved once, when the overlay is destroyed.
    const engine::Promise<void>& ClosePromise() const { return m_close_promise; }
    void SetParts(const Parts& parts);

    engine::Canvas* ScreenCanvas() const;
    engine::CanvasGroup* ShadeGroup() const;
    engine::RectTransform* ReverseMask() const;
    engine::RectTransform* TextContainer() const;
    engine::RichText* Text() const;
    ui::BasicButton* BackgroundButton() const;
    TutorArrow* Arrow() const;
    engine::Transform* ArrowTarget() const;
    engine::Vector2 Delta() const { return m_delta; }
    const std::string& ForegroundSortingLayer() const { return m_foreground_sorting_layer; }

    // The overlay-local position of a world position.
    engine::Vector3 ToLocal(engine::Vector3 world_position) const;

protected:
    void OnDestroy() override;

private:
    void PlaceArrow();

    engine::Handle<engine::Canvas> m_screen_canvas;
    engine::Handle<engine::CanvasGroup> m_shade_group;
    engine::Handle<engine::RectTransform> m_reverse_mask;
    engine::Handle<engine::RectTransform> m_text_container;
    engine::Handle<engine::RichText> m_text;
    engine::Handle<ui::BasicButton> m_background_button;
    engine::Handle<TutorArrow> m_tutor_arrow;
    // The object of the transform the arrow points at.
    engine::Handle<engine::GameObject> m_arrow_target;
    engine::Vector2 m_delta{0.0f, 0.0f};
    std::string m_foreground_sorting_layer;
    engine::Disposable m_resize;
    engine::Promise<void> m_close_promise;
};

} // namespace tutorials
