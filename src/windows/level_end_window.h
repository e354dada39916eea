#pragma once

#include "engine/object.h"
#include "engine/tween.h"
#include "network/ad_options.h"
#include "static_data/item_count.h"
#include "ui/abstract_window.h"

#include <functional>
#include <memory>
#include <vector>

namespace battle {
class GameStatsBase;
class LevelEndAnswer;
} // namespace battle

namespace core {
class Settings;
}

namespace engine {
class Engine;
}

namespace network {
class IServerDataUpdater;
class QueryManager;
} // namespace network

namespace player {
class UserData;
}

namespace ui_views {
class DropController;
}

namespace windows {

// What the level end reaches: the local player, the settings, the request service and the answer updater for the
// doubled reward, and the drop controller that flies its drop. Each may be null (the doubled reward then logs).
struct LevelEndServices {
    player::UserData* user = nullptr;
    const core::Settings* settings = nullptr;
    network::QueryManager* queries = nullptr;
    network::IServerDataUpdater* updater = nullptr;
    std::function<ui_views::DropController*()> drops;
};

// The result of a battle: the wave reached, the player's share of the damage against a real partner, the reward,
// and its doubling for an advert. It closes on any button, on the doubled reward's answer and on a failed advert.
class LevelEndWindow : public ui::AbstractWindow {
public:
    static constexpr float CONTRIBUTION_TIME = 1.0f;

    // answer: the level-end answer, which the doubled reward applies (once) before it sends its own request.
    static engine::Handle<LevelEndWindow> Of(const battle::GameStatsBase& stats,
                                             const std::vector<static_data::ItemCount>& drop,
                                             std::shared_ptr<battle::LevelEndAnswer> answer,
                                             const LevelEndServices& services);
    void Init(const battle::GameStatsBase& stats, const std::vector<static_data::ItemCount>& drop,
              std::shared_ptr<battle::LevelEndAnswer> answer, const LevelEndServices& services);

    // The doubled reward once the advert has paid: the level-end answer first, then "level_reward_double" with the
    // advert's options; its answer is applied and its drop flown even when the window has gone meanwhile.
    void OnAdvertReward(const network::AdOptions& options);

    const std::vector<static_data::ItemCount>& Drop() const { return m_drop; }

private:
    void ShowContribution(float player_damage, float other_damage, int player_prc);
    void ShowDrop();

    LevelEndServices m_services;
    std::shared_ptr<battle::LevelEndAnswer> m_answer;
    std::vector<static_data::ItemCount> m_drop;
    bool m_doubling = false;
};

void RegisterLevelEndTemplate(engine::Engine& engine);

} // namespace windows
