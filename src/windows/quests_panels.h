#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/object.h"
#include "engine/subject.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "player/quest_panels.h"
#include "ui/text_hint.h"
#include "ui_views/item_count_view.h"
#include "windows/quests_views.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace windows {

// A view that is opened and closed as a whole, raising Opened or Closed when its state changes.
class BasePanel : public engine::Component {
public:
    virtual void SetOpen(bool is_open);
    bool IsPanelOpen() const { return m_is_open; }
    const engine::Subject<engine::Unit>& OpenedEvent() const { return m_opened; }
    const engine::Subject<engine::Unit>& ClosedEvent() const { return m_closed; }

protected:
    virtual void OnOpen() {}
    virtual void OnClose() {}

private:
    bool m_is_open = false;
    engine::Subject<engine::Unit> m_opened;
    engine::Subject<engine::Unit> m_closed;
};

// The rows of a quest list, copied from the pattern row in the list's order and named by their ids.
class QuestsPanel : public BasePanel {
public:
    // quest_view_prefab: the pattern row inside the list; row_template: the template its copies are made from.
    void SetParts(QuestView* quest_view_prefab, std::string row_template);

    void Construct() { ClearContainer(); }
    template <class Quest> void PopulateQuests(const std::vector<std::unique_ptr<Quest>>& quests) {
        std::vector<const player::UserQuest*> rows;
        rows.reserve(quests.size());
        for (const std::unique_ptr<Quest>& quest : quests) {
            rows.push_back(quest.get());
        }
        Populate(rows);
    }
    // The first row with that id; null when none.
    QuestView* GetQuestView(int32_t quest_id) const;
    void ClearContainer();

    const engine::Subject<int32_t>& QuestCollectButtonClicked() const { return m_clicked; }
    std::vector<QuestView*> Rows() const;

private:
    void Populate(const std::vector<const player::UserQuest*>& quests);

    engine::Handle<QuestView> m_quest_view_prefab;
    std::string m_row_template;
    std::vector<std::pair<engine::Handle<QuestView>, engine::Disposable>> m_active_quest_views;
    engine::Subject<int32_t> m_clicked;
};

// The daily tab: the player's stars, the step chests with their bar and hint, the time to the daily reset and the
// daily quests.
class DailyQuestsPanel : public BasePanel, public player::IDailyQuestsPanel {
public:
    static constexpr float STAR_STEP = 0.125f;

    struct Parts {
        ui_views::ItemCountView* star_count_view = nullptr; // shares its parent with the steps
        DailyStepView* step_view_prefab = nullptr;
        std::string step_template;
        engine::RichText* timer_text = nullptr;
        QuestsPanel* quests_panel = nullptr;
        engine::Image* progress_bar_image = nullptr;
        ui::TextHint* text_hint = nullptr;
        ui_views::ItemCountView* reward_view_prefab = nullptr; // inside the hint
        std::string reward_template;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    void Construct() override;
    void Initialize() override;
    void Dispose() override;
    bool IsOpen() const override { return IsPanelOpen(); }
    const engine::Subject<engine::Unit>& Opened() const override { return OpenedEvent(); }
    void SetQuestPointCount(int64_t quest_point_count) override;
    void SetStepProgress(float progress) override;
    void UpdateTimer(int64_t time_remaining) override;
    void PopulateSteps(const std::vector<player::UserDailyStep>& steps) override;
    void PopulateQuests(const std::vector<std::unique_ptr<player::UserDaily>>& dailies) override;
    player::IQuestView* GetQuestView(int32_t id) override;
    engine::Vector3 StarPosition() const override;
    void AnimateStar() override;
    const engine::Subject<int32_t>& QuestCollectButtonClicked() const override { return m_quest_clicked; }
    const engine::Subject<int32_t>& StepCollectButtonClicked() const override { return m_step_clicked; }

    QuestsPanel* Quests() const { return m_quests_panel.Get(); }
    std::vector<DailyStepView*> Steps() const;
    ui_views::ItemCountView* StarCount() const { return m_star_count_view.Get(); }
    engine::RichText* TimerText() const { return m_timer_text.Get(); }
    engine::Image* StepBar() const { return m_progress_bar_image.Get(); }
    ui::TextHint* Hint() const { return m_text_hint.Get(); }
    // The reward cells of the hint that show, in order.
    std::vector<ui_views::ItemCountView*> HintRewards() const;

private:
    void ShowHint(DailyStepView& view);

    engine::Handle<ui_views::ItemCountView> m_star_count_view;
    engine::Handle<DailyStepView> m_step_view_prefab;
    std::string m_step_template;
    engine::Handle<engine::RichText> m_timer_text;
    engine::Handle<QuestsPanel> m_quests_panel;
    engine::Handle<engine::Image> m_progress_bar_image;
    engine::Handle<ui::TextHint> m_text_hint;
    engine::Handle<ui_views::ItemCountView> m_reward_view_prefab;
    std::string m_reward_template;
    engine::Disposable m_forward;
    engine::CompositeDisposable m_step_subscriptions;
    engine::Subject<int32_t> m_quest_clicked;
    engine::Subject<int32_t> m_step_clicked;
};

// The achievements tab.
class AchievementsPanel : public BasePanel, public player::IAchievementsPanel {
public:
    void SetQuestsPanel(QuestsPanel* panel) { m_quests_panel = engine::Handle<QuestsPanel>(panel); }

    void Construct() override;
    void Initialize() override;
    void Dispose() override;
    bool IsOpen() const override { return IsPanelOpen(); }
    const engine::Subject<engine::Unit>& Opened() const override { return OpenedEvent(); }
    void PopulateAchievements(const std::vector<std::unique_ptr<player::UserAchievement>>& achievements) override;
    const engine::Subject<int32_t>& AchievementCollectButtonClicked() const override { return m_clicked; }

    QuestsPanel* Quests() const { return m_quests_panel.Get(); }

private:
    engine::Handle<QuestsPanel> m_quests_panel;
    engine::Disposable m_forward;
    engine::Subject<int32_t> m_clicked;
};

} // namespace windows
