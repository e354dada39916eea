#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"

#include <functional>

namespace ui {

// The busy overlay shown while the game waits: a dimming background that fades in and out and a spinning image. A
// tap on it can run an action and dismiss it. A Show while it fades out brings it back.
class Loader : public engine::Component {
public:
    float AlphaBack = 0.4f;
    float FadeTime = 0.5f;
    static constexpr float SPIN_DEGREES_PER_FRAME = -2.0f;

    void SetImages(engine::Image* image, engine::Image* back);
    // Builds a full-screen loader, hidden, under the parent: a canvas of its own at the sort order, a "Back" image and
    // a "Spinner" image.
    static Loader& Create(engine::GameObject& parent, int sort_order);

    // Binds the tap (none: a tap does nothing) and shows the overlay, or brings it back while it fades out.
    void Show(std::function<void()> on_click_action);
    void Hide(bool instantly);
    bool IsShowing() const;
    // The engine button on the loader's object, added when missing.
    engine::Button& Button();

protected:
    void Update() override;

private:
    void FadeBack(float alpha, bool hide_when_done);

    engine::Handle<engine::Image> m_image;
    engine::Handle<engine::Image> m_back;
    engine::Tween m_fade_tween;
    bool m_fading_out = false;
};

} // namespace ui
