/*
 * Gives the random helpers their shared engine source and sets list elements by index, growing the
 * list when needed.
 */
#include "foundation/utils_collections.h"

#include "engine/engine.h"

namespace foundation::Utils {

engine::Random& SharedRandom() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        throw std::logic_error("no current engine to draw random numbers from");
    }
    return engine->GetRandom();
}

void ReplaceAtSmart(std::vector<float>* target, std::size_t index, float value) {
    if (target == nullptr) {
        return;
    }
    // Index 4 on a list of 2 grows it to 5.
    if (index >= target->size()) {
        target->resize(index + 1, 0.0f);
    }
    (*target)[index] = value;
}

} // namespace foundation::Utils
