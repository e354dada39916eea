#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/routine.h"

#include <string>

namespace engine {
class GameObject;
class RichText;
} // namespace engine

namespace ui {
class BasicButton;
}

namespace tutorials {

// A speech box whose text types itself, one character every TYPE_DELAY seconds; once it is complete a tap closes
// it (destroys it and resolves OnClose). Taps while it types do nothing. Several may be open at once.
class TutorDialog : public engine::Component {
public:
    static constexpr const char* TAG = "[TutorDialog] ";
    static constexpr float TYPE_DELAY = 0.02f;

    // A new dialog from the shared template under the HUD's top layer, typing text. Null (logged) when the
    // template or the layer is missing.
    static TutorDialog* Of(const std::string& text);

    // Set on the template, before the dialog wakes.
    void SetText(engine::RichText* text);

    // Empties the shown text and types text anew.
    void Init(const std::string& text);
    // Only once the text is complete.
    void Close();

    bool CloseAvailable() const { return m_close_available; }
    const engine::Promise<void>& OnClose() const { return m_on_close; }
    engine::RichText* Text() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Type(std::string text);

    engine::Handle<engine::RichText> m_text;
    engine::Handle<ui::BasicButton> m_btn;
    engine::Disposable m_closer;
    engine::RoutineId m_typing = 0;
    bool m_close_available = false;
    engine::Promise<void> m_on_close;
};

} // namespace tutorials
