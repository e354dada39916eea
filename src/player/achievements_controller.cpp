/*
 * Shows the achievements of the model in the panel and sends a collect request when the panel's
 * button is clicked. Initialize connects model and panel to UpdateView and CollectAchievement;
 * Dispose cuts these links and ends the panel.
 */
#include "player/achievements_controller.h"

#include "core/game_logger.h"
#include "network/operations/collect_achievement_reward_operation.h"
#include "player/drop_flights.h"
#include "player/player_context.h"
#include "player/quest_panels.h"
#include "player/server_action.h"
#include "player/user_achievements.h"

#include <fmt/format.h>

namespace player {

AchievementsController::AchievementsController(UserAchievements& model, IAchievementsPanel& view,
                                               PlayerContext& context)
    : m_model(model), m_view(view), m_context(context) {
    m_view.Construct();
}

AchievementsController::~AchievementsController() {
    m_subscriptions.Dispose();
}

void AchievementsController::Initialize() {
    m_view.Initialize();
    // A closed panel is not refilled on each data change; the Opened subscription below brings it
    // up to date when it is shown.
    m_subscriptions.Add(m_model.OnDataUpdated().Subscribe([this](engine::Unit) {
        if (m_view.IsOpen()) {
            UpdateView();
        }
    }));
    m_subscriptions.Add(m_view.Opened().Subscribe([this](engine::Unit) { UpdateView(); }));
    m_subscriptions.Add(
        m_view.AchievementCollectButtonClicked().Subscribe([this](int32_t id) { CollectAchievement(id); }));
    UpdateView();
}

void AchievementsController::Dispose() {
    m_subscriptions.Clear();
    m_view.Dispose();
}

void AchievementsController::UpdateView() {
    m_view.PopulateAchievements(m_model.Achievements());
}

// Does not refresh the panel itself: that happens when the model reports new data.
void AchievementsController::CollectAchievement(int32_t achievement_id) {
    // The callbacks capture the context and not the controller, so an answer may arrive after the
    // controller has ended. The context must outlive the request.
    PlayerContext& context = m_context;
    RequestAndApply(context, std::make_shared<network::CollectAchievementRewardOperation>(achievement_id))
        .Done(
            [&context, achievement_id](const Answer& answer) {
                core::GameLogger::info(fmt::format("{0}: collected achievement with id={1}", TAG, achievement_id));
                const auto drop = answer->GetDrop();
                // Without a drop in the answer, or without drop flights in the context, the reward
                // is only logged.
                if (IDropFlights* drops = context.DropFlights(); drops != nullptr && drop) {
                    drops->DropItems(*drop, engine::Vector3{}, true, false);
                }
            },
            [achievement_id](const engine::Error& error) {
                core::GameLogger::error(fmt::format("{0}: Failed to collect achievement reward with id={1}. Error: {2}",
                                                    TAG, achievement_id, error.ToString()));
            });
}

} // namespace player
