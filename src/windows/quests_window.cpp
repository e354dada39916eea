/*
 * Builds the quests popup with its two tabs and runs it from opening to closing. RegisterTemplate
 * registers the templates of the window and of the cells its lists copy. Of passes Init as a
 * callback, which wires the tab buttons, makes one controller per tab from the current player's
 * data and opens the daily tab. ShowPanel keeps the panels and the tab buttons in step. Closing
 * and destroying both end in DisposeControllers, which can therefore run more than once.
 */
#include "windows/quests_window.h"

#include "core/game_logger.h"
#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/game_hooks.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "ui/basic_button.h"
#include "ui_views/views_hooks.h"
#include "windows/drop_copies.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

namespace windows {

namespace {

// A tab's area under the content, named so.
engine::GameObject& Area(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                         engine::Vector2 position) {
    engine::GameObject& area = parent.GetEngine().CreateObject(name, &parent);
    frames::AddRect(area, size, position);
    return area;
}

// A quest list with its pattern row under the parent.
QuestsPanel& BuildQuestList(engine::GameObject& parent, engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject& list = Area(parent, "Quests", size, position);
    auto& column = list.AddComponent<engine::VerticalLayoutGroup>();
    // Rows are 180 high, so with this spacing they start 190 apart, and four of them take 4 * 180
    // + 3 * 10 = 750.
    column.SetSpacing(10.0f);
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    engine::GameObject& pattern = list.GetEngine().CreateObject("QuestView", &list);
    BuildQuestView(pattern);
    // The pattern is only a source for copies; left active, it would show as an empty row of the
    // list.
    pattern.SetActive(false);
    auto& panel = list.AddComponent<QuestsPanel>();
    // The panel gets the pattern and a template name together. Both come from BuildQuestView, and
    // the name has to be the one that RegisterTemplate registers.
    panel.SetParts(pattern.GetComponent<QuestView>(), QuestsWindow::ROW_TEMPLATE);
    return panel;
}

void BuildDailyPanel(engine::GameObject& content) {
    engine::GameObject& area = Area(content, "Daily", {1000.0f, 1400.0f}, {0.0f, -120.0f});
    DailyQuestsPanel::Parts parts;
    parts.timer_text = &frames::Label(area, "Timer", {600.0f, 60.0f}, {0.0f, 640.0f});
    // The star counter and the chests are children of this one object, so the layout group sets
    // them in a single line.
    engine::GameObject& steps = Area(area, "Steps", {960.0f, 220.0f}, {0.0f, 480.0f});
    auto& row = steps.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(20.0f);
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    engine::GameObject& star = frames::Mark(steps, "Stars", {140.0f, 140.0f});
    engine::RichText& star_count = frames::Label(star, "Count", {140.0f, 50.0f}, {0.0f, -90.0f});
    parts.star_count_view = &star.AddComponent<ui_views::ItemCountView>();
    parts.star_count_view->SetParts(star.GetComponent<engine::Image>(), &star_count);
    engine::GameObject& step_pattern = area.GetEngine().CreateObject("DailyStepView", &steps);
    BuildDailyStepView(step_pattern);
    // Hidden like the quest pattern, so that the layout shows just the copies.
    step_pattern.SetActive(false);
    parts.step_view_prefab = step_pattern.GetComponent<DailyStepView>();
    parts.step_template = QuestsWindow::STEP_TEMPLATE;
    engine::GameObject& bar = frames::Mark(area, "StepBar", {900.0f, 20.0f}, {0.0f, 360.0f});
    parts.progress_bar_image = bar.GetComponent<engine::Image>();
    parts.quests_panel = &BuildQuestList(area, {960.0f, 900.0f}, {0.0f, -120.0f});

    engine::GameObject& hint_object = frames::Mark(area, "Hint", {400.0f, 220.0f}, {0.0f, 300.0f});
    engine::GameObject& cells = Area(hint_object, "Rewards", {380.0f, 200.0f}, {});
    cells.AddComponent<engine::HorizontalLayoutGroup>().SetSpacing(10.0f);
    engine::GameObject& cell = area.GetEngine().CreateObject("HintReward", &cells);
    // The item view fetched below is expected on the cell after this call, so the order matters.
    BuildDropItem(cell);
    cell.SetActive(false);
    parts.reward_view_prefab = cell.GetComponent<ui_views::ItemCountView>();
    parts.reward_template = QuestsWindow::REWARD_TEMPLATE;
    parts.text_hint = &hint_object.AddComponent<ui::TextHint>();
    // The hint starts hidden, and its pattern cell is inactive on its own account, so showing the
    // hint does not show the pattern.
    hint_object.SetActive(false);
    // Comes last because SetParts reads the struct once; a part filled in later would not reach
    // the panel.
    area.AddComponent<DailyQuestsPanel>().SetParts(parts);
}

void BuildAchievementsPanel(engine::GameObject& content) {
    engine::GameObject& area = Area(content, "Achievements", {1000.0f, 1400.0f}, {0.0f, -120.0f});
    // With no timer, chests or bar above it, the list takes 1300 of the area's 1400 height,
    // against 900 in the daily tab.
    QuestsPanel& list = BuildQuestList(area, {960.0f, 1300.0f}, {0.0f, 0.0f});
    area.AddComponent<AchievementsPanel>().SetQuestsPanel(&list);
}

} // namespace

void QuestsWindow::SetParts(const Parts& parts) {
    m_title = engine::Handle<engine::RichText>(parts.title);
    m_daily_quests_button = engine::Handle<ui::ButtonText>(parts.daily_quests_button);
    m_achievements_button = engine::Handle<ui::ButtonText>(parts.achievements_button);
    m_daily_quests_panel = engine::Handle<DailyQuestsPanel>(parts.daily_quests_panel);
    m_achievements_panel = engine::Handle<AchievementsPanel>(parts.achievements_panel);
}

engine::Handle<QuestsWindow> QuestsWindow::Of() {
    // Init is handed over as a callback, so callers of Of get a handle and do not call Init
    // themselves.
    return windows::Of<QuestsWindow>(false, true, [](QuestsWindow& window) { window.Init(); });
}

void QuestsWindow::Init() {
    if (engine::RichText* title = m_title.Get()) {
        title->SetText(foundation::Localize(TITLE));
    }
    engine::Handle<QuestsWindow> self(this);
    // Both tabs share one handler that differs only in its bookmark. A missing button is skipped,
    // and the other is still wired.
    for (auto [button, bookmark] : {std::pair{m_daily_quests_button.Get(), Bookmark::DailyQuests},
                                    std::pair{m_achievements_button.Get(), Bookmark::Achievements}}) {
        if (button != nullptr) {
            // The bookmark is copied into the callback because the loop variable is gone by the
            // time of a click; the window is held by a handle for the same reason.
            button->SetOnClick([self, mark = bookmark] {
                if (QuestsWindow* window = self.Get()) {
                    window->ShowPanel(mark);
                }
            });
        }
    }
    player::PlayerContext* context = ui_views::Hooks().player;
    player::UserData* user = context != nullptr ? context->CurrentUser() : nullptr;
    DailyQuestsPanel* daily = m_daily_quests_panel.Get();
    AchievementsPanel* achievements = m_achievements_panel.Get();
    // The user is tested first, as the later tests call methods on it. On failure the title and
    // tab buttons are already set, but no controller exists and no panel is opened;
    // DisposeControllers allows for that by testing both controllers.
    if (user == nullptr || user->DailyQuests() == nullptr || user->Achievements() == nullptr || daily == nullptr ||
        achievements == nullptr) {
        core::GameLogger::error(std::string(TAG) + "No quests of the current player, or no panels: nothing shown");
        return;
    }
    // The controllers take references, so the null checks above have to come before these lines.
    m_daily_quests_controller = std::make_unique<player::DailyQuestsController>(*user->DailyQuests(), *daily, *context);
    m_achievements_controller =
        std::make_unique<player::AchievementsController>(*user->Achievements(), *achievements, *context);
    m_daily_quests_controller->Initialize();
    m_achievements_controller->Initialize();
    // Runs after both Initialize calls, so that anything the controllers subscribe to there is in
    // place before the daily panel opens.
    ShowPanel(Bookmark::DailyQuests);
}

// For Achievements, the daily panel is closed and the achievements panel opened; the daily button
// gets true and true, the achievements button false and true. The first argument is thus true for
// the tab not shown. Each part is checked by itself, so a missing one does not stop the others.
void QuestsWindow::ShowPanel(Bookmark bookmark) {
    if (DailyQuestsPanel* daily = m_daily_quests_panel.Get()) {
        daily->SetOpen(bookmark == Bookmark::DailyQuests);
    }
    if (AchievementsPanel* achievements = m_achievements_panel.Get()) {
        achievements->SetOpen(bookmark == Bookmark::Achievements);
    }
    if (ui::ButtonText* button = m_daily_quests_button.Get()) {
        button->SetLock(bookmark != Bookmark::DailyQuests, true);
    }
    if (ui::ButtonText* button = m_achievements_button.Get()) {
        button->SetLock(bookmark != Bookmark::Achievements, true);
    }
}

// Can be repeated, as when OnDestroy follows OnClose: reset leaves the pointers null, so each
// controller is disposed once, and clearing a click handler again changes nothing.
void QuestsWindow::DisposeControllers() {
    if (m_daily_quests_controller) {
        m_daily_quests_controller->Dispose();
        m_daily_quests_controller.reset();
    }
    if (ui::ButtonText* button = m_daily_quests_button.Get()) {
        // Drops the callback, so a tap on the tab no longer switches panels once the controllers
        // are gone.
        button->SetOnClick(nullptr);
    }
    if (m_achievements_controller) {
        m_achievements_controller->Dispose();
        m_achievements_controller.reset();
    }
    if (ui::ButtonText* button = m_achievements_button.Get()) {
        button->SetOnClick(nullptr);
    }
}

void QuestsWindow::OnClose() {
    ui::AbstractWindow::OnClose();
    DisposeControllers();
}

void QuestsWindow::OnDestroy() {
    // Covers a window destroyed without being closed. The controllers go before the base class
    // does its own teardown, the reverse of the order in OnClose.
    DisposeControllers();
    ui::AbstractWindow::OnDestroy();
}

void QuestsWindow::RegisterTemplate(engine::Engine& engine) {
    // The check lets this method be called again without registering the same name twice. The
    // panels ask for their copies by these names, so they have to be registered before the lists
    // are filled.
    if (!engine.HasTemplate(ROW_TEMPLATE)) {
        engine.RegisterTemplate(ROW_TEMPLATE, BuildQuestView);
    }
    if (!engine.HasTemplate(STEP_TEMPLATE)) {
        engine.RegisterTemplate(STEP_TEMPLATE, BuildDailyStepView);
    }
    RegisterDropItemTemplate(engine, REWARD_TEMPLATE);
    frames::RegisterWindowTemplate<QuestsWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {1000.0f, 1700.0f}).content;
        Parts parts;
        parts.title = &frames::Label(content, "Title", {900.0f, 100.0f}, {0.0f, 780.0f});
        parts.daily_quests_button = &frames::TextButton(content, "DailyTab", {-220.0f, 660.0f});
        parts.achievements_button = &frames::TextButton(content, "AchievementsTab", {220.0f, 660.0f});
        BuildDailyPanel(content);
        BuildAchievementsPanel(content);
        // Finds the areas by the names their builders gave them and uses the result directly, so
        // both builders must have run, and renaming an area means changing it here as well.
        parts.daily_quests_panel = content.Find("Daily")->GetComponent<DailyQuestsPanel>();
        parts.achievements_panel = content.Find("Achievements")->GetComponent<AchievementsPanel>();
        frames::CloseButton(content, {420.0f, 780.0f});
        // The window component is added once the tree is complete, since SetParts takes the title,
        // tabs and panels in one go.
        root.AddComponent<QuestsWindow>().SetParts(parts);
    });
}

} // namespace windows
