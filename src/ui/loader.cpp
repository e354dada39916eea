/*
 * Builds the busy overlay and runs its show, fade and hide cycle. Show binds the tap and activates
 * the object, FadeBack tweens the background's alpha, and a fade started by Hide deactivates the
 * object when it completes. m_fading_out tells an overlay on its way out from one that is up or
 * appearing, which lets Show reverse the fade. Update turns the spinner.
 */
#include "ui/loader.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_tweens.h"

namespace ui {

namespace {

engine::RectTransform& FillParent(engine::GameObject& object) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

} // namespace

void Loader::SetImages(engine::Image* image, engine::Image* back) {
    m_image = image;
    m_back = back;
}

Loader& Loader::Create(engine::GameObject& parent, int sort_order) {
    engine::Engine& engine = parent.GetEngine();
    engine::GameObject& root = engine.CreateObject("Loader", &parent);
    // Inactive before the parts go in, so the overlay is not seen half built and IsShowing() is
    // false until Show.
    root.SetActive(false);
    FillParent(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(sort_order);
    root.AddComponent<engine::GraphicRaycaster>();
    engine::GameObject& back = engine.CreateObject("Back", &root);
    FillParent(back);
    auto& back_image = back.AddComponent<engine::Image>();
    // Clear at first, so the first Show fades from 0 to AlphaBack.
    back_image.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    engine::GameObject& spinner = engine.CreateObject("Spinner", &root);
    spinner.AddComponent<engine::RectTransform>().SetSizeDelta({120.0f, 120.0f});
    auto& spinner_image = spinner.AddComponent<engine::Image>();
    spinner_image.SetRaycastTarget(false);
    auto& loader = root.AddComponent<Loader>();
    loader.SetImages(&spinner_image, &back_image);
    return loader;
}

engine::Button& Loader::Button() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        return *button;
    }
    return GetGameObject().AddComponent<engine::Button>();
}

bool Loader::IsShowing() const {
    return GetGameObject().ActiveSelf();
}

void Loader::Show(std::function<void()> on_click_action) {
    engine::CallbackList<>& click = Button().OnClick();
    // Done even when the overlay is already up, so the latest Show decides what a tap does.
    click.RemoveAllListeners();
    if (on_click_action) {
        engine::Handle<Loader> self(this);
        click.AddListener([self, action = std::move(on_click_action)] {
            action();
            // The action may have destroyed the loader, so the handle is looked up after it has
            // run.
            if (Loader* loader = self.Get()) {
                loader->Hide(false);
            }
        });
    }
    // Already up or fading in: a new tween would only restart the fade. An overlay on its way out
    // goes on to be faded back in.
    if (IsShowing() && !m_fading_out) {
        return;
    }
    GetGameObject().SetActive(true);
    FadeBack(AlphaBack, false);
}

void Loader::Hide(bool instantly) {
    if (!IsShowing()) {
        return;
    }
    // Unbound at once, so a tap during the fade-out does not run the action.
    Button().OnClick().RemoveAllListeners();
    if (instantly) {
        m_fade_tween.Kill();
        m_fading_out = false;
        GetGameObject().SetActive(false);
        return;
    }
    if (m_back) {
        FadeBack(0.0f, true);
    }
}

void Loader::FadeBack(float alpha, bool hide_when_done) {
    // The old tween has to go first, or two would drive the same alpha and a leftover fade-out
    // could deactivate an overlay that was shown again.
    m_fade_tween.Kill();
    m_fading_out = hide_when_done;
    engine::Image* back = m_back.Get();
    if (back == nullptr) {
        return;
    }
    engine::Handle<Loader> self(this);
    m_fade_tween = engine::DoFade(*back, alpha, FadeTime)
                       .SetLink(back->GetGameObject())
                       .OnComplete([self, hide_when_done] {
                           Loader* loader = self.Get();
                           if (loader == nullptr) {
                               return;
                           }
                           loader->m_fade_tween = engine::Tween();
                           loader->m_fading_out = false;
                           if (hide_when_done) {
                               loader->GetGameObject().SetActive(false);
                           }
                       });
}

void Loader::Update() {
    if (engine::Image* image = m_image.Get()) {
        engine::Transform& transform = image->GetTransform();
        engine::Vector3 angles = transform.LocalEulerAngles();
        // A step per update, not per second: at -2 degrees a full turn takes 180 updates.
        angles.z += SPIN_DEGREES_PER_FRAME;
        transform.SetLocalEulerAngles(angles);
    }
}

} // namespace ui
