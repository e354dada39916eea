#pragma once

#include "engine/ease.h"
#include "engine/promise.h"
#include "ui/tween_slider.h"

#include <optional>

namespace ui {

// The float progress bar: the shown value glides to each new value over TIME_DISPLAY_UPDATE seconds (InOutCubic, or
// OutCubic when a new target comes early in a glide), each glide with its own promise.
class TweenSliderFloat : public TweenSlider<float> {
public:
    bool TextAsPercent = false;

    void IsMovingUpdate() override;
    void OnAwake() override;
    void UpdateDisplay(float value) override;
    // "##0%" with TextAsPercent (0.5 reads "50%"), else two decimals.
    void UpdateText(float value) override;

    void SetupValues(float min, float max);
    void SetEasing(engine::Ease ease) { m_choosed_easing = ease; }
    // The current glide's promise; a resolved one when there is none.
    engine::Promise<void> TweenPromise() const;

protected:
    void OnDestroy() override;

private:
    std::optional<engine::Promise<void>> m_tween_promise;
    std::optional<engine::Ease> m_choosed_easing;
};

} // namespace ui
