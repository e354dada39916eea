/*
 * Turns a change of the set value into a tween of the shown value. The base's subscription to
 * RealValue calls UpdateDisplay, the tween writes DisplayValue, and subscribers of that move the
 * slider and write the label. Each new target settles the promise of the previous glide, so a
 * waiting caller is released even when the glide is replaced.
 */
#include "ui/tween_slider_float.h"

#include "engine/tween_manager.h"
#include "foundation/number_format.h"
#include "foundation/utils_timing.h"

#include <cmath>
#include <limits>

namespace ui {

namespace {

bool Differ(float a, float b) {
    // The threshold is the smallest positive float, so this is all but an exact comparison. A NaN
    // on either side counts as no difference.
    return std::abs(a - b) > std::numeric_limits<float>::denorm_min();
}

} // namespace

void TweenSliderFloat::OnAwake() {
    TweenSlider<float>::OnAwake();
    engine::Handle<TweenSliderFloat> self(this);
    engine::AddTo(DisplayValue.Subscribe([self](const float& value) {
                      if (TweenSliderFloat* slider = self.Get()) {
                          // The slider is looked up at each change, so one found later by
                          // SetupValues is served as well.
                          if (engine::Slider* track = slider->GetSlider()) {
                              track->SetValue(value);
                          }
                      }
                  }),
                  *this);
}

void TweenSliderFloat::OnDestroy() {
    // The kill handler resolves the glide's promise, so nobody is left waiting on a destroyed bar.
    m_change_tween.Kill();
}

void TweenSliderFloat::IsMovingUpdate() {
    IsMoving.SetValue(Differ(DisplayValue.Value(), RealValue.Value()));
}

void TweenSliderFloat::UpdateDisplay(float value) {
    if (!Differ(DisplayValue.Value(), value)) {
        DisplayValue.SetValue(value);
        if (m_tween_promise) {
            foundation::Utils::ResolveOnce(*m_tween_promise);
        }
        m_tween_promise = engine::Promise<void>();
        foundation::Utils::ResolveOnce(*m_tween_promise);
        return;
    }
    engine::Ease ease = engine::Ease::InOutCubic;
    // Has to be read before the kill below. With a display time of 1 second the limit is 0.3: a
    // new target at 0.2 gets OutCubic, which skips the slow start, and one at 0.5 gets InOutCubic.
    // An easing set by SetEasing overrides both.
    if (m_change_tween.IsPlaying() && m_change_tween.Elapsed() <= TIME_DISPLAY_UPDATE_STARTED()) {
        ease = engine::Ease::OutCubic;
    }
    if (m_tween_promise) {
        foundation::Utils::ResolveOnce(*m_tween_promise);
    }
    engine::Promise<void> promise;
    m_tween_promise = promise;
    m_change_tween.Kill();
    if (!IsAlive()) {
        foundation::Utils::ResolveOnce(promise);
        return;
    }
    engine::Handle<TweenSliderFloat> self(this);
    // Holds its own glide's promise, so killing an old tween can't settle the new one. It may run
    // for both completion and kill, hence ResolveOnce.
    auto resolve = [promise] { foundation::Utils::ResolveOnce(promise); };
    m_change_tween = GetEngine()
                         .Tweens()
                         .To(
                             [self] {
                                 TweenSliderFloat* slider = self.Get();
                                 return slider != nullptr ? slider->DisplayValue.Value() : 0.0f;
                             },
                             [self](float shown) {
                                 if (TweenSliderFloat* slider = self.Get()) {
                                     slider->DisplayValue.SetValue(shown);
                                 }
                             },
                             value, TIME_DISPLAY_UPDATE)
                         .SetLink(GetGameObject())
                         .SetEase(m_choosed_easing.value_or(ease))
                         .OnComplete(resolve)
                         .OnKill(resolve);
}

void TweenSliderFloat::UpdateText(float value) {
    engine::RichText* text = Text();
    if (text == nullptr) {
        return;
    }
    text->SetText(foundation::NumberFormat::Format(value, TextAsPercent ? "##0%" : "F2"));
}

void TweenSliderFloat::SetupValues(float min, float max) {
    minValue = min;
    maxValue = max;
    // May be called before the component wakes, so it finds the slider itself.
    if (!m_slider) {
        m_slider = GetComponent<engine::Slider>();
    }
    if (engine::Slider* slider = m_slider.Get()) {
        slider->SetMinValue(min);
        slider->SetMaxValue(max);
    }
}

engine::Promise<void> TweenSliderFloat::TweenPromise() const {
    return m_tween_promise ? *m_tween_promise : engine::Promise<void>::Resolved();
}

} // namespace ui
