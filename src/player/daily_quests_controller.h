#pragma once

#include "engine/disposable.h"

#include <cstdint>
#include <memory>

namespace player {

class IDailyQuestsPanel;
class PlayerContext;
class UserDailyQuests;

// Connects the current player's daily quests to the daily panel of the quests window and sends the collect actions.
// The quests window builds it on opening (Initialize) and ends it on closing (Dispose); an answer that arrives after
// that still reaches the player state, but not the panel.
class DailyQuestsController {
public:
    static constexpr const char* TAG = "[DailyQuestsController]";

    DailyQuestsController(UserDailyQuests& model, IDailyQuestsPanel& view, PlayerContext& context);
    ~DailyQuestsController();
    DailyQuestsController(const DailyQuestsController&) = delete;
    DailyQuestsController& operator=(const DailyQuestsController&) = delete;

    void Initialize();
    void Dispose();
    void UpdateView();

    // The panel's buttons.
    void CollectQuest(int32_t daily_id);
    void CollectStep(int32_t step_id);

private:
    UserDailyQuests& m_model;
    IDailyQuestsPanel& m_view;
    PlayerContext& m_context;
    engine::CompositeDisposable m_subscriptions;
    // Between Initialize and Dispose.
    bool m_active = false;
    std::shared_ptr<DailyQuestsController*> m_alive;
};

} // namespace player
