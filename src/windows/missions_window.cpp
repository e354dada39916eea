/*
 * Lists the missions of the running battle as rows and filters them by two bookmark buttons. The
 * window's Init takes the missions from the player object's MissionsController, instantiates a row
 * for each and ends by applying the current bookmark. A row subscribes to its mission for the
 * completion mark and, outside unit collection, for the progress text, so these follow changes.
 * Templates must be registered before the window opens, because rows and unit cards are
 * instantiated from them by path. Rows keep plain pointers to missions that the controller owns,
 * so a mission must outlive the use of its row.
 */
#include "windows/missions_window.h"

#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "core/game_logger.h"
#include "engine/dispose_on_destroy.h"
#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "match/missions_controller.h"
#include "match/player_mission.h"
#include "match/player_mission_units_collect.h"
#include "static_data/mission.h"
#include "ui/button_text.h"
#include "ui_views/icon_placer.h"
#include "ui_views/item_count_view.h"
#include "ui_views/unit_card_view.h"
#include "windows/choice_window_parts.h"
#include "windows/drop_copies.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <fmt/format.h>

namespace windows {

namespace {

constexpr const char* TAG = "[MissionsWindow] ";
constexpr const char* TITLE = "missions";
constexpr const char* ALL = "missions_all";
constexpr const char* COMPLETED = "missions_completed";
// The list's own first row, built with the window; Init uses it to find the list and leaves it
// hidden.
constexpr const char* ITEM_PATTERN = "Content/List/Item";
constexpr engine::Vector2 ITEM_SIZE{940.0f, 190.0f};
constexpr engine::Vector2 UNIT_CARD_SIZE{100.0f, 150.0f};

void BuildUnitCard(engine::GameObject& card) {
    card.AddComponent<ui_views::UnitCardMiniView>().SetParts(frames::BuildMiniCard(card, UNIT_CARD_SIZE));
}

// Builds one row and hands its parts to MissionItemView. The registered row template and the
// pattern inside the window both come from here, so a changed child name or size reaches both.
void BuildItem(engine::GameObject& item) {
    frames::AddRect(item, ITEM_SIZE);
    item.AddComponent<engine::Image>().SetRaycastTarget(false);
    MissionItemView::Parts parts;
    engine::GameObject& icon = frames::Box(item, "Icon", {120.0f, 120.0f}, {-380.0f, 0.0f});
    parts.icon = icon.GetComponent<engine::Image>();
    parts.icon->SetRaycastTarget(false);
    parts.title = &frames::Label(item, "Title", {500.0f, 60.0f}, {-50.0f, 55.0f});
    parts.counter = &frames::Label(item, "Counter", {300.0f, 60.0f}, {-150.0f, -30.0f});
    engine::GameObject& units = item.GetEngine().CreateObject("Units", &item);
    // Five cards of 100 with four gaps of 8 take 532 of the 560 width; a sixth would need 640.
    frames::AddRect(units, {560.0f, 150.0f}, {-60.0f, -20.0f});
    auto& row = units.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(8.0f);
    row.SetChildAlignment(engine::TextAnchor::MiddleLeft);
    // This first card stays a hidden pattern: Init takes it as child 0 and UnitMarks starts
    // reading at index 1. Anything put before it in the row would upset both.
    BuildUnitCard(item.GetEngine().CreateObject("UnitCard", &units));
    parts.unit_cards = &units;
    engine::GameObject& checker = frames::Box(item, "Checker", {80.0f, 80.0f}, {260.0f, 40.0f});
    checker.GetComponent<engine::Image>()->SetRaycastTarget(false);
    checker.SetActive(false);
    parts.checker = &checker;
    engine::GameObject& reward = item.GetEngine().CreateObject("Reward", &item);
    // BuildDropItem has to run first, since the rect and image read below are dereferenced without
    // a null test.
    BuildDropItem(reward);
    reward.GetComponent<engine::RectTransform>()->SetAnchoredPosition({380.0f, 20.0f});
    reward.GetComponent<engine::Image>()->SetRaycastTarget(false);
    parts.reward = reward.GetComponent<ui_views::ItemCountView>();
    item.AddComponent<MissionItemView>().SetParts(parts);
}

} // namespace

void MissionItemView::SetParts(const Parts& parts) {
    m_unit_cards = engine::Handle<engine::GameObject>(parts.unit_cards);
    m_icon = engine::Handle<engine::Image>(parts.icon);
    m_title = engine::Handle<engine::RichText>(parts.title);
    m_counter = engine::Handle<engine::RichText>(parts.counter);
    m_checker = engine::Handle<engine::GameObject>(parts.checker);
    m_reward = engine::Handle<ui_views::ItemCountView>(parts.reward);
}

void MissionItemView::Init(const match::PlayerMission& mission) {
    m_mission = &mission;
    const static_data::Mission& data = mission.Data();
    if (engine::RichText* title = m_title.Get()) {
        title->SetText(data.Title());
    }
    if (ui_views::ItemCountView* reward = m_reward.Get()) {
        if (data.Reward) {
            // Both outcome handlers are empty: the row does nothing more when the reward is drawn
            // and passes over a failure in silence.
            reward->SetItemCount(&*data.Reward).Done([](const ui_views::ItemCountView::SpritePtr&) {},
                                                     [](const engine::Error&) {});
        } else {
            reward->GetGameObject().SetActive(false);
        }
    }
    engine::Handle<engine::GameObject> checker = m_checker;
    // AddTo ties the subscription to this component, so it ends with the row, and the handle
    // covers a mark destroyed before that.
    engine::AddTo(mission.Completed().Subscribe([checker](const bool& completed) {
        if (engine::GameObject* mark = checker.Get()) {
            mark->SetActive(completed);
        }
    }),
                  *this);
    engine::GameObject* units = m_unit_cards.Get();
    engine::GameObject* icon = m_icon.Get() != nullptr ? &m_icon->GetGameObject() : nullptr;
    engine::GameObject* counter = m_counter.Get() != nullptr ? &m_counter->GetGameObject() : nullptr;
    // The mission's dynamic type picks the layout: a unit collection gets the card row and returns
    // early, with counter and icon hidden and the progress not subscribed; any other mission falls
    // through to the text and picture.
    if (const auto* collect = dynamic_cast<const match::PlayerMissionUnitsCollect*>(&mission)) {
        for (engine::GameObject* hidden : {counter, icon}) {
            if (hidden != nullptr) {
                hidden->SetActive(false);
            }
        }
        if (units == nullptr) {
            return;
        }
        units->SetActive(true);
        engine::GameObject* pattern = units->ChildCount() > 0 ? units->Child(0) : nullptr;
        if (pattern != nullptr) {
            pattern->SetActive(true);
        }
        // The marks are taken now; the cards do not follow later collection.
        for (const auto& [unit, collected] : collect->NeedUnits()) {
            // Three needed units give a row of four children, the pattern at 0 and the cards at 1
            // to 3. A card that cannot be made is skipped, so there can be fewer marks than units.
            engine::GameObject* object = GetEngine().Instantiate(UNIT_CARD_TEMPLATE, units);
            if (auto* card = object != nullptr ? object->GetComponent<ui_views::UnitCardMiniView>() : nullptr) {
                card->Init(unit, ui_views::UnitCardMiniView::OnSelect{});
                card->SetChecked(collected);
            }
        }
        if (pattern != nullptr) {
            pattern->SetActive(false);
        }
        return;
    }
    for (engine::GameObject* shown : {counter, icon}) {
        if (shown != nullptr) {
            shown->SetActive(true);
        }
    }
    if (units != nullptr) {
        units->SetActive(false);
    }
    engine::Handle<engine::RichText> text = m_counter;
    // The maximum is read once and copied into the callback; a progress of 3 with a maximum of 5
    // reads 3/5.
    const std::int32_t max = mission.Max();
    engine::AddTo(mission.Progress().Subscribe([text, max](const std::int32_t& progress) {
        if (engine::RichText* label = text.Get()) {
            label->SetText(fmt::format("{0}/{1}", progress, max));
        }
    }),
                  *this);
    if (engine::Image* image = m_icon.Get()) {
        // A key the picture gate refuses, or one with no picture, hides the icon.
        ui_views::IconPlacer::LoadFromAssets(image, data.IconPath, true, true, false)
            .Done([](const ui_views::IconPlacer::SpritePtr&) {}, [](const engine::Error&) {});
    }
}

// Gives the text only while the label itself is active, so a unit collection yields an empty
// string. ActiveSelf ignores the parents: a row hidden by the bookmark still reports its counter.
std::string MissionItemView::Counter() const {
    const engine::RichText* counter = m_counter.Get();
    return counter != nullptr && counter->GetGameObject().ActiveSelf() ? counter->Text() : std::string();
}

bool MissionItemView::CheckerShown() const {
    const engine::GameObject* checker = m_checker.Get();
    return checker != nullptr && checker->ActiveSelf();
}

// Empty for a mission shown with counter and picture, whose card row is inactive. Otherwise reads
// the cards from index 1, past the pattern, and leaves out children that are no longer alive or
// carry no card view.
std::vector<bool> MissionItemView::UnitMarks() const {
    std::vector<bool> marks;
    const engine::GameObject* units = m_unit_cards.Get();
    if (units == nullptr || !units->ActiveSelf()) {
        return marks;
    }
    for (std::size_t i = 1; i < units->ChildCount(); ++i) {
        const engine::GameObject* child = units->Child(i);
        if (const auto* card = child->IsAlive() ? child->GetComponent<ui_views::UnitCardMiniView>() : nullptr) {
            marks.push_back(card->Checked());
        }
    }
    return marks;
}

engine::Handle<MissionsWindow> MissionsWindow::Of(battle::PlayfieldView* playfield) {
    return windows::Of<MissionsWindow>(false, true, [playfield](MissionsWindow& window) { window.Init(playfield); });
}

ui::ButtonText* MissionsWindow::BookmarkAllButton() const {
    return frames::ButtonAt(GetGameObject(), "Content/BookmarkAll");
}

ui::ButtonText* MissionsWindow::BookmarkCompletedButton() const {
    return frames::ButtonAt(GetGameObject(), "Content/BookmarkCompleted");
}

// Keeps one entry for each row made, in mission order; an entry is null once its row is gone, so
// callers must test it.
std::vector<MissionItemView*> MissionsWindow::Items() const {
    std::vector<MissionItemView*> items;
    for (const engine::Handle<MissionItemView>& item : m_all) {
        items.push_back(item.Get());
    }
    return items;
}

// Sets up the buttons before looking for missions, so they respond even when no battle is given;
// the list then stays empty and an error is logged.
void MissionsWindow::Init(battle::PlayfieldView* playfield) {
    engine::GameObject& root = GetGameObject();
    frames::SetLabelAt(root, "Content/Title", foundation::Localize(TITLE));
    engine::Handle<MissionsWindow> self(this);
    for (auto [button, key, bookmark] : {std::tuple{BookmarkAllButton(), ALL, Bookmark::BOOKMARK_ALL},
                                         std::tuple{BookmarkCompletedButton(), COMPLETED, Bookmark::BOOKMARK_COMPLETED}}) {
        if (button != nullptr) {
            button->SetText(foundation::Localize(key));
            // The init-capture copies the structured binding into the callback, which runs after
            // the loop's tuple is gone.
            button->SetOnClick([self, mark = bookmark] {
                if (MissionsWindow* window = self.Get()) {
                    window->ApplyBookmark(mark);
                }
            });
        }
    }
    auto* missions = playfield != nullptr
                         ? playfield->Player().GetGameObject().GetComponent<match::MissionsController>()
                         : nullptr;
    engine::GameObject* pattern = root.Find(ITEM_PATTERN);
    if (missions == nullptr || pattern == nullptr || pattern->Parent() == nullptr) {
        core::GameLogger::error(std::string(TAG) + "No battle with missions, or no list");
    } else {
        pattern->SetActive(true);
        for (const std::unique_ptr<match::PlayerMission>& mission : missions->All()) {
            // New rows become siblings of the pattern. A row that cannot be made is logged and
            // skipped, and the others still appear.
            engine::GameObject* object = GetEngine().Instantiate(ITEM_TEMPLATE, pattern->Parent());
            auto* item = object != nullptr ? object->GetComponent<MissionItemView>() : nullptr;
            if (item == nullptr) {
                core::GameLogger::error(std::string(TAG) + "No item template " + ITEM_TEMPLATE);
                continue;
            }
            item->Init(*mission);
            m_all.emplace_back(item);
        }
        pattern->SetActive(false);
    }
    // Runs last because it works on the rows in m_all; with the default bookmark they are all
    // shown.
    ApplyBookmark(m_bookmark);
}

void MissionsWindow::ApplyBookmark(Bookmark bookmark) {
    m_bookmark = bookmark;
    // Both stay touchable while greyed.
    if (ui::ButtonText* all = BookmarkAllButton()) {
        // The lock marks the bookmark that is not selected: with BOOKMARK_ALL applied this button
        // is unlocked and the completed one is locked.
        all->SetLock(bookmark != Bookmark::BOOKMARK_ALL, true);
    }
    if (ui::ButtonText* completed = BookmarkCompletedButton()) {
        completed->SetLock(bookmark != Bookmark::BOOKMARK_COMPLETED, true);
    }
    for (const engine::Handle<MissionItemView>& handle : m_all) {
        MissionItemView* item = handle.Get();
        if (item != nullptr && item->Mission() != nullptr) {
            item->GetGameObject().SetActive(bookmark == Bookmark::BOOKMARK_ALL ||
                                            item->Mission()->Completed().Value());
        }
    }
    // Rows were just shown or hidden, so the column is laid out again now instead of keeping the
    // old positions until a later layout pass.
    if (engine::GameObject* list = GetGameObject().Find("Content/List")) {
        if (auto* rect = list->GetComponent<engine::RectTransform>()) {
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    }
}

// The HasTemplate tests keep a repeated call from registering the card and row templates twice.
void RegisterMissionsTemplates(engine::Engine& engine) {
    if (!engine.HasTemplate(MissionItemView::UNIT_CARD_TEMPLATE)) {
        engine.RegisterTemplate(MissionItemView::UNIT_CARD_TEMPLATE, BuildUnitCard);
    }
    if (!engine.HasTemplate(MissionsWindow::ITEM_TEMPLATE)) {
        engine.RegisterTemplate(MissionsWindow::ITEM_TEMPLATE, BuildItem);
    }
    frames::RegisterWindowTemplate<MissionsWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {1000.0f, 1600.0f}).content;
        frames::Label(content, "Title", {900.0f, 100.0f}, {0.0f, 720.0f});
        frames::TextButton(content, "BookmarkAll", {-200.0f, 600.0f});
        frames::TextButton(content, "BookmarkCompleted", {200.0f, 600.0f});
        engine::GameObject& list = root.GetEngine().CreateObject("List", &content);
        // Seven rows of 190 with six gaps of 10 take 1390 of the 1400 height; an eighth would run
        // past it.
        frames::AddRect(list, {960.0f, 1400.0f}, {0.0f, -160.0f});
        auto& column = list.AddComponent<engine::VerticalLayoutGroup>();
        column.SetSpacing(10.0f);
        column.SetChildAlignment(engine::TextAnchor::UpperCenter);
        BuildItem(root.GetEngine().CreateObject("Item", &list));
        root.AddComponent<MissionsWindow>();
    });
}

} // namespace windows
