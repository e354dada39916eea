#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/object.h"
#include "engine/observable.h"
#include "engine/tween.h"
#include "engine/ui/event_handlers.h"
#include "engine/widgets/button.h"
#include "engine/widgets/callback_list.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/rect_transform.h"
#include "ui/item_drop_animated.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace ui {

class FloatingText;

// The game's button: its own pointer rules on top of the engine's pointer events, replaceable click handlers, a
// first-click/second-click mode with a floating hint, a lock with a grey look, squash animations on press and
// release, attention loops, a fade, an optional effect, and the landing target of flying reward icons. The engine
// button beside it (when there is one) supplies the click event; without one the button has its own.
class BasicButton : public engine::Component,
                    public engine::IPointerClickHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler,
                    public IItemDropAnimated {
public:
    // Seconds of unscaled time in which a second click counts as the double click.
    static constexpr float DOUBLE_CLICK_DELAY = 2.0f;
    // Seconds the drop particles play after the last landing.
    static constexpr float animDropParticleTime = 1.0f;
    static constexpr float PRESS_STEP = 0.05f;

    // Settings, as set on the template.
    bool NeedAlphaOnDisabled = false;
    bool NeedAnimateOnClick = true;
    bool NeedAnimateOnUnPress = true;
    bool NeedGrayOnDisabled = true;
    float scaleX = 0.95f;
    float scaleY = 0.95f;

    // Parts set on the template (before the button wakes).
    void SetButton(engine::Button* button) { m_button = button; }
    void SetEffectSystem(engine::ParticleSystem* effect) { m_effect = effect; }
    void SetItemDropLocalPos(engine::Transform* target);
    void SetDropParticleSystem(engine::ParticleSystem* particles) { m_drop_particles = particles; }
    void SetEnabledObjects(std::vector<engine::GameObject*> objects);
    void SetDisabledObjects(std::vector<engine::GameObject*> objects);

    // The engine button's click event when there is one, else the button's own.
    engine::CallbackList<>& onClick();
    engine::Button* Button() const { return m_button.Get(); }
    engine::CanvasGroup* CanvasGroup() const { return m_group.Get(); }
    engine::ParticleSystem* Effect() const { return m_effect.Get(); }
    engine::RectTransform* RectTransform();

    bool Locked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    bool Enabled() const { return !m_locked; }
    void SetEnabledState(bool enabled) { SetLock(!enabled, false); }
    bool Touchable() const { return m_touchable; }
    void SetTouchable(bool touchable);
    bool IsVisible() const { return m_is_visible; }
    void SetIsVisible(bool visible);
    void SetVisible(bool visible) { SetIsVisible(visible); }

    // Events without arguments; the setters replace every earlier handler.
    engine::CallbackList<>& OnUpCallback() { return m_on_up; }
    engine::CallbackList<>& OnDownCallback() { return m_on_down; }
    engine::CallbackList<>& OnDoubleClickButton() { return m_on_double_click; }
    engine::CallbackList<>& OnDoubleDownCallback() { return m_on_double_down; }
    void SetOnDownCallback(std::function<void()> callback);
    void SetOnUpCallback(std::function<void()> callback);

    void SetSound(std::function<void()> sound_click_callback) { m_sound_click = std::move(sound_click_callback); }
    void PlaySoundClick();
    // Drops every click listener and adds one that calls on_click (none when it is empty).
    void SetOnClick(std::function<void()> on_click);

    void SetOnDoubleClick(std::function<void()> callback, std::string text);
    void SetOnClickAndDoubleClick(std::function<void(FloatingText*)> on_first_click, std::function<void()> on_double_click,
                                  std::string text);
    void SetOnDoubleDownCallback(std::function<void()> callback);
    void ResetDoubleClick();
    // Whether the double-click window is open.
    bool IsDoubleClickWindowOpen() const { return m_double_click_tween.IsActive(); }

    // The first call always applies; later ones only when the lock value changes.
    void SetLock(bool val, bool touchable);
    void SetEffect(bool appear);
    void ShowEffect();
    void AppearDisappear(bool appear, bool need_effect, float duration);
    void StopAnim();
    void SetBaseScale();
    engine::Vector3 BaseScale() const { return m_base_scale; }

    // Pointer rules.
    void OnPointerClick(engine::PointerEventData& event_data) override;
    void OnPointerDown(engine::PointerEventData& event_data) override;
    void OnPointerUp(engine::PointerEventData& event_data) override;
    virtual void OnPointerExit(engine::PointerEventData& event_data) override;
    virtual void OnPointerEnter(engine::PointerEventData& event_data) override;
    // Drop target.
    void OnItemDropArrival() override;
    engine::Vector3 GetPositionGlobal() override;

    virtual void OnAwake() {}
    virtual void OnSelectAnimation();
    virtual void OnPressAnimationStart();
    virtual void OnPressAnimationFinished();
    virtual void StartBlinkAnimation(float duration);
    virtual void StartGrowAnimation();

    // The running attention or select sequence (inactive when none).
    const engine::Sequence& SelectTween() const { return m_select_tween; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The hook run when the button is destroyed.
    virtual void OnButtonDestroyed();

private:
    engine::Sequence ScaleSequence(const std::vector<std::pair<float, float>>& factors, float step);
    void ReplaceHandler(engine::CallbackList<>& list, std::function<void()> callback);
    FloatingText* SpawnHint(const std::string* text);
    void KillSelectTween();
    void OpenDoubleClickWindow();
    void SubscribeDoubleClick(std::function<void(FloatingText*)> on_first_click, std::function<void()> on_double_click,
                              std::string text);

    engine::Handle<engine::Button> m_button;
    engine::Handle<engine::ParticleSystem> m_effect;
    engine::Handle<engine::GameObject> m_item_drop_local_pos;
    engine::Handle<engine::ParticleSystem> m_drop_particles;
    std::vector<engine::Handle<engine::GameObject>> m_enabled;
    std::vector<engine::Handle<engine::GameObject>> m_disabled;
    engine::Handle<engine::RectTransform> m_rect;
    engine::CallbackList<> m_own_click;
    engine::Handle<engine::CanvasGroup> m_group;
    engine::CallbackList<> m_on_up;
    engine::CallbackList<> m_on_down;
    engine::CallbackList<> m_on_double_click;
    engine::CallbackList<> m_on_double_down;
    engine::Tween m_double_click_tween;
    engine::Disposable m_double_click_subscription;
    bool m_locked = false;
    bool m_touchable = true;
    bool m_first_lock_pass = false;
    engine::Vector3 m_base_scale = engine::Vector3::One();
    std::function<void()> m_reset_action;
    engine::Tween m_appear_tween;
    engine::Sequence m_select_tween;
    engine::Sequence m_press_tween;
    // The select squash, kept and replayed.
    engine::Sequence m_squash_tween;
    bool m_is_visible = true;
    std::function<void()> m_sound_click;
    bool m_was_pointer_down = false;
    bool m_was_pointer_exit = false;
    engine::Tween m_stop_timer;
};

// The click event of a button as a stream.
namespace RXBasicButtonExtension {
engine::Observable<engine::Unit> OnClickAsObservable(BasicButton& button);
} // namespace RXBasicButtonExtension

} // namespace ui
