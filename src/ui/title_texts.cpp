/*
 * Drives two kinds of title. The timer panel runs one tick function, once directly and then from a
 * repeating subscription, until its end check succeeds. The double title writes to both layers,
 * either directly or through their animators, and its per-frame update brings the back text in
 * line with the front.
 */
#include "ui/title_texts.h"

#include "engine/dispose_on_destroy.h"
#include "engine/game_object.h"
#include "foundation/utils_timing.h"

#include <memory>

namespace ui {

void TimerTitlePanel::SetTexts(engine::RichText* title, engine::RichText* timer) {
    m_title = title;
    m_timer = timer;
}

void TimerTitlePanel::Init(const std::string& title, std::function<std::string()> timer_text,
                           std::function<bool()> timer_ended, std::function<void()> on_ended_timer,
                           float check_interval_seconds) {
    if (engine::RichText* text = m_title.Get()) {
        text->SetText(title);
    }
    // Ends the previous timer first, so that two subscriptions don't write to the same line.
    m_timer_update.Dispose();
    engine::Handle<TimerTitlePanel> self(this);
    auto tick = [self, timer_text = std::move(timer_text), timer_ended = std::move(timer_ended),
                 on_ended_timer = std::move(on_ended_timer)] {
        TimerTitlePanel* panel = self.Get();
        if (panel == nullptr) {
            return;
        }
        if (engine::RichText* line = panel->m_timer.Get(); line != nullptr && timer_text) {
            line->SetText(timer_text());
        }
        // Listeners are called on the last tick too, since the end is checked only afterwards.
        panel->m_on_timer_event.Invoke();
        if (timer_ended && timer_ended()) {
            // Disposed before the callback, so IsRunning is already false inside it and a callback
            // that calls Init again keeps its new timer.
            panel->m_timer_update.Dispose();
            if (on_ended_timer) {
                on_ended_timer();
            }
        }
    };
    // The first tick may end the timer already, so the subscription is in place before it runs.
    m_timer_update = engine::AddTo(foundation::Utils::ForEachTime(check_interval_seconds, tick), *this);
    tick();
}

void DoubleTitleText::SetLayers(engine::RichText* front, engine::RichText* back,
                                engine::TextAnimatorPlayer* front_animator, engine::TextAnimatorPlayer* back_animator) {
    m_front = front;
    m_back = back;
    m_front_animator = front_animator;
    m_back_animator = back_animator;
}

void DoubleTitleText::ShowText(const std::string& txt, bool instant) {
    // The instant way bypasses the animators and writes to the labels themselves.
    if (instant) {
        for (engine::RichText* text : {m_front.Get(), m_back.Get()}) {
            if (text != nullptr) {
                text->SetText(txt);
            }
        }
        return;
    }
    for (engine::TextAnimatorPlayer* animator : {m_front_animator.Get(), m_back_animator.Get()}) {
        if (animator != nullptr) {
            animator->ShowText(txt);
        }
    }
}

void DoubleTitleText::RepeatShow() {
    for (engine::TextAnimatorPlayer* animator : {m_front_animator.Get(), m_back_animator.Get()}) {
        if (animator != nullptr) {
            animator->StartShowingText();
        }
    }
}

void DoubleTitleText::Update() {
    engine::RichText* front = m_front.Get();
    engine::RichText* back = m_back.Get();
    // The front text wins: one set on the back alone is overwritten here. The comparison spares a
    // SetText in frames without a change.
    if (front != nullptr && back != nullptr && back->Text() != front->Text()) {
        back->SetText(front->Text());
    }
}

} // namespace ui
