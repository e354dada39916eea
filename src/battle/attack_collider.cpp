/*
 * Keeps a unit group's range circle and sell controls in step with the group and the playfield's
 * selection. Awake finds both parents and hides the circle; Start subscribes to added units and
 * selection changes, which from then on drive RefreshSellButton and OnSelected. The sell panel
 * follows the circle, while the button depends on the first unit's sell reward.
 */
#include "battle/attack_collider.h"

#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_group_view.h"
#include "battle/unit_selector_base.h"
#include "battle/unit_view.h"
#include "engine/game_object.h"
#include "foundation/game_hooks.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"

#include <string>

namespace battle {

void AttackCollider::Awake() {
    m_playfield = GetComponentInParent<PlayfieldView>(true);
    m_group = GetComponentInParent<UnitGroupView>(true);
    SetIndicatorVisible(false);
}

void AttackCollider::Start() {
    // The IsDisposed test prevents a second subscription. The callback holds a handle instead of
    // this, so it does nothing once the collider is gone.
    if (m_group != nullptr && m_added_subscription.IsDisposed()) {
        engine::Handle<AttackCollider> self(this);
        m_added_subscription = m_group->OnUnitAdded().Subscribe([self](UnitView* const&) {
            if (AttackCollider* collider = self.Get()) {
                collider->RefreshSellButton();
            }
        });
    }
    // The subscription reports only later additions, so units already in the group are picked up
    // here.
    RefreshSellButton();
    UnitSelectorBase* selector =
        m_playfield != nullptr ? m_playfield->GetGameObject().GetComponentInChildren<UnitSelectorBase>(true) : nullptr;
    if (selector != nullptr && m_selection_subscription.IsDisposed()) {
        engine::Handle<AttackCollider> self(this);
        m_selection_subscription = selector->SelectedUnit().Subscribe([self](UnitGroupBase* const& selected) {
            if (AttackCollider* collider = self.Get()) {
                collider->OnSelected(selected);
            }
        });
    }
}

void AttackCollider::OnDestroy() {
    m_added_subscription.Dispose();
    m_selection_subscription.Dispose();
}

void AttackCollider::OnSelected(const UnitGroupBase* selected) {
    SetIndicatorVisible(selected != nullptr && selected == m_group);
}

void AttackCollider::SetRadius(float radius) {
    m_radius = radius;
    GetTransform().SetLocalScale(engine::Vector3(radius, radius, radius));
}

void AttackCollider::SetIndicatorVisible(bool visible) {
    m_indicator_visible = visible;
    // Side and tutorial state are sampled at this call; a later change shows only when visibility
    // is set again.
    const bool own_side = m_group != nullptr && m_group->Side() != nullptr && m_group->Side()->IsCurrentPlayer();
    const bool tutor = m_playfield != nullptr && m_playfield->IsTutor();
    m_sell_panel_visible = visible && own_side && !tutor;
}

void AttackCollider::RefreshSellButton() {
    const UnitView* first = m_group != nullptr ? m_group->UnitAt(0) : nullptr;
    const static_data::UnitType* type =
        first != nullptr && first->StaticUnit() != nullptr ? first->StaticUnit()->GetUnitType() : nullptr;
    // Without a reward only the flag is cleared; the texts and item id keep their previous values.
    if (type == nullptr || !type->SellReward) {
        m_sell_button_visible = false;
        return;
    }
    m_sell_text = foundation::Localize(SELL_TEXT_KEY);
    m_sell_count_text = "+" + std::to_string(type->SellReward->Count);
    m_sell_item_id = type->SellReward->ItemId;
    m_sell_button_visible = true;
}

void AttackCollider::Sell() {
    if (m_group == nullptr) {
        return;
    }
    if (UnitView* first = m_group->UnitAt(0)) {
        m_group->SellUnit(*first);
    }
    // While units remain, the circle stays, so the next press can sell another.
    if (m_group->Empty()) {
        SetIndicatorVisible(false);
    }
}

} // namespace battle
