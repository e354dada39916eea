#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "static_data/item_count.h"
#include "ui/abstract_window.h"

#include <cstdint>
#include <vector>

namespace windows {

// The player reached a new level: the level, its rewards, and a claim button that closes the window. It opens with
// the level-up sound in place of the window sound.
class LevelUpWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TITLE = "level_up_title";
    static constexpr const char* CLAIM = "claim_btn";
    static constexpr const char* SOUND = "vbj_lvl_up";

    // Null when the window service refused it.
    static engine::Handle<LevelUpWindow> Of(const std::vector<static_data::ItemCount>& drop, int32_t level_id);
    void Init(const std::vector<static_data::ItemCount>& drop, int32_t level_id);

    static void RegisterTemplate(engine::Engine& engine);

protected:
    void OnShowPlaySound() override;
};

} // namespace windows
