#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/promise.h"

#include <string>

namespace engine {
class Image;
class RectTransform;
class RichText;
} // namespace engine

namespace tutorials {

// The task line of a scripted tutorial battle: it slides in, bobs, changes its text and celebrates completion. It
// is hidden while any window is open. At most one is tracked (Instance); a cleared one shrinks away and stays in
// its layer.
class TutorTaskView : public engine::Component {
public:
    static constexpr const char* TAG = "[TutorTaskView] ";
    static constexpr float START_WIDTH = 100.0f;
    static constexpr float SHOWN_Y = 600.0f;
    static constexpr float BOB_Y = 580.0f;
    static constexpr float BACK_ALPHA = 0.2f;
    static constexpr float CLEAR_DURATION = 0.5f;
    static constexpr float COMPLETE_SCALE = 1.3f;

    // The tracked task line, or null.
    static TutorTaskView* Instance();
    // Clears the tracked line, then a new one from the shared template under the HUD's top layer, tracked and
    // showing text. Null (logged) when the template or the layer is missing.
    static TutorTaskView* Of(const std::string& text);
    // Shrinks the tracked line away and stops tracking it.
    static void Clear();

    struct Parts {
        engine::RichText* text = nullptr;
        // The backdrop, faded in and removed at the start.
        engine::Image* back = nullptr;
        engine::RectTransform* content = nullptr;
    };
    // Set on the template, before the line wakes.
    void SetParts(const Parts& parts);
    void SetColors(engine::Color default_text_color, engine::Color complete_text_color);

    void Init(const std::string& text);
    void SetText(const std::string& text);
    // Resolved once the colour change and the two pulses have all ended.
    engine::Promise<void> SetComplete();

    const engine::Promise<void>& OnShow() const { return m_on_show; }
    engine::RichText* Text() const;
    engine::Image* Back() const;
    engine::RectTransform* ContentRect() const;
    engine::Color DefaultTextColor() const { return m_default_text_color; }
    engine::Color CompleteTextColor() const { return m_complete_text_color; }

protected:
    void OnDestroy() override;

private:
    void SlideIn();
    void FollowWindows();

    engine::Handle<engine::RichText> m_text;
    engine::Handle<engine::Image> m_back;
    engine::Handle<engine::RectTransform> m_content;
    engine::Color m_default_text_color = engine::Color::White();
    engine::Color m_complete_text_color{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Disposable m_current_screen;
    engine::Promise<void> m_on_show;
};

} // namespace tutorials
