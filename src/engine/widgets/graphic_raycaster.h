#pragma once

#include "engine/component.h"

#include <cstdint>

namespace engine {

// Marks a canvas whose elements take taps (UiRaycaster). It sits on the canvas's own object, one per canvas;
// a nested canvas needs its own.
class GraphicRaycaster : public Component {
public:
    ~GraphicRaycaster() override { ++s_version; }
    // Goes up whenever a raycaster comes, goes, is enabled or disabled.
    static uint64_t Version() { return s_version; }

protected:
    void OnEnable() override { ++s_version; }
    void OnDisable() override { ++s_version; }

private:
    static inline uint64_t s_version = 1;
};

} // namespace engine
