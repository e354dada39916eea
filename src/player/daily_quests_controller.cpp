/*
 * Feeds daily quest data from the model to the panel and turns the panel's button clicks into
 * server requests. Initialize wires up the events and starts the timer, and Dispose undoes that
 * while the object itself may live on. An answer can arrive after either Dispose or destruction,
 * so the answer handlers do not capture this: CollectQuest goes through the weak form of m_alive,
 * and CollectStep needs only the context.
 */
#include "player/daily_quests_controller.h"

#include "core/game_logger.h"
#include "network/operations/collect_daily_quest_reward_operation.h"
#include "network/operations/collect_step_operation.h"
#include "player/drop_flights.h"
#include "player/game_root.h"
#include "player/player_context.h"
#include "player/quest_panels.h"
#include "player/server_action.h"
#include "player/user_daily_quests.h"
#include "player/user_data.h"
#include "player/user_items.h"

#include <fmt/format.h>

namespace player {

DailyQuestsController::DailyQuestsController(UserDailyQuests& model, IDailyQuestsPanel& view, PlayerContext& context)
    : m_model(model), m_view(view), m_context(context), m_alive(std::make_shared<DailyQuestsController*>(this)) {
    m_view.Construct();
}

DailyQuestsController::~DailyQuestsController() {
    // m_alive is the owning side of the token and pending handlers hold weak copies, so after this
    // reset their lock() yields null and they leave m_view alone.
    m_alive.reset();
    m_subscriptions.Dispose();
}

void DailyQuestsController::Initialize() {
    m_active = true;
    m_view.Initialize();
    // Updates are skipped while the panel is closed. Nothing is lost, because the Opened handler
    // below redraws from the model's current state.
    m_subscriptions.Add(m_model.OnDataUpdated().Subscribe([this](engine::Unit) {
        if (m_view.IsOpen()) {
            UpdateView();
        }
    }));
    m_subscriptions.Add(m_view.Opened().Subscribe([this](engine::Unit) { UpdateView(); }));
    m_subscriptions.Add(m_view.QuestCollectButtonClicked().Subscribe([this](int32_t id) { CollectQuest(id); }));
    m_subscriptions.Add(m_view.StepCollectButtonClicked().Subscribe([this](int32_t id) { CollectStep(id); }));
    const UserData* user = m_context.CurrentUser();
    if (UserItems* items = user != nullptr ? user->Items() : nullptr) {
        // Without a current user, items or a point property there is no live counter; UpdateView
        // then remains the source of the displayed count.
        if (const auto* points = items->ReactiveQuestPoint()) {
            m_subscriptions.Add(points->Subscribe([this](int64_t count) { m_view.SetQuestPointCount(count); }));
        }
    }
    m_subscriptions.Add(
        m_model.RemainingTimeReactive().Subscribe([this](int64_t seconds) { m_view.UpdateTimer(seconds); }));
    // The timer starts after the RemainingTimeReactive subscription, so a value it emits at once
    // already reaches the view.
    m_model.StartTimer();
    UpdateView();
}

void DailyQuestsController::Dispose() {
    // The flag drops first, so an answer handled from here on skips the panel. Subscriptions are
    // cleared before the view is disposed, which keeps model and timer events from reaching a
    // disposed view.
    m_active = false;
    m_model.StopTimer();
    m_subscriptions.Clear();
    m_view.Dispose();
}

void DailyQuestsController::UpdateView() {
    m_view.SetQuestPointCount(m_model.QuestPointCount());
    m_view.SetStepProgress(m_model.StepProgress());
    m_view.PopulateSteps(m_model.Steps());
    m_view.PopulateQuests(m_model.Dailies());
}

void DailyQuestsController::CollectQuest(int32_t daily_id) {
    // The start point is read before the request goes out, because a model update in the meantime
    // repopulates the rows and this one may be gone. Without a row the default vector is passed
    // on; DropItem takes a zero start as the HUD centre.
    const IQuestView* row = m_view.GetQuestView(daily_id);
    const engine::Vector3 from = row != nullptr ? row->GetRewardWorldPosition() : engine::Vector3{};
    // The handler captures the context itself through this local reference, not through this; the
    // context outlives the controller.
    PlayerContext& context = m_context;
    std::weak_ptr<DailyQuestsController*> alive = m_alive;
    RequestAndApply(context, std::make_shared<network::CollectDailyQuestRewardOperation>(daily_id))
        .Done(
            [&context, alive, daily_id, from](const Answer&) {
                core::GameLogger::info(fmt::format("{0}: collected daily quest with id={1}", TAG, daily_id));
                const auto self = alive.lock();
                // The quest is looked up again by id through the current user, since the records
                // behind m_model may have changed while the request was pending.
                const UserData* user = context.CurrentUser();
                const UserDailyQuests* dailies = user != nullptr ? user->DailyQuests() : nullptr;
                const UserDaily* daily = dailies != nullptr ? dailies->GetDaily(daily_id) : nullptr;
                // Two separate cases end here: a null self means the controller was destroyed, a
                // false m_active means it was disposed but still exists. The self test has to come
                // first, as the second one dereferences it.
                if (!self || !(*self)->m_active || daily == nullptr) {
                    return;
                }
                IDailyQuestsPanel& view = (*self)->m_view;
                // The flight needs both a drop service and a reward; the star below is animated
                // even when one of them is absent.
                if (IDropFlights* drops = context.DropFlights(); drops != nullptr && daily->Reward()) {
                    drops->DropItem(*daily->Reward(), from, view.StarPosition(), true, false, false);
                }
                view.AnimateStar();
            },
            [daily_id](const engine::Error& error) {
                core::GameLogger::error(fmt::format("{0}: Failed to collect daily quest reward with id={1}. Error: {2}",
                                                    TAG, daily_id, error.ToString()));
            });
}

void DailyQuestsController::CollectStep(int32_t step_id) {
    PlayerContext& context = m_context;
    RequestAndApply(context, std::make_shared<network::CollectStepOperation>(step_id))
        .Done(
            [&context, step_id](const Answer& answer) {
                core::GameLogger::info(fmt::format("{0}: collected daily step with id={1}", TAG, step_id));
                // Claimed items are shown through the root rather than the panel, so this still
                // works once the quests window has closed. An answer without a drop passes an
                // empty list.
                if (IGameRoot* root = context.Root()) {
                    root->ShowClaimed(answer->GetDrop().value_or(std::vector<static_data::ItemCount>()));
                }
            },
            [step_id](const engine::Error& error) {
                core::GameLogger::error(fmt::format("{0}: Failed to collect step reward with id={1}. Error: {2}", TAG,
                                                    step_id, error.ToString()));
            });
}

} // namespace player
