#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/dispose_on_destroy.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/reactive_property.h"
#include "engine/tween.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/slider.h"

#include <fmt/format.h>
#include <string>

namespace ui {

// A progress bar whose shown value (DisplayValue) follows the value set (RealValue); the base shows it at once,
// subclasses glide towards it. The slider on the same object and an optional label show DisplayValue.
template <class T> class TweenSlider : public engine::Component {
public:
    engine::ReactiveProperty<T> DisplayValue;
    engine::ReactiveProperty<T> RealValue;
    engine::ReactiveProperty<bool> IsMoving{false};
    T maxValue{};
    T minValue{};
    float TIME_DISPLAY_UPDATE = 1.0f;

    float TIME_DISPLAY_UPDATE_STARTED() const { return TIME_DISPLAY_UPDATE * 0.3f; }
    bool HasText() const { return static_cast<bool>(m_text); }
    engine::Slider* GetSlider() const { return m_slider.Get(); }
    engine::RichText* Text() const { return m_text.Get(); }
    // The label, as set on the template (before the slider wakes).
    void SetTextComponent(engine::RichText* text) { m_text = text; }

    // Every frame: whether the shown value differs from the set one, written only on a change.
    virtual void IsMovingUpdate() {
        const bool moving = !(DisplayValue.Value() == RealValue.Value());
        if (moving != IsMoving.Value()) {
            IsMoving.SetValue(moving);
        }
    }
    virtual void Init(T min, T max, T current) {
        (void)min;
        (void)max;
        (void)current;
    }
    virtual void OnAwake() {
        m_slider = GetComponent<engine::Slider>();
        if (!m_slider) {
            GetEngine().LogError(GetGameObject().Name() + " has no slider for ValueSlider component");
        }
        engine::Handle<TweenSlider> self(this);
        engine::AddTo(RealValue.Subscribe([self](const T& value) {
                          if (TweenSlider* slider = self.Get()) {
                              slider->UpdateDisplay(value);
                          }
                      }),
                      *this);
        SetupText(m_text.Get());
    }
    // A changed value reaches UpdateDisplay at once; instant shows it without a glide.
    virtual void Set(T value, bool instant) {
        RealValue.SetValue(value);
        if (!instant) {
            IsMoving.SetValue(true);
        } else {
            m_change_tween.Kill();
            DisplayValue.SetValue(value);
        }
    }
    virtual void UpdateDisplay(T value) { DisplayValue.SetValue(value); }
    virtual void UpdateText(T value) {
        if (engine::RichText* text = m_text.Get()) {
            text->SetText(fmt::format("{}", value));
        }
    }

    void SetupText(engine::RichText* text_mesh) {
        m_text_update_sub.Dispose();
        m_text = text_mesh;
        if (text_mesh == nullptr) {
            return;
        }
        engine::Handle<TweenSlider> self(this);
        m_text_update_sub = DisplayValue.Subscribe([self](const T& value) {
            if (TweenSlider* slider = self.Get()) {
                slider->UpdateText(value);
            }
        });
        engine::AddTo(m_text_update_sub, text_mesh->GetGameObject());
    }

protected:
    void Awake() override { OnAwake(); }
    void Update() override { IsMovingUpdate(); }

    engine::Handle<engine::Slider> m_slider;
    engine::Tween m_change_tween;

private:
    engine::Handle<engine::RichText> m_text;
    engine::Disposable m_text_update_sub;
};

} // namespace ui
