#include "engine/widgets/canvas.h"

#include "engine/engine.h"

#include <cmath>

namespace engine {

void Canvas::SetScaleFactor(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        GetEngine().LogWarning("[Canvas] scale factor " + std::to_string(factor) + " refused on \"" + Name() + "\"");
        return;
    }
    m_scale_factor = factor;
}

} // namespace engine
