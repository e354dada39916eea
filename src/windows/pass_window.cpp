/*
 * Runs the pass screen: the list of levels, the progress to the next one, the buy button and the
 * collecting of rewards. Init subscribes to the player's pass, fills the list and scrolls it one
 * frame later to the level that matters most. After that, changes in the pass refresh the texts
 * and the bar, while reward clicks go from a level view through OnRewardClicked to a server
 * request. The subscriptions are held in one set, which is emptied on Init, close and destroy, and
 * asynchronous callbacks reach the window through a handle.
 */
#include "windows/pass_window.h"

#include "core/game_logger.h"
#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/slider.h"
#include "foundation/game_hooks.h"
#include "foundation/number_format.h"
#include "foundation/utils_scroll.h"
#include "foundation/utils_timing.h"
#include "network/operations/collect_pass_reward_operation.h"
#include "player/player_context.h"
#include "player/server_action.h"
#include "player/user_bank_pack_item.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_pass.h"
#include "player/user_pass_level.h"
#include "static_data/mission.h"
#include "static_data/static_bank_item.h"
#include "ui/basic_button.h"
#include "ui/tween_slider_float.h"
#include "ui_views/item_count_view.h"
#include "ui_views/price_buttons.h"
#include "ui_views/views_hooks.h"
#include "windows/pass_buy_windows.h"
#include "windows/pass_views.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <algorithm>
#include <fmt/format.h>

