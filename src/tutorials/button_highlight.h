#pragma once

#include "engine/object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Canvas;
class GameObject;
class GraphicRaycaster;
} // namespace engine

namespace ui {
class BasicButton;
}

namespace tutorials {

// Lifts a button above a tutorial overlay's shade until it is pressed: a sorting canvas on "Front" at the given
// order and a raycaster, so that it draws over the shade and takes the tap. A canvas or raycaster the button has
// already is used, and kept (with its own sorting put back) when the highlight ends; only what the highlight added
// is destroyed. Copies share one highlight.
class ButtonHighlight {
public:
    static constexpr int BUTTON_CANVAS_ORDER = 10;

    ButtonHighlight() = default;

    // Lifts the button and adds a click listener that ends the highlight (Release), then runs on_press. The
    // button's own click action runs as well.
    static ButtonHighlight Lift(ui::BasicButton& button, std::function<void()> on_press,
                                int sorting_order = BUTTON_CANVAS_ORDER);

    // Removes the listener and what Lift added, when the button still exists; nothing the second time.
    void Release() const;

    bool IsLifted() const;
    engine::Canvas* ButtonCanvas() const;
    engine::GraphicRaycaster* ButtonRaycaster() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace tutorials
