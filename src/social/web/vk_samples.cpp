/*
 * Gives three unrelated components their per-object behaviour. One fills a text label once at
 * start, and the other two adjust their transform each frame. The label and popup components do
 * nothing when the sibling component they need is absent.
 */
#include "social/web/vk_samples.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "social/web/vk_api.h"

#include <algorithm>

namespace social {

void GetEmailIfAvailable::Start() {
    auto* label = GetComponent<engine::RichText>();
    if (label == nullptr) {
        return;
    }
    // Read only once, in Start, so a token that changes later does not update the label.
    const std::optional<std::string>& email = VkApi::CurrentToken().email;
    label->SetText(email.has_value() ? *email : std::string(UNKNOWN));
}

void RotateCube::Update() {
    engine::Transform& transform = GetGameObject().GetTransform();
    // Scaling by frame time keeps the speed independent of frame rate: 90 degrees per second over
    // a 0.02 s frame turns 1.8 degrees.
    const float degrees = static_cast<float>(Degree_per_second) * GetEngine().Time().delta_time;
    transform.SetLocalRotation(engine::Quaternion::Euler({0.0f, degrees, 0.0f}) * transform.LocalRotation());
}

void BasePopupLayout::Update() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const engine::DeviceInfo& device = GetEngine().Device();
    rect->SetSizeDelta({std::min(desiredWithd, static_cast<float>(device.screen_width) + 2.0f * xMargins),
                        std::min(desiredHeight, static_cast<float>(device.screen_height) + 2.0f * yMargins)});
    rect->SetAnchoredPosition({0.0f, yMargins});
}

} // namespace social
