/*
 * Shows hit points on a slider whose range follows the monster's current life. Awake finds the
 * widgets and waits for the monster's initialisation, then sets the range and subscribes; each
 * later value moves the slider, tints the fill and rewrites the text.
 */
#include "battle/health_bar_view.h"

#include "battle/monster_view.h"
#include "engine/game_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/slider.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace battle {

void HealthBarView::Awake() {
    m_monster = GetComponentInParent<MonsterView>(true);
    if (engine::GameObject* slider = GetGameObject().Find("Slider")) {
        m_slider = slider->GetComponent<engine::Slider>();
    }
    if (engine::GameObject* fill = GetGameObject().Find("Fill")) {
        m_fill = fill->GetComponent<engine::Image>();
    }
    if (engine::GameObject* text = GetGameObject().Find("Text")) {
        m_text = text->GetComponent<engine::RichText>();
    }
    if (m_monster == nullptr) {
        return;
    }
    engine::Handle<HealthBarView> self(this);
    m_monster->OnInit().Then([self] {
        HealthBarView* bar = self.Get();
        if (bar == nullptr || bar->m_monster == nullptr) {
            return;
        }
        if (bar->m_slider != nullptr) {
            bar->m_slider->SetMinValue(0.0f);
        }
        // The range is set before subscribing, so the first value meets a slider that already runs
        // from 0 to the maximum.
        bar->TakeMaximum();
        bar->m_subscription = bar->m_monster->HP().Subscribe([self](float hp) {
            if (HealthBarView* view = self.Get()) {
                view->OnHp(hp);
            }
        });
    });
}

void HealthBarView::TakeMaximum() {
    // Remembering the life number lets OnHp notice a rebirth without comparing maxima.
    m_life = m_monster->Life();
    if (m_slider != nullptr) {
        m_slider->SetMaxValue(m_monster->MaxHP());
    }
}

void HealthBarView::OnHp(float hp) {
    if (m_slider == nullptr || m_monster == nullptr) {
        return;
    }
    // A pooled monster's new life starts full: its maximum is the slider's new range.
    if (m_monster->Life() != m_life) {
        // Has to come before the new value is set: a monster returning with 250 instead of 100
        // would otherwise be measured against the old range.
        TakeMaximum();
    }
    m_slider->SetValue(hp);
    const float max = m_slider->MaxValue();
    // At 50 of 200 this gives 0.25, so red 0.75 and green 0.25; a maximum of 0 gives plain red
    // instead of a division by zero.
    const float f = max > 0.0f ? std::clamp(m_slider->Value() / max, 0.0f, 1.0f) : 0.0f;
    if (m_fill != nullptr) {
        m_fill->SetColor(engine::Color(1.0f - f, f, 0.0f, 1.0f));
    }
    // A text that is switched off is not rewritten and takes the next value that arrives once it
    // is active again.
    if (m_text != nullptr && m_text->IsActiveAndEnabled()) {
        m_text->SetText(std::to_string(static_cast<long long>(std::trunc(hp))));
    }
}

void HealthBarView::OnDestroy() {
    m_subscription.Dispose();
}

} // namespace battle
