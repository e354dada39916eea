/*
 * Holds the image's fill and sizing logic; the native size goes to the rect as a size delta.
 */
#include "engine/widgets/image.h"

#include "engine/engine.h"
#include "engine/widgets/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN is handled first because std::clamp would let it through.
    m_fill_amount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    auto* rect = GetComponent<RectTransform>();
    if (!m_sprite || !rect) {
        GetEngine().LogWarning("[Image] SetNativeSize on \"" + Name() + "\" needs " +
                               (m_sprite ? "a RectTransform" : "a sprite"));
        return;
    }
    rect->SetSizeDelta(m_sprite->Rect().Size());
}

} // namespace engine