namespace windows {

namespace {

using ui_views::CurrentUser;

// Fetched at each use and not stored in the window, so a null answer has to be handled every time.
player::UserPass* Pass() {
    player::UserData* user = CurrentUser();
    return user != nullptr ? user->Pass() : nullptr;
}

// Builds one reward box and returns its view, which BuildLevelView places in the level's parts.
// The item, the status marks and the button all sit under the box, so they move and vanish with
// it.
PassRewardView& BuildRewardView(engine::GameObject& level, const std::string& name, engine::Vector2 position) {
    engine::GameObject& object = frames::Box(level, name, {260.0f, 180.0f}, position);
    PassRewardView::Parts parts;
    engine::GameObject& item = frames::Mark(object, "Item", {120.0f, 120.0f}, {0.0f, 20.0f});
    engine::RichText& count = frames::Label(item, "Count", {160.0f, 40.0f}, {0.0f, -70.0f});
    parts.view = &item.AddComponent<ui_views::ItemCountView>();
    parts.view->SetParts(item.GetComponent<engine::Image>(), &count);
    // The lock and the collected mark share one spot. That works because
    // PassRewardView::UpdateStatus shows the objects of one status at a time.
    parts.locked.push_back(&frames::Mark(object, "Lock", {60.0f, 60.0f}, {90.0f, 60.0f}));
    parts.can_be_collected.push_back(&frames::Mark(object, "Ready", {260.0f, 180.0f}));
    parts.collected.push_back(&frames::Mark(object, "Collected", {60.0f, 60.0f}, {90.0f, 60.0f}));
    auto& engine_button = object.AddComponent<engine::Button>();
    parts.button = &object.AddComponent<ui::BasicButton>();
    parts.button->SetButton(&engine_button);
    auto& view = object.AddComponent<PassRewardView>();
    view.SetParts(parts);
    return view;
}

// Used twice: as the registered template that PopulateContainer instantiates, and for the hidden
// pattern inside the window. A change here therefore reaches both.
void BuildLevelView(engine::GameObject& level) {
    frames::AddRect(level, {900.0f, 200.0f});
    PassLevelView::Parts parts;
    parts.highlight.push_back(&frames::Mark(level, "Highlight", {900.0f, 200.0f}));
    parts.level = &frames::Label(level, "Level", {120.0f, 80.0f});
    // The centres lie 560 apart and each box is 260 wide, which leaves 300 between them for the
    // 120 wide level number.
    parts.free_reward = &BuildRewardView(level, "Free", {-280.0f, 0.0f});
    parts.paid_reward = &BuildRewardView(level, "Paid", {280.0f, 0.0f});
    level.AddComponent<PassLevelView>().SetParts(parts);
}

} // namespace

// The raw pointers in Parts serve only while the template is built. The window keeps handles, and
// its methods test them before use, so a part that is gone is skipped.
void PassWindow::SetParts(const Parts& parts) {
    m_scroll = engine::Handle<engine::ScrollRect>(parts.scroll);
    m_level_view_prefab = engine::Handle<PassLevelView>(parts.level_view_prefab);
    m_buy_pass_btn = engine::Handle<ui_views::ButtonTextIcon>(parts.buy_pass_btn);
    m_progress_container = engine::Handle<engine::GameObject>(parts.progress_container);
    m_pass_progress_txt = engine::Handle<engine::RichText>(parts.pass_progress_txt);
    m_pass_progress_bar = engine::Handle<ui::TweenSliderFloat>(parts.pass_progress_bar);
    m_current_pass_level_txt = engine::Handle<engine::RichText>(parts.current_pass_level_txt);
    m_next_pass_level_txt = engine::Handle<engine::RichText>(parts.next_pass_level_txt);
}

engine::Handle<PassWindow> PassWindow::Of() {
    return windows::Of<PassWindow>(false, true, [](PassWindow& window) { window.Init(); });
}

void PassWindow::Init() {
    // Comes before the check for a pass, so a repeated Init neither doubles the subscriptions nor,
    // when there is no pass, leaves old ones running.
    m_subscriptions.Clear();
    player::UserPass* pass = Pass();
    if (pass == nullptr) {
        core::GameLogger::error(std::string(TAG) + "No pass of the current player: the window shows no levels");
        return;
    }
    if (ui::TweenSliderFloat* bar = m_pass_progress_bar.Get()) {
        // UpdateProgress sends a fraction to the bar, so the range has to be 0 to 1.
        bar->SetupValues(0.0f, 1.0f);
    }
    engine::Handle<PassWindow> self(this);
    // The parameter is generic because the level and point sources carry different types. The
    // value is ignored: UpdateProgress reads everything from the pass again, so it does not matter
    // which source fired.
    auto refresh = [self](const auto&) {
        if (PassWindow* window = self.Get()) {
            window->UpdateProgress();
        }
    };
    m_subscriptions.Add(pass->IsPaid().Subscribe([self](const bool& paid) {
        if (PassWindow* window = self.Get()) {
            window->UpdateBuyButton(paid);
        }
    }));
    m_subscriptions.Add(pass->CurrentPassLevel().Subscribe(refresh));
    m_subscriptions.Add(pass->NextPassLevel().Subscribe(refresh));
    player::UserData* user = CurrentUser();
    // No null check on user is needed here: Pass() returned a pass, and it can do so only with a
    // current user. The items and their points may still be missing, and then the progress follows
    // the levels alone.
    if (const auto* points = user->Items() != nullptr ? user->Items()->ReactivePassPoint() : nullptr) {
        m_subscriptions.Add(points->Subscribe(refresh));
    }
    // Only the layout is redone on this signal; the level views themselves are created in
    // PopulateContainer.
    m_subscriptions.Add(pass->LevelsUpdated().Subscribe([self](const engine::Unit&) {
        if (PassWindow* window = self.Get()) {
            window->RebuildLayout();
        }
    }));
    if (ui_views::ButtonTextIcon* buy = m_buy_pass_btn.Get()) {
        buy->SetOnClick([] { BuyPassWindow::Of(); });
    }
    PopulateContainer();
    // A player who has reached the last level without paying gets the offer at once. This is
    // checked once per Init and not when the last level is reached with the window open.
    if (!pass->IsPaid().Value() && pass->IsMaxLevel().Value()) {
        BuyPassWindow::Of();
    }
}

// Driven by the paid flag. A paid pass shows no price, the purchased caption and a locked button.
// An unpaid one shows the pack's label, or no price when the pack or its item is missing.
void PassWindow::UpdateBuyButton(bool is_paid) {
    ui_views::ButtonTextIcon* button = m_buy_pass_btn.Get();
    if (button == nullptr) {
        return;
    }
    const player::UserBankPackItem* pack = HuntPassPack();
    const static_data::StaticBankItem* item = pack != nullptr ? pack->BankItem() : nullptr;
    button->SetText(!is_paid && item != nullptr ? item->Label() : std::string());
    button->SetText2(foundation::Localize(is_paid ? BUY_PURCHASED : BUY_NAME));
    button->SetLock(is_paid, !is_paid);
}

// Without a current level it returns early and leaves the texts and the bar as they were.
void PassWindow::UpdateProgress() {
    const player::UserPass* pass = Pass();
    const player::UserPassLevel* current = pass != nullptr ? pass->CurrentPassLevel().Value() : nullptr;
    if (current == nullptr) {
        return;
    }
    // There may be no next level, in which case its label is emptied so that no old number
    // remains.
    const player::UserPassLevel* next = pass->NextPassLevel().Value();
    if (engine::RichText* text = m_current_pass_level_txt.Get()) {
        text->SetText(std::to_string(current->Id));
    }
    if (engine::RichText* text = m_next_pass_level_txt.Get()) {
        text->SetText(next != nullptr ? std::to_string(next->Id) : std::string());
    }
    const float points = static_cast<float>(pass->PassPoint());
    // A level without a point requirement counts as needing 0, which the bar treats as full.
    const int64_t needed = current->Data.NeedPassPoints ? current->Data.NeedPassPoints->Count : 0;
    if (engine::RichText* text = m_pass_progress_txt.Get()) {
        text->SetText(fmt::format("{0}/{1}", foundation::NumberFormat::General(points), needed));
    }
    if (ui::TweenSliderFloat* bar = m_pass_progress_bar.Get()) {
        // A level that needs nothing is reached: a full bar rather than a division by nothing.
        bar->Set(needed > 0 ? points / static_cast<float>(needed) : 1.0f, false);
    }
}

// Rebuilds the whole list from the pass. The list object is not stored anywhere: it is found as
// the parent of the pattern view, so the pattern has to stay a child of the list.
void PassWindow::PopulateContainer() {
    PassLevelView* prefab = m_level_view_prefab.Get();
    engine::GameObject* list = prefab != nullptr ? prefab->GetGameObject().Parent() : nullptr;
    const player::UserPass* pass = Pass();
    if (list == nullptr || pass == nullptr) {
        core::GameLogger::error(std::string(TAG) + "No level list or no pass: nothing to show");
        return;
    }
    // Counts down so that removing a child cannot shift the ones still to visit. With 3 children i
    // takes 2, 1, 0, and with none the body never runs, although the index is unsigned. The
    // pattern is spared because later calls need it.
    for (std::size_t i = list->ChildCount(); i-- > 0;) {
        engine::GameObject* child = list->Child(i);
        if (child != &prefab->GetGameObject() && child->IsAlive()) {
            GetEngine().Destroy(*child);
        }
    }
    // The old handles refer to views just destroyed, so they are dropped before new ones are
    // added.
    m_pass_level_views.clear();
    m_pass_level_views.reserve(pass->Levels().size());
    engine::Handle<PassWindow> self(this);
    // Makes one click handler for the free side and one for the paid side. The level itself comes
    // in as the view argument, so the handler needs no level id.
    auto on_click = [self](bool paid) {
        return [self, paid](PassLevelView& view) {
            if (PassWindow* window = self.Get()) {
                window->OnRewardClicked(view, paid);
            }
        };
    };
    prefab->GetGameObject().SetActive(true);
    for (const std::unique_ptr<player::UserPassLevel>& level : pass->Levels()) {
        engine::GameObject* object = GetEngine().Instantiate(LEVEL_VIEW_TEMPLATE, list);
        auto* view = object != nullptr ? object->GetComponent<PassLevelView>() : nullptr;
        // The same template serves all levels, so one failure ends the loop instead of logging the
        // same error for each level. Views already made stay in the list.
        if (view == nullptr) {
            core::GameLogger::error(std::string(TAG) + "No level view template " + LEVEL_VIEW_TEMPLATE);
            break;
        }
        // The level is bound before the object is switched on two lines below.
        view->Initialize(*level, on_click(false), on_click(true));
        m_pass_level_views.emplace_back(view);
        object->SetActive(true);
    }
    // Hidden before the layout is rebuilt, so that the pattern is not on show among the real
    // levels.
    prefab->GetGameObject().SetActive(false);
    RebuildLayout();
    // The scroll waits a frame after the rebuild. The window may be closed and destroyed in
    // between, hence the handle.
    foundation::Utils::NextFrame().Done(
        [self] {
            if (PassWindow* window = self.Get()) {
                window->ScrollToTarget();
            }
        },
        [](const engine::Error&) {});
}

// Prefers the lowest level with a reward to collect, free or paid, and falls back to the current
// level. With rewards ready on 5 and 2 and the player on 7, it picks 2; with nothing ready, it
// picks 7. It returns null when neither is in the list.
PassLevelView* PassWindow::ScrollTarget() const {
    PassLevelView* ready = nullptr;
    PassLevelView* current = nullptr;
    const player::UserPass* pass = Pass();
    const player::UserPassLevel* current_level = pass != nullptr ? pass->CurrentPassLevel().Value() : nullptr;
    for (const engine::Handle<PassLevelView>& handle : m_pass_level_views) {
        PassLevelView* view = handle.Get();
        const player::UserPassLevel* level = view != nullptr ? view->Data() : nullptr;
        if (level == nullptr) {
            continue;
        }
        const bool can_collect = level->FreeRewardStatus().Value() == player::RewardStatus::CanBeCollected ||
                                 level->PaidRewardStatus().Value() == player::RewardStatus::CanBeCollected;
        // Compares ids and does not rely on the order of the views. ready->Data() cannot be null,
        // since only views that passed the check above are stored in ready.
        if (can_collect && (ready == nullptr || level->Id < ready->Data()->Id)) {
            ready = view;
        }
        // Compares addresses, so it matches only if the view was bound to the very object the pass
        // reports as current.
        if (level == current_level) {
            current = view;
        }
    }
    return ready != nullptr ? ready : current;
}

// Does nothing when there is no target, for example with an empty list. A failed scroll is only
// logged, as the window works without it.
void PassWindow::ScrollToTarget() {
    engine::ScrollRect* scroll = m_scroll.Get();
    PassLevelView* target = ScrollTarget();
    auto* rect = target != nullptr ? target->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (scroll == nullptr || rect == nullptr) {
        return;
    }
    foundation::Utils::ScrollToOptions options;
    options.Animate = true;
    options.AnimationDuration = SCROLL_TIME;
    options.VerticalAlignment = foundation::Utils::ScrollAlignment::Center;
    foundation::Utils::ScrollToElement(*scroll, *rect, options).Done([] {}, [](const engine::Error& error) {
        core::GameLogger::warning(std::string(TAG) + "Scroll to the level failed: " + error.ToString());
    });
}

// Forces the layout at once instead of waiting for the engine's own pass, so sizes and positions
// are up to date when it returns.
void PassWindow::RebuildLayout() {
    engine::ScrollRect* scroll = m_scroll.Get();
    if (engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    }
}

// The status is read at the click, not when the handler was made. Clicks on locked or already
// collected rewards therefore end here without a request.
void PassWindow::OnRewardClicked(PassLevelView& view, bool paid) {
    const player::UserPassLevel* level = view.Data();
    if (level == nullptr) {
        return;
    }
    const auto& status = paid ? level->PaidRewardStatus() : level->FreeRewardStatus();
    if (status.Value() == player::RewardStatus::CanBeCollected) {
        CollectPassReward(level->Id, paid);
    }
}

// Sends the request and applies the answer to the player's state. The reward's look is not touched
// here: the reward views follow their status themselves, so success needs only a new layout. An
// error is logged and changes nothing in the window.
void PassWindow::CollectPassReward(int32_t reward_level_id, bool paid) {
    player::PlayerContext* context = ui_views::Hooks().player;
    if (context == nullptr) {
        core::GameLogger::error(fmt::format("Failed to collect pass level: {0}", "no player state"));
        return;
    }
    // The answer can arrive after the window is gone; the handle then gives null and the layout
    // step is skipped.
    engine::Handle<PassWindow> self(this);
    player::RequestAndApply(*context, std::make_shared<network::CollectPassRewardOperation>(reward_level_id, paid))
        .Done(
            [self](const player::Answer&) {
                if (PassWindow* window = self.Get()) {
                    window->RebuildLayout();
                }
            },
            [](const engine::Error& error) {
                core::GameLogger::error(fmt::format("Failed to collect pass level: {0}", error.ToString()));
            });
}

// Finds the view by the address of its level, so an equal id on another object does not match. An
// unknown level is ignored.
void PassWindow::RemoveLevelView(const player::UserPassLevel& level) {
    auto it = std::find_if(m_pass_level_views.begin(), m_pass_level_views.end(),
                           [&level](const engine::Handle<PassLevelView>& view) {
                               return view.Get() != nullptr && view->Data() == &level;
                           });
    if (it == m_pass_level_views.end()) {
        return;
    }
    // The object has to be destroyed before the erase, because the iterator is no longer valid
    // afterwards. The handle is known to be live, as the search accepts only live views.
    GetEngine().Destroy((*it)->GetGameObject());
    m_pass_level_views.erase(it);
}

// Ends the updates at close, so changes to the pass no longer reach the window even if its object
// still exists for a while.
void PassWindow::OnClose() {
    ui::AbstractWindow::OnClose();
    m_subscriptions.Clear();
}

// Clears the set again for a window that is destroyed, before the base class does its own part.
void PassWindow::OnDestroy() {
    m_subscriptions.Clear();
    ui::AbstractWindow::OnDestroy();
}

void PassWindow::RegisterTemplate(engine::Engine& engine) {
    // The level template is shared under one name, so a repeated call must not register it again.
    if (!engine.HasTemplate(LEVEL_VIEW_TEMPLATE)) {
        engine.RegisterTemplate(LEVEL_VIEW_TEMPLATE, BuildLevelView);
    }
    frames::RegisterWindowTemplate<PassWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {1000.0f, 1700.0f}).content;
        Parts parts;
        engine::GameObject& timer = root.GetEngine().CreateObject("Timer", &content);
        frames::AddRect(timer, {600.0f, 60.0f}, {0.0f, 700.0f});
        timer.AddComponent<PassTimer>().SetText(&frames::Label(timer, "Text", {600.0f, 60.0f}));
        engine::GameObject& progress = root.GetEngine().CreateObject("Progress", &content);
        frames::AddRect(progress, {900.0f, 120.0f}, {0.0f, 600.0f});
        parts.progress_container = &progress;
        parts.current_pass_level_txt = &frames::Label(progress, "CurrentLevel", {100.0f, 80.0f}, {-400.0f, 0.0f});
        parts.next_pass_level_txt = &frames::Label(progress, "NextLevel", {100.0f, 80.0f}, {400.0f, 0.0f});
        engine::GameObject& bar = frames::Box(progress, "Bar", {660.0f, 40.0f});
        // The slider only displays progress; the player must not be able to drag it.
        bar.AddComponent<engine::Slider>().SetInteractable(false);
        parts.pass_progress_bar = &bar.AddComponent<ui::TweenSliderFloat>();
        parts.pass_progress_txt = &frames::Label(bar, "Text", {660.0f, 40.0f});

