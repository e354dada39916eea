/*
 * Fits the playfield to the main camera's view by setting a uniform local scale, once at Start and
 * again on each signal passed to Watch.
 */
#include "battle/playfield_resize_component.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/widgets/camera.h"
#include "foundation/game_hooks.h"

#include <algorithm>

namespace battle {

void PlayfieldResizeComponent::Watch(const engine::Subject<engine::Unit>* screen_resized) {
    // Dropping the old subscription first keeps a repeated Watch from fitting twice per signal.
    m_subscription.Dispose();
    if (screen_resized == nullptr) {
        return;
    }
    engine::Handle<PlayfieldResizeComponent> self(this);
    m_subscription = screen_resized->Subscribe([self](const engine::Unit&) {
        if (PlayfieldResizeComponent* component = self.Get()) {
            component->OnScreenResize();
        }
    });
}

void PlayfieldResizeComponent::Start() {
    OnScreenResize();
}

void PlayfieldResizeComponent::OnDestroy() {
    m_subscription.Dispose();
}

void PlayfieldResizeComponent::OnScreenResize() {
    const auto& main_camera = foundation::Hooks().main_camera;
    engine::Camera* camera = main_camera ? main_camera() : nullptr;
    // With no camera the previous scale and bounds stay in place.
    if (camera == nullptr) {
        return;
    }
    // Distance from the camera to the plane z = 0: a camera at z = -10 gives 10.
    const float depth = -camera->GetTransform().Position().z;
    m_lower_left = camera->ViewportToWorldPoint(engine::Vector3(0.0f, 0.0f, depth));
    m_upper_right = camera->ViewportToWorldPoint(engine::Vector3(1.0f, 1.0f, depth));
    m_usable_height = m_upper_right.y - m_lower_left.y - BORDER_WIDTH;
    m_usable_width = m_upper_right.x - m_lower_left.x - BORDER_WIDTH;
    // The tighter direction wins: usable 8.8 by 20.5 gives min(8.8 / 11, 20.5 / 20.5) = 0.8.
    const float scale = std::min(m_usable_width / WIDTH,
                                 m_usable_height / (HEIGHT + HUD_TOP_HEIGHT + BOTTOM_BAR_HEIGHT + GetBannerHeight()));
    GetTransform().SetLocalScale(engine::Vector3(scale, scale, scale));
}

} // namespace battle
