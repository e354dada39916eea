/*
 * Follows the unit's mana by scaling the fill child along x. Awake looks up the unit and the fill,
 * then waits for the unit's init before it sets the visibility and subscribes. From there mana
 * changes arrive in OnMana until OnDestroy drops the subscription.
 */
#include "battle/mana_bar_view.h"

#include "battle/unit_view_base.h"
#include "engine/game_object.h"
#include "engine/widgets/sprite_renderer.h"

#include <algorithm>

namespace battle {

void ManaBarView::Awake() {
    m_unit = GetComponentInParent<UnitViewBase>(true);
    if (engine::GameObject* fill = GetGameObject().Find("Fill")) {
        m_fill = fill->GetComponent<engine::SpriteRenderer>();
    }
    if (m_unit == nullptr) {
        return;
    }
    // The callbacks hold a handle instead of this, because they may run after the bar is gone.
    engine::Handle<ManaBarView> self(this);
    m_unit->OnInit().Then([self] {
        ManaBarView* bar = self.Get();
        if (bar == nullptr || bar->m_unit == nullptr) {
            return;
        }
        bar->GetGameObject().SetActive(bar->m_unit->IsManaSkillAvailable());
        bar->m_subscription = bar->m_unit->Mana().Subscribe([self](float mana) {
            if (ManaBarView* view = self.Get()) {
                view->OnMana(mana);
            }
        });
    });
}

bool ManaBarView::IsShown() const {
    return GetGameObject().ActiveSelf();
}

float ManaBarView::FillWidth() const {
    return m_fill != nullptr ? m_fill->GetTransform().LocalScale().x : 0.0f;
}

void ManaBarView::OnMana(float mana) {
    if (m_fill == nullptr || m_unit == nullptr) {
        return;
    }
    const float capacity = m_unit->ManaCapacity();
    // Mana 30 of 40 gives 0.75 and 50 of 40 gives 1; a capacity of zero gives an empty bar instead
    // of a division by zero.
    const float width = capacity > 0.0f ? std::clamp(mana / capacity, 0.0f, 1.0f) : 0.0f;
    engine::Transform& transform = m_fill->GetTransform();
    const engine::Vector3 scale = transform.LocalScale();
    transform.SetLocalScale(engine::Vector3(width, scale.y, scale.z));
}

void ManaBarView::OnDestroy() {
    m_subscription.Dispose();
}

} // namespace battle
