/*
 * Shows hit points by stretching and tinting a sprite, and switches its own object on and off.
 * Awake finds the parts, starts watching the monster and hides the bar; from then on each change
 * of the monster's hit points drives the drawing.
 */
#include "battle/health_bar_sprite_view.h"

#include "battle/monster_view.h"
#include "engine/game_object.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace battle {

void HealthBarSpriteView::Awake() {
    m_monster = GetComponentInParent<MonsterView>(true);
    if (engine::GameObject* fill = GetGameObject().Find("Fill")) {
        m_fill = fill->GetComponent<engine::SpriteRenderer>();
    }
    if (engine::GameObject* text = GetGameObject().Find("Text")) {
        m_text = text->GetComponent<engine::RichText>();
    }
    Watch();
    GetGameObject().SetActive(false);
}

bool HealthBarSpriteView::IsShown() const {
    return GetGameObject().ActiveSelf();
}

void HealthBarSpriteView::Watch() {
    // The flag is set before the monster's promise resolves, so a second call in between cannot
    // add another subscription.
    if (m_watching || m_monster == nullptr) {
        return;
    }
    m_watching = true;
    engine::Handle<HealthBarSpriteView> self(this);
    m_monster->OnInit().Then([self] {
        HealthBarSpriteView* bar = self.Get();
        if (bar == nullptr || bar->m_monster == nullptr) {
            return;
        }
        bar->m_subscription = bar->m_monster->HP().Subscribe([self](float hp) {
            if (HealthBarSpriteView* view = self.Get()) {
                view->OnHp(hp);
            }
        });
    });
}

void HealthBarSpriteView::OnHp(float hp) {
    const float max_hp = m_monster->MaxHP();
    engine::GameObject& object = GetGameObject();
    // The active state is touched only when it has to change: with a maximum of 100, a drop to 99
    // shows the bar, further hits leave it shown, and a return to exactly 100 hides it.
    if (object.ActiveSelf() && hp == max_hp) {
        object.SetActive(false);
    } else if (!object.ActiveSelf() && hp < max_hp) {
        object.SetActive(true);
    }
    const float ratio = max_hp > 0.0f ? hp / max_hp : 0.0f;
    if (m_fill != nullptr) {
        engine::Transform& transform = m_fill->GetTransform();
        const engine::Vector3 scale = transform.LocalScale();
        transform.SetLocalScale(engine::Vector3(ratio, scale.y, scale.z));
        // Only the colour uses the clamped ratio. At 30 of 120 the fill is a quarter wide, with
        // red 0.75 and green 0.25.
        const float f = std::clamp(ratio, 0.0f, 1.0f);
        m_fill->SetColor(engine::Color(1.0f - f, f, 0.0f, 1.0f));
    }
    if (m_text != nullptr) {
        // The fraction is dropped, so 99.9 reads 99.
        m_text->SetText(std::to_string(static_cast<long long>(std::trunc(hp))));
    }
}

void HealthBarSpriteView::OnDestroy() {
    m_subscription.Dispose();
}

} // namespace battle
