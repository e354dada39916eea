#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/math_types.h"
#include "engine/subject.h"

namespace battle {

// Scales the playfield to the screen so that the whole design field fits beside the battle screen's bars: at its
// start and at each screen-size change the game reports, while the main camera exists.
class PlayfieldResizeComponent : public engine::Component {
public:
    // The design size of the field in world units at scale 1.
    static constexpr float WIDTH = 11.0f;
    static constexpr float HEIGHT = 15.0f;
    // The margin taken off the visible width and height.
    static constexpr float BORDER_WIDTH = 0.1f;
    // The height kept for the battle screen's top bar.
    static constexpr float HUD_TOP_HEIGHT = 3.0f;
    static constexpr float BOTTOM_BAR_HEIGHT = 2.5f;

    // Fits again on each signal (the game's screen-size change); null watches nothing.
    void Watch(const engine::Subject<engine::Unit>* screen_resized);
    // Fits the playfield to the screen.
    virtual void OnScreenResize();
    float GetBannerHeight() const { return 0.0f; }

    engine::Vector3 LowerLeft() const { return m_lower_left; }
    engine::Vector3 UpperRight() const { return m_upper_right; }
    float UsableWidth() const { return m_usable_width; }
    float UsableHeight() const { return m_usable_height; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Disposable m_subscription;
    engine::Vector3 m_lower_left;
    engine::Vector3 m_upper_right;
    float m_usable_width = 0.0f;
    float m_usable_height = 0.0f;
};

} // namespace battle
