/*
 * Declares the two cells that the quests window repeats, a quest row and a daily step chest, with
 * the functions that build their object trees. In both, SetParts binds the widgets, UpdateData
 * stores the id and status and draws them, and a click is answered from that stored status through
 * a subject. The widget accessors return what their handles yield, so callers have to allow for
 * null.
 */
#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/subject.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "player/quest_panels.h"
#include "player/user_quest.h"
#include "static_data/item_count.h"
#include "ui/basic_button.h"
#include "ui_views/item_count_view.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace windows {

// One quest row: its text, reward, progress and the look of its status. A click asks for the reward only while it
// can be collected.
class QuestView : public engine::Component, public player::IQuestView {
public:
    static constexpr const char* TAG = "[QuestView] ";

    // The background and reward-image colours of each status.
    struct Colors {
        // White stands in until SetParts brings other colours; BuildQuestView sets all six.
        engine::Color in_progress_back = engine::Color::White();
        engine::Color in_progress_reward = engine::Color::White();
        engine::Color can_be_collected_back = engine::Color::White();
        engine::Color can_be_collected_reward = engine::Color::White();
        engine::Color completed_back = engine::Color::White();
        engine::Color completed_reward = engine::Color::White();
    };
    // Read only during SetParts, which makes handles of the pointers. The struct owns nothing, so
    // a local one is enough.
    struct Parts {
        ui::BasicButton* quest_button = nullptr;
        ui_views::ItemCountView* reward_item = nullptr;
        // BuildQuestView gives this same image to reward_item, so the picture and the status tint
        // land on one widget.
        engine::Image* reward_image = nullptr;
        engine::Image* background_image = nullptr;
        engine::RichText* description_text = nullptr;
        engine::RichText* progress_counter_text = nullptr;
        engine::Image* progress_bar_image = nullptr;
        Colors colors;
        engine::GameObject* can_be_collected_overlay = nullptr; // optional
        engine::GameObject* completed_overlay = nullptr;        // optional
    };
    // Set on the template; wires the button.
    void SetParts(const Parts& parts);

    // Redraws the whole row. The reward may be empty, and required_point may be zero, which leaves
    // the bar empty unless the quest is completed.
    void UpdateData(int32_t id, const std::string& description, int32_t current_point, int32_t required_point,
                    const std::optional<static_data::ItemCount>& reward, player::QuestsStatus status);
    // Falls back to the position of the row when it has no reward image.
    engine::Vector3 GetRewardWorldPosition() const override;

    // Sends the id given to the last UpdateData.
    const engine::Subject<int32_t>& QuestCollectButtonClicked() const { return m_clicked; }
    int32_t QuestId() const { return m_id; }
    player::QuestsStatus Status() const { return m_status; }
    ui::BasicButton* Button() const { return m_quest_button.Get(); }
    engine::RichText* Counter() const { return m_progress_counter_text.Get(); }
    engine::Image* Bar() const { return m_progress_bar_image.Get(); }
    engine::Image* Background() const { return m_background_image.Get(); }
    engine::Image* RewardImage() const { return m_reward_image.Get(); }
    engine::GameObject* CanBeCollectedOverlay() const { return m_can_be_collected_overlay.Get(); }
    engine::GameObject* CompletedOverlay() const { return m_completed_overlay.Get(); }
    const Colors& StatusColors() const { return m_colors; }

private:
    void OnClick();

    engine::Handle<ui::BasicButton> m_quest_button;
    engine::Handle<ui_views::ItemCountView> m_reward_item;
    engine::Handle<engine::Image> m_reward_image;
    engine::Handle<engine::Image> m_background_image;
    engine::Handle<engine::RichText> m_description_text;
    engine::Handle<engine::RichText> m_progress_counter_text;
    engine::Handle<engine::Image> m_progress_bar_image;
    engine::Handle<engine::GameObject> m_can_be_collected_overlay;
    engine::Handle<engine::GameObject> m_completed_overlay;
    // Kept by value, since each UpdateData picks from them again.
    Colors m_colors;
    int32_t m_id = 0;
    // A status that ignores clicks, so a row that has no data yet cannot ask for a reward with id
    // 0.
    player::QuestsStatus m_status = player::QuestsStatus::InProgress;
    engine::Subject<int32_t> m_clicked;
};

// One step chest of the daily row: the stars it needs and its status. A closed chest asks for its hint, a ready one
// for its rewards; a collected one takes no taps.
class DailyStepView : public engine::Component {
public:
    // UpdateData and Initialize check each handle, so a null part is left undrawn, and a null
    // step_button leaves the chest without taps.
    struct Parts {
        ui::BasicButton* step_button = nullptr;
        engine::RichText* counter_text = nullptr;
        engine::GameObject* closed_icon = nullptr;
        engine::GameObject* can_be_collected_icon = nullptr;
        engine::GameObject* collected_icon = nullptr;
        engine::GameObject* can_be_collected_overlay = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // Wires the step button.
    void Initialize();
    // The count is shown as a plain number and is not compared with the player's stars here: the
    // look and the answer to a tap follow from status alone, so the caller must work that out
    // first.
    void UpdateData(int32_t id, int64_t required_resource_count, const std::vector<static_data::ItemCount>& rewards,
                    player::DailyStatus status);
    // Refers to the chest's own copy, whose contents change with the next UpdateData; copy it to
    // keep it longer.
    const std::vector<static_data::ItemCount>& GetRewards() const { return m_rewards; }

    const engine::Subject<int32_t>& CollectButtonClicked() const { return m_collect_clicked; }
    // Sends the chest itself, so that a listener can read GetRewards from it. The pointer passes
    // no ownership.
    const engine::Subject<DailyStepView*>& HintButtonClicked() const { return m_hint_clicked; }
    int32_t StepId() const { return m_id; }
    player::DailyStatus Status() const { return m_status; }
    ui::BasicButton* Button() const { return m_step_button.Get(); }
    engine::RichText* CounterText() const { return m_counter_text.Get(); }

private:
    void OnClick();

    engine::Handle<ui::BasicButton> m_step_button;
    engine::Handle<engine::RichText> m_counter_text;
    engine::Handle<engine::GameObject> m_closed_icon;
    engine::Handle<engine::GameObject> m_can_be_collected_icon;
    engine::Handle<engine::GameObject> m_collected_icon;
    engine::Handle<engine::GameObject> m_can_be_collected_overlay;
    int32_t m_id = 0;
    // The starting status is one that answers taps: once wired, a chest without data would ask for
    // a hint with an empty reward list.
    player::DailyStatus m_status = player::DailyStatus::Closed;
    std::vector<static_data::ItemCount> m_rewards;
    engine::Subject<int32_t> m_collect_clicked;
    engine::Subject<DailyStepView*> m_hint_clicked;
};

// Both add components and children to an object the caller has made, so each is meant to run once
// per object. Their signature lets them be registered as template builders directly.
void BuildQuestView(engine::GameObject& row);
void BuildDailyStepView(engine::GameObject& step);

} // namespace windows
