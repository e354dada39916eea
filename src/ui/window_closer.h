#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/object.h"
#include "engine/widgets/button.h"

namespace ui {

class AbstractWindow;

// Closes its window when its button, or without a button its image, is clicked. Disabling it stops that; enabling
// it again brings it back, still one close per click.
class WindowCloser : public engine::Component {
public:
    // The window it closes: the one set, else the nearest among its object and ancestors.
    AbstractWindow* ParentWindow();
    void SetParentWindow(AbstractWindow* window);
    void Close();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();
    void StopListening();

    engine::Handle<AbstractWindow> m_parent_window;
    engine::Handle<engine::Button> m_btn;
    int m_click_listener = 0;
    engine::Disposable m_closer;
    bool m_listening = false;
    bool m_started = false;
    bool m_was_disabled = false;
};

} // namespace ui