        engine::GameObject& scroll_object = root.GetEngine().CreateObject("Scroll", &content);
        engine::RectTransform& viewport = frames::AddRect(scroll_object, {960.0f, 800.0f}, {0.0f, -40.0f});
        auto& scroll = scroll_object.AddComponent<engine::ScrollRect>();
        scroll.SetViewport(&viewport);
        scroll.SetHorizontal(false);
        scroll.SetVertical(true);
        scroll.SetMovementType(engine::ScrollMovementType::Clamped);
        engine::GameObject& list = root.GetEngine().CreateObject("List", &scroll_object);
        // The height starts at 0 because the size fitter below sets it from the rows. Anchors and
        // pivot sit at the top edge, so the list grows downwards and the first level stays at the
        // top.
        engine::RectTransform& list_rect = frames::AddRect(list, {960.0f, 0.0f});
        list_rect.SetAnchorMin({0.5f, 1.0f});
        list_rect.SetAnchorMax({0.5f, 1.0f});
        list_rect.SetPivot({0.5f, 1.0f});
        auto& column = list.AddComponent<engine::VerticalLayoutGroup>();
        column.SetSpacing(10.0f);
        column.SetChildAlignment(engine::TextAnchor::UpperCenter);
        list.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::FitMode::PreferredSize);
        scroll.SetContent(&list_rect);
        // Its parent must be the list, since PopulateContainer takes that parent as the place for
        // new views. It starts inactive so that it never appears as a level of its own.
        engine::GameObject& pattern = root.GetEngine().CreateObject("LevelView", &list);
        BuildLevelView(pattern);
        pattern.SetActive(false);
        parts.scroll = &scroll;
        parts.level_view_prefab = pattern.GetComponent<PassLevelView>();

        engine::GameObject& buy = frames::Box(content, "BuyPass", {420.0f, 140.0f}, {0.0f, -720.0f});
        engine::RichText& price = frames::Label(buy, "Price", {300.0f, 60.0f}, {30.0f, -20.0f});
        engine::RichText& caption = frames::Label(buy, "Caption", {400.0f, 50.0f}, {0.0f, 40.0f});
        engine::GameObject& icon = frames::Mark(buy, "Icon", {60.0f, 60.0f}, {-150.0f, -20.0f});
        auto& engine_button = buy.AddComponent<engine::Button>();
        auto& button = buy.AddComponent<ui_views::ButtonTextIcon>();
        button.SetButton(&engine_button);
        // The order matters to UpdateBuyButton, which writes the price with SetText and the
        // caption with SetText2.
        button.SetTextFields(&price, &caption);
        button.SetIcon(icon.GetComponent<engine::Image>());
        parts.buy_pass_btn = &button;

        frames::CloseButton(content, {420.0f, 780.0f});
        // Added last, when all the objects named in parts exist.
        root.AddComponent<PassWindow>().SetParts(parts);
    });
}

} // namespace windows
