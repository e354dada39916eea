#pragma once

#include "engine/object.h"
#include "engine/promise.h"
#include "engine/tween.h"
#include "ui/abstract_window.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
class GameObject;
class RectTransform;
class RichText;
} // namespace engine

namespace tutorials {

// Presents a newly unlocked HUD element: a copy of it enlarged in the middle of the window under a title; after the
// display time the window closes and the copy flies back onto the element. The input stays locked (one hold of
// "TutorNewElementWindow_" + the title) from Init until the copy has landed, or until the window goes before the
// flight (the copy is then dropped).
class TutorNewElementWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TAG = "[TutorNewElementWindow] ";
    static constexpr float FLIGHT_DURATION = 1.0f;
    static constexpr float FLIGHT_RAISE = 2.0f;

    // Opens the window through the window service (not closing the others, minimising the top one) and inits it.
    // Resolved once the copy has landed; rejected when the window service is missing or refuses the window.
    static engine::Promise<void> Of(engine::GameObject* element, float scale, const std::string& text, float time);

    // Registers the window's code-built template at its row's path unless the engine has one there.
    static void RegisterTemplate(engine::Engine& engine);

    void Init(engine::GameObject* element, float scale, const std::string& text, float time);

    struct Parts {
        engine::RichText* title = nullptr;
        engine::RectTransform* element_content = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    engine::RichText* Title() const;
    engine::RectTransform* ElementContent() const;
    // The copy while it is shown or flying; null before Init and once it has landed or been dropped.
    engine::GameObject* Copy() const;
    const engine::Promise<void>& FinishPromise() const { return m_finish_promise; }

protected:
    void OnDestroy() override;

private:
    // The lock and the promise; the flight outlives the window, so it holds these, not the window.
    struct Landing;

    void Fly();

    engine::Handle<engine::RichText> m_title;
    engine::Handle<engine::RectTransform> m_element_content;
    engine::Handle<engine::GameObject> m_element;
    engine::Handle<engine::GameObject> m_copy;
    std::shared_ptr<Landing> m_landing;
    bool m_flying = false;
    engine::Promise<void> m_finish_promise;
};

} // namespace tutorials
