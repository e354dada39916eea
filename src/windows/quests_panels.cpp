/*
 * Shows quests, daily steps and achievements as rows copied from templates, and passes their
 * clicks upwards. QuestsPanel owns the quest rows together with their click subscriptions; the
 * daily and achievements panels wrap one such panel and forward its clicks by quest id. Nothing is
 * claimed here: a click only leaves through a subject for whoever listens. A hidden pattern object
 * in each list marks the parent for the copies. Initialize connects the forwarding and Dispose
 * cuts it, while filling the lists can be repeated at any time.
 */
#include "windows/quests_panels.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"
#include "foundation/text_formatting.h"
#include "windows/window_frames.h"

namespace windows {

namespace {

constexpr const char* TAG = "[QuestsWindow] ";

// Destroys every child of the parent but the kept ones.
void DestroyChildrenExcept(engine::GameObject& parent, std::initializer_list<const engine::GameObject*> kept) {
    // Runs from the last child to the first, so removing a child cannot shift the ones still to be
    // visited. A null among the kept entries is harmless, as it matches no child.
    for (std::size_t i = parent.ChildCount(); i-- > 0;) {
        engine::GameObject* child = parent.Child(i);
        if (child->IsAlive() && std::find(kept.begin(), kept.end(), child) == kept.end()) {
            parent.GetEngine().Destroy(*child);
        }
    }
}

} // namespace

// Returns early only when both the stored flag and the object's real visibility already match. A
// panel flagged closed whose object is still showing is therefore hidden and reported as closed.
// The object changes state before the event and the hook run, so listeners see the new state.
void BasePanel::SetOpen(bool is_open) {
    if (m_is_open == is_open && GetGameObject().ActiveInHierarchy() == is_open) {
        return;
    }
    m_is_open = is_open;
    GetGameObject().SetActive(is_open);
    if (is_open) {
        m_opened.OnNext();
        OnOpen();
    } else {
        m_closed.OnNext();
        OnClose();
    }
}

void QuestsPanel::SetParts(QuestView* quest_view_prefab, std::string row_template) {
    m_quest_view_prefab = engine::Handle<QuestView>(quest_view_prefab);
    m_row_template = std::move(row_template);
}

void QuestsPanel::ClearContainer() {
    for (auto& [row, click] : m_active_quest_views) {
        // The subscription is dropped even when the row itself is already gone, and before the row
        // is destroyed, so no click can come through during removal.
        click.Dispose();
        if (QuestView* view = row.Get()) {
            GetEngine().Destroy(view->GetGameObject());
        }
    }
    m_active_quest_views.clear();
}

// Old rows go first, so a missing pattern leaves the list empty rather than out of date. The quest
// pointers must not be null. If the template fails partway, the rows made so far stay.
void QuestsPanel::Populate(const std::vector<const player::UserQuest*>& quests) {
    ClearContainer();
    QuestView* prefab = m_quest_view_prefab.Get();
    engine::GameObject* list = prefab != nullptr ? prefab->GetGameObject().Parent() : nullptr;
    if (list == nullptr) {
        core::GameLogger::error(std::string(TAG) + "No quest row pattern: no rows shown");
        return;
    }
    m_active_quest_views.reserve(quests.size());
    for (std::size_t i = 0; i < quests.size(); ++i) {
        const player::UserQuest& quest = *quests[i];
        prefab->GetGameObject().SetActive(true);
        engine::GameObject* object = GetEngine().Instantiate(m_row_template, list);
        // Hidden again before the result is checked, so the early return below cannot leave the
        // pattern showing.
        prefab->GetGameObject().SetActive(false);
        auto* row = object != nullptr ? object->GetComponent<QuestView>() : nullptr;
        if (row == nullptr) {
            core::GameLogger::error(std::string(TAG) + "No quest row template " + m_row_template);
            return;
        }
        engine::Disposable click = row->QuestCollectButtonClicked().Subscribe([this](const int32_t& id) {
            m_clicked.OnNext(id);
        });
        row->UpdateData(quest.Id, quest.Description(), quest.CurrentPoint().Value(), quest.RequiredPoint().Value(),
                        quest.Reward(), quest.Status());
        // Row i takes place i, which keeps the rows in the order of the input whatever else the
        // parent holds.
        object->SetSiblingIndex(static_cast<int>(i));
        object->SetName(std::to_string(quest.Id));
        // The subscription is stored beside its row so that ClearContainer can end both together.
        m_active_quest_views.emplace_back(row, std::move(click));
    }
}

// Rows destroyed elsewhere are skipped; the result is null when no living row shows this quest.
QuestView* QuestsPanel::GetQuestView(int32_t quest_id) const {
    for (const auto& [row, click] : m_active_quest_views) {
        if (QuestView* view = row.Get(); view != nullptr && view->QuestId() == quest_id) {
            return view;
        }
    }
    return nullptr;
}

std::vector<QuestView*> QuestsPanel::Rows() const {
    std::vector<QuestView*> rows;
    for (const auto& [row, click] : m_active_quest_views) {
        if (QuestView* view = row.Get()) {
            rows.push_back(view);
        }
    }
    return rows;
}

void DailyQuestsPanel::SetParts(const Parts& parts) {
    m_star_count_view = engine::Handle<ui_views::ItemCountView>(parts.star_count_view);
    m_step_view_prefab = engine::Handle<DailyStepView>(parts.step_view_prefab);
    m_step_template = parts.step_template;
    m_timer_text = engine::Handle<engine::RichText>(parts.timer_text);
    m_quests_panel = engine::Handle<QuestsPanel>(parts.quests_panel);
    m_progress_bar_image = engine::Handle<engine::Image>(parts.progress_bar_image);
    m_text_hint = engine::Handle<ui::TextHint>(parts.text_hint);
    m_reward_view_prefab = engine::Handle<ui_views::ItemCountView>(parts.reward_view_prefab);
    m_reward_template = parts.reward_template;
}

void DailyQuestsPanel::Construct() {
    if (QuestsPanel* quests = m_quests_panel.Get()) {
        quests->Construct();
    }
}

void DailyQuestsPanel::Initialize() {
    // Dropping the old subscription first keeps a second call from forwarding each click twice.
    m_forward.Dispose();
    if (QuestsPanel* quests = m_quests_panel.Get()) {
        m_forward = quests->QuestCollectButtonClicked().Subscribe([this](const int32_t& id) {
            m_quest_clicked.OnNext(id);
        });
    }
}

// Also cuts the step and hint clicks, which come back only when PopulateSteps runs again; the step
// views themselves stay.
void DailyQuestsPanel::Dispose() {
    m_forward.Dispose();
    m_step_subscriptions.Clear();
}

void DailyQuestsPanel::SetQuestPointCount(int64_t quest_point_count) {
    if (ui_views::ItemCountView* stars = m_star_count_view.Get()) {
        stars->SetCount(quest_point_count);
    }
}

void DailyQuestsPanel::SetStepProgress(float progress) {
    if (engine::Image* bar = m_progress_bar_image.Get()) {
        bar->SetFillAmount(progress);
    }
}

void DailyQuestsPanel::UpdateTimer(int64_t time_remaining) {
    if (engine::RichText* timer = m_timer_text.Get()) {
        timer->SetText(foundation::TextFormatting::GetCharNumericTime(time_remaining, true, -1, true, true));
    }
}

// The pattern is checked before anything is cleared, so without it the old steps and their
// subscriptions remain, unlike in QuestsPanel::Populate.
void DailyQuestsPanel::PopulateSteps(const std::vector<player::UserDailyStep>& steps) {
    DailyStepView* prefab = m_step_view_prefab.Get();
    engine::GameObject* row = prefab != nullptr ? prefab->GetGameObject().Parent() : nullptr;
    if (row == nullptr) {
        core::GameLogger::error(std::string(TAG) + "No step pattern: no steps shown");
        return;
    }
    m_step_subscriptions.Clear();
    const ui_views::ItemCountView* stars = m_star_count_view.Get();
    // The star counter is spared along with the pattern because it may sit in the same parent as
    // the steps.
    DestroyChildrenExcept(*row, {&prefab->GetGameObject(), stars != nullptr ? &stars->GetGameObject() : nullptr});
    for (const player::UserDailyStep& step : steps) {
        prefab->GetGameObject().SetActive(true);
        engine::GameObject* object = GetEngine().Instantiate(m_step_template, row);
        prefab->GetGameObject().SetActive(false);
        auto* view = object != nullptr ? object->GetComponent<DailyStepView>() : nullptr;
        if (view == nullptr) {
            core::GameLogger::error(std::string(TAG) + "No step template " + m_step_template);
            return;
        }
        // A step without a required resource is shown as needing 0.
        view->UpdateData(step.Id, step.RequiredResource ? step.RequiredResource->Count : 0, step.Rewards,
                         step.Status);
        view->Initialize();
        m_step_subscriptions.Add(
            view->CollectButtonClicked().Subscribe([this](const int32_t& id) { m_step_clicked.OnNext(id); }));
        m_step_subscriptions.Add(view->HintButtonClicked().Subscribe([this](DailyStepView* const& clicked) {
            if (clicked != nullptr) {
                ShowHint(*clicked);
            }
        }));
    }
}

// Everything is checked before the old cells are destroyed, so a step without rewards leaves the
// hint as it was. The cells are filled before the hint is aimed at the step and shown.
void DailyQuestsPanel::ShowHint(DailyStepView& view) {
    const std::vector<static_data::ItemCount>& rewards = view.GetRewards();
    ui_views::ItemCountView* prefab = m_reward_view_prefab.Get();
    engine::GameObject* cells = prefab != nullptr ? prefab->GetGameObject().Parent() : nullptr;
    ui::TextHint* hint = m_text_hint.Get();
    if (rewards.empty() || cells == nullptr || hint == nullptr) {
        return;
    }
    DestroyChildrenExcept(*cells, {&prefab->GetGameObject()});
    prefab->GetGameObject().SetActive(true);
    for (const static_data::ItemCount& reward : rewards) {
        engine::GameObject* object = GetEngine().Instantiate(m_reward_template, cells);
        if (auto* cell = object != nullptr ? object->GetComponent<ui_views::ItemCountView>() : nullptr) {
            object->SetActive(true);
            // Both handlers are empty: the cell needs no follow-up here, and a failed sprite load
            // does not stop the other rewards.
            cell->SetItemCount(&reward).Done([](const ui_views::ItemCountView::SpritePtr&) {},
                                             [](const engine::Error&) {});
        }
    }
    prefab->GetGameObject().SetActive(false);
    hint->SetTarget(view.GetGameObject().GetTransform());
    hint->Show();
}

std::vector<ui_views::ItemCountView*> DailyQuestsPanel::HintRewards() const {
    return frames::CopiesBeside(m_reward_view_prefab.Get());
}

std::vector<DailyStepView*> DailyQuestsPanel::Steps() const {
    return frames::CopiesBeside(m_step_view_prefab.Get());
}

// The dailies are only borrowed; ownership stays with the caller's vector.
void DailyQuestsPanel::PopulateQuests(const std::vector<std::unique_ptr<player::UserDaily>>& dailies) {
    if (QuestsPanel* quests = m_quests_panel.Get()) {
        quests->PopulateQuests(dailies);
    }
}

player::IQuestView* DailyQuestsPanel::GetQuestView(int32_t id) {
    QuestsPanel* quests = m_quests_panel.Get();
    return quests != nullptr ? quests->GetQuestView(id) : nullptr;
}

// Without a star counter this gives a default vector, which a caller cannot tell from a real
// position of the same value.
engine::Vector3 DailyQuestsPanel::StarPosition() const {
    const ui_views::ItemCountView* stars = m_star_count_view.Get();
    return stars != nullptr ? stars->GetGameObject().GetTransform().Position() : engine::Vector3{};
}

void DailyQuestsPanel::AnimateStar() {
    ui_views::ItemCountView* stars = m_star_count_view.Get();
    if (stars == nullptr) {
        return;
    }
    engine::Transform& transform = stars->GetGameObject().GetTransform();
    engine::Sequence sequence = GetEngine().Tweens().CreateSequence();
    sequence.SetLink(GetGameObject());
    sequence.Append(engine::DoScale(transform, 1.1f, STAR_STEP));
    // The middle part covers twice the distance, 1.1 to 0.9 against 1.0 to 1.1, so it gets twice
    // the time and the pace stays even. The whole pulse takes four STAR_STEPs and ends at scale
    // 1.0.
    sequence.Append(engine::DoScale(transform, 0.9f, STAR_STEP * 2.0f));
    sequence.Append(engine::DoScale(transform, 1.0f, STAR_STEP));
}

void AchievementsPanel::Construct() {
    if (QuestsPanel* quests = m_quests_panel.Get()) {
        quests->Construct();
    }
}

// Like the daily panel, it replaces the earlier subscription, so calling it again does not double
// the clicks.
void AchievementsPanel::Initialize() {
    m_forward.Dispose();
    if (QuestsPanel* quests = m_quests_panel.Get()) {
        m_forward = quests->QuestCollectButtonClicked().Subscribe([this](const int32_t& id) { m_clicked.OnNext(id); });
    }
}

// Only the forwarding ends here; the achievement rows stay in the inner panel.
void AchievementsPanel::Dispose() {
    m_forward.Dispose();
}

void AchievementsPanel::PopulateAchievements(
    const std::vector<std::unique_ptr<player::UserAchievement>>& achievements) {
    if (QuestsPanel* quests = m_quests_panel.Get()) {
        quests->PopulateQuests(achievements);
    }
}

} // namespace windows
