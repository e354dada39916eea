#pragma once

#include "ui/abstract_window.h"

namespace engine {
class Engine;
}

namespace mobile {

// The window the test advertising partner shows in place of an advert: a plain window that stands for the advert
// until it is closed.
class TestRewardWindow : public ui::AbstractWindow {
public:
    // Its template on the window's path ("Windows/TestRewardWindow"): a rect, a canvas group and a "Content" child.
    static void RegisterTemplate(engine::Engine& engine);
};

} // namespace mobile
