#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/object.h"
#include "engine/widgets/callback_list.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/text_animator.h"

#include <functional>
#include <string>

namespace ui {

// A title with a countdown line under it, refreshed at a fixed interval until the timer has ended.
class TimerTitlePanel : public engine::Component {
public:
    void SetTexts(engine::RichText* title, engine::RichText* timer);
    // Ticks at once and then every check_interval_seconds (unscaled), tied to the panel; replaces a running timer.
    void Init(const std::string& title, std::function<std::string()> timer_text, std::function<bool()> timer_ended,
              std::function<void()> on_ended_timer, float check_interval_seconds);
    engine::CallbackList<>& OnTimerEvent() { return m_on_timer_event; }
    bool IsRunning() const { return !m_timer_update.IsDisposed(); }

private:
    engine::Handle<engine::RichText> m_title;
    engine::Handle<engine::RichText> m_timer;
    engine::Disposable m_timer_update;
    engine::CallbackList<> m_on_timer_event;
};

// A title drawn twice, a front text over a back copy that always follows it, optionally revealed letter by letter on
// both layers at once.
class DoubleTitleText : public engine::Component {
public:
    void SetLayers(engine::RichText* front, engine::RichText* back, engine::TextAnimatorPlayer* front_animator,
                   engine::TextAnimatorPlayer* back_animator);
    void ShowText(const std::string& txt, bool instant);
    void RepeatShow();

protected:
    void Update() override;

private:
    engine::Handle<engine::RichText> m_front;
    engine::Handle<engine::RichText> m_back;
    engine::Handle<engine::TextAnimatorPlayer> m_front_animator;
    engine::Handle<engine::TextAnimatorPlayer> m_back_animator;
};

} // namespace ui
