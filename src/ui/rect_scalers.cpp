/*
 * Sizes and places elements relative to another rectangle, repeated from Update so that they
 * follow its changes. The scalers pass both sizes to MathUtils and apply the x factor to both
 * axes. Each component finds its own rect in Awake and leaves the element alone while a rect it
 * needs is missing, so the target may be set later.
 */
#include "ui/rect_scalers.h"

#include "engine/game_object.h"
#include "foundation/math_utils.h"

namespace ui {

namespace {

void ApplyScale(engine::RectTransform& self, float factor) {
    self.GetTransform().SetLocalScale({factor, factor, 1.0f});
}

} // namespace

void RectScalerToFill::ScaleToFill() {
    engine::RectTransform* target = m_target.Get();
    engine::RectTransform* self = m_self.Get();
    if (target == nullptr || self == nullptr) {
        return;
    }
    ApplyScale(*self, foundation::MathUtils::GetScalesToFill(self->Size(), target->Size(), true).x);
}

void RectScalerToFit::ScaleToFit() {
    engine::RectTransform* target = m_target.Get();
    engine::RectTransform* self = m_self.Get();
    if (target == nullptr || self == nullptr) {
        return;
    }
    ApplyScale(*self, foundation::MathUtils::GetScalesToFit(self->Size(), target->Size(), true).x);
}

void RectScalerToFillWithMinZone::SetRects(engine::RectTransform* self_max, engine::RectTransform* target) {
    m_self_max = self_max;
    m_target = target;
}

void RectScalerToFillWithMinZone::ScaleToFill() {
    engine::RectTransform* self = m_self.Get();
    engine::RectTransform* self_max = m_self_max.Get();
    engine::RectTransform* target = m_target.Get();
    if (self == nullptr || self_max == nullptr || target == nullptr) {
        return;
    }
    ApplyScale(*self,
               foundation::MathUtils::GetScalesToFillWithMinZone(self->Size(), self_max->Size(), target->Size()).x);
}

void TextSmartAnchors::SetScales() {
    engine::RectTransform* parent = m_parent.Get();
    engine::RectTransform* self = m_self.Get();
    if (parent == nullptr || self == nullptr) {
        return;
    }
    // This runs every frame, so the element is moved only when its parent really differs.
    if (GetGameObject().Parent() != &parent->GetGameObject()) {
        self->SetParent(&parent->GetGameObject(), true);
    }
    // Moving with the world position kept can alter the local values, so scale, position and size
    // are reset after it.
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    self->SetAnchorMin(anchorMin);
    self->SetAnchorMax(anchorMax);
    self->SetAnchoredPosition({0.0f, 0.0f});
    self->SetSizeDelta({0.0f, 0.0f});
    if (!anchorToSquare) {
        return;
    }
    // Half the difference of the sides moves the parent's centre to the centre of its left or
    // bottom square. A 300 by 100 parent gives d = 100 and a shift of -100 in x, taking 150 to 50;
    // a 100 by 300 one shifts y by -100.
    const float d = (parent->Width() - parent->Height()) / 2.0f;
    const engine::Vector2 offset = d > 0.0f ? engine::Vector2{-d, 0.0f} : engine::Vector2{0.0f, d};
    // The same shift on both offsets moves the element without resizing it.
    self->SetOffsetMin(offset);
    self->SetOffsetMax(offset);
}

namespace RectTransformUtils {

// Sets no anchored position; a caller that needs an exact place sets it afterwards.
engine::RectTransform& SetupAnchors(engine::RectTransform& target, engine::RectTransform& parent,
                                    engine::Vector2 anchor_min, engine::Vector2 anchor_max,
                                    engine::Vector2 size_delta) {
    target.SetParent(&parent.GetGameObject(), true);
    target.SetAnchorMin(anchor_min);
    target.SetAnchorMax(anchor_max);
    target.SetSizeDelta(size_delta);
    return target;
}

} // namespace RectTransformUtils

} // namespace ui
