/*
 * Turns clicks into a window close. Awake caches the button and Start makes the first
 * subscription; after that, disabling drops the listener and the next enabling restores it. The
 * window is looked up only when it is needed, and Close does nothing when there is none.
 */
#include "ui/window_closer.h"

#include "engine/dispose_on_destroy.h"
#include "engine/game_object.h"
#include "engine/widgets/image.h"
#include "foundation/util.h"
#include "ui/abstract_window.h"
#include "ui/observable_utils.h"

namespace ui {

AbstractWindow* WindowCloser::ParentWindow() {
    // The handle is also empty once its window is destroyed, so the search through the parents
    // then runs again.
    if (!m_parent_window) {
        m_parent_window =
            engine::Handle<AbstractWindow>(foundation::Util::GetComponentInParents<AbstractWindow>(&GetGameObject()));
    }
    return m_parent_window.Get();
}

void WindowCloser::SetParentWindow(AbstractWindow* window) {
    m_parent_window = engine::Handle<AbstractWindow>(window);
}

void WindowCloser::Close() {
    if (AbstractWindow* window = ParentWindow()) {
        window->Close();
    }
}

void WindowCloser::Awake() {
    m_btn = engine::Handle<engine::Button>(GetComponent<engine::Button>());
}

void WindowCloser::Start() {
    m_started = true;
    Listen();
}

void WindowCloser::OnEnable() {
    // Before Start this does nothing, because Start makes the first subscription itself.
    if (m_was_disabled && m_started) {
        m_was_disabled = false;
        Listen();
    }
}

void WindowCloser::OnDisable() {
    m_was_disabled = true;
    StopListening();
}

void WindowCloser::Listen() {
    if (m_listening) {
        return;
    }
    // The callback holds a handle instead of a raw pointer, so a click arriving after this
    // component is gone does nothing.
    engine::Handle<WindowCloser> self(this);
    auto close = [self] {
        if (WindowCloser* closer = self.Get()) {
            closer->Close();
        }
    };
    if (engine::Button* button = m_btn.Get()) {
        m_click_listener = button->OnClick().AddListener(close);
        m_listening = true;
        return;
    }
    if (engine::Image* image = GetComponent<engine::Image>()) {
        m_closer = engine::AddTo(ObservableUtils::OnClickAsObservable(*image, close), *this);
        m_listening = true;
    }
}

void WindowCloser::StopListening() {
    if (!m_listening) {
        return;
    }
    m_listening = false;
    // The button may have been destroyed already, and then there is no listener to remove.
    if (engine::Button* button = m_btn.Get()) {
        button->OnClick().RemoveListener(m_click_listener);
        m_click_listener = 0;
    }
    m_closer.Dispose();
}

} // namespace ui
