/*
 * Fills and wires the quest rows and the daily step chests, and builds the object trees they are
 * made of. Data comes in through UpdateData, which stores the id and status and redraws the
 * widgets; a tap goes out through OnClick, where the stored status decides which subject, if any,
 * is raised. The builders create the child objects first and hand them over with SetParts at the
 * end. Widgets are kept as handles and checked before each use, so a part whose handle yields null
 * is skipped.
 */
#include "windows/quests_views.h"

#include "core/game_logger.h"
#include "engine/game_object.h"
#include "engine/widgets/button.h"
#include "windows/window_frames.h"

#include <algorithm>
#include <fmt/format.h>

namespace windows {

namespace {

// Does nothing when the handle yields null, which is what lets the overlays marked optional in
// Parts be left out.
void SetShown(const engine::Handle<engine::GameObject>& handle, bool shown) {
    if (engine::GameObject* object = handle.Get()) {
        object->SetActive(shown);
    }
}

// Puts both button components on one object and links them; the engine button is added first
// because SetButton needs its address.
ui::BasicButton& AddButton(engine::GameObject& object) {
    auto& engine_button = object.AddComponent<engine::Button>();
    auto& button = object.AddComponent<ui::BasicButton>();
    button.SetButton(&engine_button);
    return button;
}

} // namespace

void QuestView::SetParts(const Parts& parts) {
    m_quest_button = engine::Handle<ui::BasicButton>(parts.quest_button);
    m_reward_item = engine::Handle<ui_views::ItemCountView>(parts.reward_item);
    m_reward_image = engine::Handle<engine::Image>(parts.reward_image);
    m_background_image = engine::Handle<engine::Image>(parts.background_image);
    m_description_text = engine::Handle<engine::RichText>(parts.description_text);
    m_progress_counter_text = engine::Handle<engine::RichText>(parts.progress_counter_text);
    m_progress_bar_image = engine::Handle<engine::Image>(parts.progress_bar_image);
    m_can_be_collected_overlay = engine::Handle<engine::GameObject>(parts.can_be_collected_overlay);
    m_completed_overlay = engine::Handle<engine::GameObject>(parts.completed_overlay);
    m_colors = parts.colors;
    if (ui::BasicButton* button = m_quest_button.Get()) {
        // The callback keeps a handle instead of this and looks the row up on each click, so a
        // click whose row can no longer be found does nothing.
        engine::Handle<QuestView> self(this);
        button->SetOnClick([self] {
            if (QuestView* view = self.Get()) {
                view->OnClick();
            }
        });
    }
}

// Judges the click by the status of the last UpdateData; a row in progress, completed or with an
// unknown status raises nothing.
void QuestView::OnClick() {
    if (m_status == player::QuestsStatus::CanBeCollected) {
        m_clicked.OnNext(m_id);
    }
}

// Can be called again on the same row: text, reward, counter, bar, overlays and colours are set on
// each call, so nothing of the earlier status stays behind.
void QuestView::UpdateData(int32_t id, const std::string& description, int32_t current_point, int32_t required_point,
                           const std::optional<static_data::ItemCount>& reward, player::QuestsStatus status) {
    m_id = id;
    m_status = status;
    if (engine::RichText* text = m_description_text.Get()) {
        text->SetText(description);
    }
    if (ui_views::ItemCountView* item = m_reward_item.Get()) {
        // A quest without a reward passes null. Both callbacks are empty on purpose of the row's
        // flow: the rest is drawn without waiting for the sprite, and an error changes nothing
        // else here.
        item->SetItemCount(reward ? &*reward : nullptr)
            .Done([](const ui_views::ItemCountView::SpritePtr&) {}, [](const engine::Error&) {});
    }
    const bool completed = status == player::QuestsStatus::Completed;
    if (engine::RichText* counter = m_progress_counter_text.Get()) {
        // With 3 of 10 points the text is 3/10. It is written for a completed quest too, but then
        // the counter's whole object is hidden.
        counter->SetText(fmt::format("{0}/{1}", current_point, required_point));
        counter->GetGameObject().SetActive(!completed);
    }
    if (engine::Image* bar = m_progress_bar_image.Get()) {
        // Zero required points count as no progress, which avoids a division by zero. The casts
        // keep the fraction: 3 of 10 gives 0.3 where integer division would give 0. The clamp
        // turns 12 of 10 into 1 and a negative count into 0.
        const float progress = required_point == 0 ? 0.0f
                                                   : std::clamp(static_cast<float>(current_point) /
                                                                    static_cast<float>(required_point),
                                                                0.0f, 1.0f);
        // Completed wins over the points, so the bar is full even when they fall short or none are
        // required.
        bar->SetFillAmount(completed ? 1.0f : progress);
    }
    // The in-progress colours are the starting value, so InProgress and an unknown status need no
    // assignment in the switch.
    engine::Color back = m_colors.in_progress_back;
    engine::Color reward_color = m_colors.in_progress_reward;
    switch (status) {
    case player::QuestsStatus::CanBeCollected:
        back = m_colors.can_be_collected_back;
        reward_color = m_colors.can_be_collected_reward;
        break;
    case player::QuestsStatus::InProgress:
        break;
    case player::QuestsStatus::Completed:
        back = m_colors.completed_back;
        reward_color = m_colors.completed_reward;
        break;
    default:
        // A status from a newer server: the row stays as in progress rather than ending the game.
        core::GameLogger::error(fmt::format("{}Unknown _status {} of quest {}: shown as in progress", TAG,
                                            static_cast<int>(status), id));
        break;
    }
    // An unknown status matches neither test, so both overlays are hidden, in line with the
    // in-progress colours chosen above.
    SetShown(m_can_be_collected_overlay, status == player::QuestsStatus::CanBeCollected);
    SetShown(m_completed_overlay, completed);
    if (engine::Image* image = m_reward_image.Get()) {
        image->SetColor(reward_color);
    }
    if (engine::Image* image = m_background_image.Get()) {
        image->SetColor(back);
    }
}

// Uses the place of the reward image, or of the row itself when there is no image, so the caller
// gets a position either way.
engine::Vector3 QuestView::GetRewardWorldPosition() const {
    const engine::Image* image = m_reward_image.Get();
    return image != nullptr ? image->GetGameObject().GetTransform().Position()
                            : GetGameObject().GetTransform().Position();
}

void DailyStepView::SetParts(const Parts& parts) {
    m_step_button = engine::Handle<ui::BasicButton>(parts.step_button);
    m_counter_text = engine::Handle<engine::RichText>(parts.counter_text);
    m_closed_icon = engine::Handle<engine::GameObject>(parts.closed_icon);
    m_can_be_collected_icon = engine::Handle<engine::GameObject>(parts.can_be_collected_icon);
    m_collected_icon = engine::Handle<engine::GameObject>(parts.collected_icon);
    m_can_be_collected_overlay = engine::Handle<engine::GameObject>(parts.can_be_collected_overlay);
}

// The chest is wired here and not in SetParts, unlike the quest row, so taps do not reach OnClick
// before this has run.
void DailyStepView::Initialize() {
    if (ui::BasicButton* button = m_step_button.Get()) {
        engine::Handle<DailyStepView> self(this);
        button->SetOnClick([self] {
            if (DailyStepView* view = self.Get()) {
                view->OnClick();
            }
        });
    }
}

// A closed chest sends itself, because the hint needs its rewards; a ready one sends just its id.
// Another status raises nothing.
void DailyStepView::OnClick() {
    if (m_status == player::DailyStatus::Closed) {
        m_hint_clicked.OnNext(this);
    } else if (m_status == player::DailyStatus::CanBeCollected) {
        m_collect_clicked.OnNext(m_id);
    }
}

void DailyStepView::UpdateData(int32_t id, int64_t required_resource_count,
                               const std::vector<static_data::ItemCount>& rewards, player::DailyStatus status) {
    m_id = id;
    // Copied, so the hint can read the rewards later without the caller's vector staying alive.
    m_rewards = rewards;
    m_status = status;
    if (engine::RichText* counter = m_counter_text.Get()) {
        counter->SetText(std::to_string(required_resource_count));
    }
    // Each object is set on each call, so one of the three icons shows at most, and the overlay
    // goes with the ready icon.
    SetShown(m_closed_icon, status == player::DailyStatus::Closed);
    SetShown(m_can_be_collected_icon, status == player::DailyStatus::CanBeCollected);
    SetShown(m_can_be_collected_overlay, status == player::DailyStatus::CanBeCollected);
    SetShown(m_collected_icon, status == player::DailyStatus::Collected);
    if (ui::BasicButton* button = m_step_button.Get()) {
        // One test gives both arguments: collected passes true and false, closed or ready passes
        // false and true. A closed chest is treated like a ready one here because its tap still
        // has to ask for the hint.
        const bool collected = status == player::DailyStatus::Collected;
        button->SetLock(collected, !collected);
    }
}

// Serves both as the builder of the row template and for the pattern row inside each list, so a
// change here reaches both.
void BuildQuestView(engine::GameObject& row) {
    frames::AddRect(row, {900.0f, 180.0f});
    QuestView::Parts parts;
    parts.background_image = &row.AddComponent<engine::Image>();
    // The background covers the whole row; as it is no raycast target, it does not catch touches
    // itself.
    parts.background_image->SetRaycastTarget(false);
    parts.description_text = &frames::Label(row, "Description", {560.0f, 60.0f}, {-120.0f, 40.0f});
    engine::GameObject& bar = frames::Mark(row, "Bar", {560.0f, 30.0f}, {-120.0f, -30.0f});
    parts.progress_bar_image = bar.GetComponent<engine::Image>();
    parts.progress_counter_text = &frames::Label(bar, "Counter", {560.0f, 30.0f});
    engine::GameObject& button = frames::Box(row, "Collect", {240.0f, 160.0f}, {310.0f, 0.0f});
    parts.quest_button = &AddButton(button);
    engine::GameObject& reward = frames::Mark(button, "Reward", {120.0f, 120.0f}, {0.0f, 10.0f});
    parts.reward_image = reward.GetComponent<engine::Image>();
    engine::RichText& count = frames::Label(reward, "Count", {160.0f, 40.0f}, {0.0f, -70.0f});
    parts.reward_item = &reward.AddComponent<ui_views::ItemCountView>();
    // One image has two users: the item view gets it as its picture, while QuestView tints it by
    // status and reports its position.
    parts.reward_item->SetParts(parts.reward_image, &count);
    // The ready overlay has the size of the button and the completed one the size of the row, 900
    // by 180.
    parts.can_be_collected_overlay = &frames::Mark(button, "Ready", {240.0f, 160.0f});
    parts.completed_overlay = &frames::Mark(row, "Done", {900.0f, 180.0f});
    parts.colors.in_progress_back = {0.8f, 0.8f, 0.8f, 1.0f};
    parts.colors.in_progress_reward = {0.6f, 0.6f, 0.6f, 1.0f};
    parts.colors.can_be_collected_back = {1.0f, 0.95f, 0.7f, 1.0f};
    parts.colors.can_be_collected_reward = engine::Color::White();
    parts.colors.completed_back = {0.5f, 0.7f, 0.5f, 1.0f};
    parts.colors.completed_reward = {0.4f, 0.4f, 0.4f, 1.0f};
    row.AddComponent<QuestView>().SetParts(parts);
}

void BuildDailyStepView(engine::GameObject& step) {
    frames::AddRect(step, {160.0f, 160.0f});
    DailyStepView::Parts parts;
    step.AddComponent<engine::Image>();
    // The chest itself is the button, whereas a quest row has its button on a child object.
    parts.step_button = &AddButton(step);
    parts.closed_icon = &frames::Mark(step, "Closed", {120.0f, 120.0f});
    parts.can_be_collected_icon = &frames::Mark(step, "Ready", {120.0f, 120.0f});
    parts.collected_icon = &frames::Mark(step, "Collected", {120.0f, 120.0f});
    parts.can_be_collected_overlay = &frames::Mark(step, "Glow", {160.0f, 160.0f});
    parts.counter_text = &frames::Label(step, "Counter", {120.0f, 40.0f}, {0.0f, -100.0f});
    step.AddComponent<DailyStepView>().SetParts(parts);
}

} // namespace windows
