#pragma once

#include "engine/disposable.h"

#include <cstdint>
#include <memory>

namespace player {

class IAchievementsPanel;
class PlayerContext;
class UserAchievements;

// Connects the current player's achievements to the achievements panel of the quests window and sends the collect
// action; built and ended by the quests window like DailyQuestsController.
class AchievementsController {
public:
    static constexpr const char* TAG = "[AchievementsController]";

    AchievementsController(UserAchievements& model, IAchievementsPanel& view, PlayerContext& context);
    ~AchievementsController();
    AchievementsController(const AchievementsController&) = delete;
    AchievementsController& operator=(const AchievementsController&) = delete;

    void Initialize();
    void Dispose();
    void UpdateView();

    void CollectAchievement(int32_t achievement_id);

private:
    UserAchievements& m_model;
    IAchievementsPanel& m_view;
    PlayerContext& m_context;
    engine::CompositeDisposable m_subscriptions;
};

} // namespace player
