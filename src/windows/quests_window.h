#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "player/achievements_controller.h"
#include "player/daily_quests_controller.h"
#include "ui/abstract_window.h"
#include "ui/button_text.h"
#include "windows/quests_panels.h"

#include <memory>

namespace windows {

// The daily quests and the achievements, one tab at a time (the dailies first). The window owns the player state's
// controllers of both tabs from its opening to its closing: they fill the panels and send the claims, and nothing of
// theirs reaches the panels after the window has closed.
class QuestsWindow : public ui::AbstractWindow {
public:
    enum class Bookmark { DailyQuests = 0, Achievements = 1 };
    static constexpr const char* TAG = "[QuestsWindow] ";
    static constexpr const char* TITLE = "quests_title";
    static constexpr const char* ROW_TEMPLATE = "Windows/QuestsWindow/QuestView";
    static constexpr const char* STEP_TEMPLATE = "Windows/QuestsWindow/DailyStepView";
    static constexpr const char* REWARD_TEMPLATE = "Windows/QuestsWindow/HintReward";

    struct Parts {
        engine::RichText* title = nullptr;
        ui::ButtonText* daily_quests_button = nullptr;
        ui::ButtonText* achievements_button = nullptr;
        DailyQuestsPanel* daily_quests_panel = nullptr;
        AchievementsPanel* achievements_panel = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // Null when the window service refused it.
    static engine::Handle<QuestsWindow> Of();
    void Init();
    void ShowPanel(Bookmark bookmark);

    DailyQuestsPanel* DailyPanel() const { return m_daily_quests_panel.Get(); }
    AchievementsPanel* AchievementsTab() const { return m_achievements_panel.Get(); }
    ui::ButtonText* DailyButton() const { return m_daily_quests_button.Get(); }
    ui::ButtonText* AchievementsButton() const { return m_achievements_button.Get(); }

    static void RegisterTemplate(engine::Engine& engine);

protected:
    void OnClose() override;
    void OnDestroy() override;

private:
    void DisposeControllers();

    engine::Handle<engine::RichText> m_title;
    engine::Handle<ui::ButtonText> m_daily_quests_button;
    engine::Handle<ui::ButtonText> m_achievements_button;
    engine::Handle<DailyQuestsPanel> m_daily_quests_panel;
    engine::Handle<AchievementsPanel> m_achievements_panel;
    std::unique_ptr<player::DailyQuestsController> m_daily_quests_controller;
    std::unique_ptr<player::AchievementsController> m_achievements_controller;
};

} // namespace windows
