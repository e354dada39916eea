#pragma once

#include "core/animation_data.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "ui/abstract_window.h"

namespace core {
class AbstractAnimationController;
}

namespace windows {

// The chest that opens when a bank purchase yields a single artifact card: it plays its opening and closes by
// itself; the back key does not close it.
class MiningWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TITLE = "mining";
    static constexpr const char* SOUND = "mc_chest_opening";

    MiningWindow();

    // Null when the window service refused it.
    static engine::Handle<MiningWindow> Of();
    void Init();
    void OnShow() override;

    static void RegisterTemplate(engine::Engine& engine);

private:
    core::AbstractAnimationController* Animation();

    const core::AnimationData IN;
    const core::AnimationData IDLE;
    const core::AnimationData OUT;
};

} // namespace windows
