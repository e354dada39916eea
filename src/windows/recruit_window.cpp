/*
 * Runs the recruit window: it buys recruits, plays the answer one recruit at a time and lists what
 * was won. BuyRecruits sends the request, ShowAnswer queues its recruits, and ShowNextRecruit
 * takes them off the queue until it is empty or a free one has to wait for a press. SpawnFigures
 * makes the figures of one recruit; their dead and collected flags count down to m_spawned, which
 * brings on the next. Buttons, guards, horse, firework and hint follow m_state through
 * StateUpdated. The granted items gather in m_claimed_items and are shown when the window closes.
 */
#include "windows/recruit_window.h"

#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/dispose_on_destroy.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/scroll_rect.h"
#include "foundation/game_hooks.h"
#include "network/query_manager.h"
#include "player/game_root.h"
#include "player/player_context.h"
#include "player/server_data_updater.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/item.h"
#include "static_data/mission.h"
#include "static_data/static_data.h"
#include "ui/basic_button.h"
#include "ui/window_closer.h"
#include "ui_views/card_count_view.h"
#include "ui_views/icon_placer.h"
#include "ui_views/item_count_view.h"
#include "ui_views/views_hooks.h"
#include "windows/choice_window_parts.h"
#include "windows/drop_copies.h"
#include "windows/recruit_answer.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <fmt/format.h>

namespace windows {

namespace {

constexpr const char* TAG = "[RecruitWindow] ";
constexpr engine::Vector2 CONTENT_SIZE{1040.0f, 1700.0f};
constexpr engine::Vector2 UNIT_CARD_SIZE{120.0f, 170.0f};
constexpr float PATH_Y = -80.0f;
// Six points from left to right, the horse boarding at the last. The two guards watch points far enough from the
// horse that a figure they attack is still walking at the kill time (the walk after point 2 lasts 0.675 s at the
// figures' speed, the kill comes 0.5 s after the first arrival).
constexpr float PATH_X[] = {-450.0f, -270.0f, -90.0f, 90.0f, 270.0f, 450.0f};
// Indexes into PATH_X, one guard each: 1 is x = -270 and 2 is x = -90. From index 1 the walk lasts
// another 720 / 800 = 0.9 s, which leaves more time still. A guard at index 3 would be too near
// the horse: 360 / 800 = 0.45 s remain there, less than the 0.5 s to the kill.
constexpr std::size_t GUARD_POINTS[] = {1, 2};

// Looked up at each use and possibly null; Static and User pass the null on, and their callers
// treat it as no game data or no player.
player::PlayerContext* Player() {
    return ui_views::Hooks().player;
}

const static_data::StaticData* Static() {
    player::PlayerContext* context = Player();
    return context != nullptr ? context->Static() : nullptr;
}

player::UserData* User() {
    player::PlayerContext* context = Player();
    return context != nullptr ? context->CurrentUser() : nullptr;
}

// The recruit's price as the player pays it: the settings' cost bound to the game data, times the count.
std::optional<static_data::ItemCount> RecruitCost(std::int32_t amount) {
    const static_data::StaticData* data = Static();
    const core::Settings* settings = data != nullptr ? data->Settings() : nullptr;
    // Without game data or a cost in the settings there is no price; Init then locks both buy
    // buttons and CanUserBuyRecruits answers false.
    if (settings == nullptr || !settings->RecruitCost) {
        return std::nullopt;
    }
    // Built anew with data, since the buy button needs the item behind the price for its icon and
    // the owned amount. A settings count of 50 gives 500 for ten recruits.
    return static_data::ItemCount(settings->RecruitCost->ItemId, settings->RecruitCost->Count * amount, std::nullopt,
                                  data);
}

ui_views::ButtonTextIcon& RecruitButtonAt(engine::GameObject& parent, const std::string& name,
                                          engine::Vector2 position) {
    engine::GameObject& object = frames::Box(parent, name, {300.0f, 130.0f}, position);
    engine::RichText& main = frames::Label(object, "Text", {200.0f, 60.0f}, {30.0f, -20.0f});
    engine::RichText& second = frames::Label(object, "Text2", {280.0f, 40.0f}, {0.0f, 40.0f});
    engine::GameObject& icon = frames::Box(object, "Icon", {60.0f, 60.0f}, {-100.0f, -20.0f});
    icon.GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto& engine_button = object.AddComponent<engine::Button>();
    auto& button = object.AddComponent<ui_views::ButtonTextIcon>();
    button.SetButton(&engine_button);
    button.SetTextFields(&main, &second);
    button.SetIcon(icon.GetComponent<engine::Image>());
    return button;
}

// Used for the figure template and for the scene's hidden pattern, so the two have the same parts.
// The reward view hangs 90 units above the figure; UnitUIView::Init hides it and SetReward shows
// it again.
void BuildFigure(engine::GameObject& object) {
    frames::AddRect(object, {100.0f, 100.0f});
    auto& figure = object.AddComponent<UnitUIView>();
    figure._rewardUnitPrefab = UnitUIView::REWARD_FIGURE_TEMPLATE;
    engine::GameObject& reward = object.GetEngine().CreateObject("Reward", &object);
    BuildDropItem(reward);
    reward.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 90.0f});
    figure.SetRewardView(reward.GetComponent<ui_views::ItemCountView>());
}

void BuildUnitCard(engine::GameObject& card) {
    card.AddComponent<ui_views::UnitCardMiniView>().SetParts(frames::BuildMiniCard(card, UNIT_CARD_SIZE));
}

void BuildMiniCardCount(engine::GameObject& object) {
    engine::RectTransform& rect = frames::AddRect(object, UNIT_CARD_SIZE);
    engine::RichText& count = frames::Label(object, "Count", {100.0f, 40.0f}, {0.0f, -100.0f});
    object.AddComponent<ui_views::MiniCardCountView>().SetParts(&count, RecruitWindow::UNIT_CARD_TEMPLATE, &rect);
}

void IgnoreSprite(engine::Promise<ui_views::ItemCountView::SpritePtr> promise) {
    promise.Done([](const ui_views::ItemCountView::SpritePtr&) {}, [](const engine::Error&) {});
}

} // namespace

// Keeps the raw pointers as handles, which the other methods test before use, so a part left null
// is skipped. The order of parts.path is the walking order.
void RecruitWindow::SetParts(const Parts& parts) {
    m_close = engine::Handle<ui::BasicButton>(parts.close);
    m_free = engine::Handle<ui_views::ButtonTextIcon>(parts.free);
    m_buy = engine::Handle<ui_views::ButtonTextIcon>(parts.buy);
    m_buy10 = engine::Handle<ui_views::ButtonTextIcon>(parts.buy10);
    m_title = engine::Handle<engine::RichText>(parts.title);
    m_recruit_count = engine::Handle<engine::RichText>(parts.recruit_count);
    m_unit_view = engine::Handle<UnitUIView>(parts.unit_view);
    m_path.clear();
    for (PathPoint* point : parts.path) {
        m_path.emplace_back(point);
    }
    m_obstacles.clear();
    for (ObstacleView* obstacle : parts.obstacles) {
        m_obstacles.emplace_back(obstacle);
    }
    m_dialogue_hint = engine::Handle<ui::TextHint>(parts.dialogue_hint);
    m_king_head = engine::Handle<engine::GameObject>(parts.king_head);
    m_horse = engine::Handle<HorseView>(parts.horse);
    m_firework = engine::Handle<FireworkView>(parts.firework);
    m_won = engine::Handle<ui::ScrollableContainer>(parts.won);
}

engine::Handle<RecruitWindow> RecruitWindow::Of() {
    return windows::Of<RecruitWindow>(false, true, [](RecruitWindow& window) { window.Init(); });
}

// Sets up the texts, the buttons and a chain of subscriptions: the run of free recruits picks the
// current record, and the record and the collected count both rewrite the progress text. Meant to
// run once per window, as a second call would add the subscriptions again.
void RecruitWindow::Init() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    if (engine::RichText* title = m_title.Get()) {
        title->SetText(foundation::Localize(TITLE));
    }
    engine::Handle<RecruitWindow> self(this);
    if (ui_views::ButtonTextIcon* free = m_free.Get()) {
        free->SetText(foundation::Localize(FREE));
        free->SetText2(foundation::Localize(FREE_BUTTON));
        free->SetOnClick([self] {
            if (RecruitWindow* window = self.Get()) {
                window->ShowNextRecruit().Done();
            }
        });
    }
    const std::optional<static_data::ItemCount> one = RecruitCost(1);
    const std::optional<static_data::ItemCount> ten = RecruitCost(10);
    // Both prices come from the same settings cost, so they are present or missing together.
    // Without them the buttons are locked and get no click handler.
    if (one && ten) {
        SetUpBuyButton(m_buy.Get(), *one, 1);
        SetUpBuyButton(m_buy10.Get(), *ten, 10);
    } else {
        core::GameLogger::error(std::string(TAG) + "No recruit cost in the settings: recruits cannot be bought");
        for (ui_views::ButtonTextIcon* button : {m_buy.Get(), m_buy10.Get()}) {
            if (button != nullptr) {
                button->SetLock(true, false);
            }
        }
    }
    if (FireworkView* firework = m_firework.Get()) {
        firework->GetGameObject().SetActive(false);
    }

    // The records are keyed by the place in the run, starting at 1: during a paid recruit the run
    // is 0 and record 1 applies, during the second free one in a row the run is 2 and record 3
    // applies. A key not in the table gives null, which NeededCountText turns into NO_RECORD. The
    // hint of the state handler below reads the record set here.
    m_subscriptions.Add(m_free_recruits_in_row_count.Subscribe([self](const std::int32_t& count) {
        RecruitWindow* window = self.Get();
        if (window == nullptr) {
            return;
        }
        const static_data::StaticData* data = Static();
        const static_data::Recruit* record = nullptr;
        if (data != nullptr && data->Recruits().Contains(count + 1)) {
            record = data->Recruits().Get(count + 1);
        }
        window->m_current_recruit_data.SetValue(record);
    }));
    m_subscriptions.Add(m_state.Subscribe([self](const RecruitState& state) {
        if (RecruitWindow* window = self.Get()) {
            window->StateUpdated(state);
        }
    }));
    m_subscriptions.Add(m_collected_unit_count.Subscribe([self](const std::int32_t&) {
        if (RecruitWindow* window = self.Get()) {
            window->UpdateRecruitCountTxt();
        }
    }));
    m_subscriptions.Add(m_current_recruit_data.Subscribe([self](const static_data::Recruit* const&) {
        if (RecruitWindow* window = self.Get()) {
            window->UpdateRecruitCountTxt();
        }
    }));
    HideObstacles();
    // The pattern does not walk; SpawnFigures uses it to find the parent under which the figures
    // are made.
    if (UnitUIView* pattern = m_unit_view.Get()) {
        pattern->GetGameObject().SetActive(false);
    }
}

// Ties a buy button to the player's amount of the item the price is in: owning 120 against a price
// of 500 shows 120/500 and locks the button, and a change of the amount refreshes both. With no
// item, player or amount to watch, the button is locked.
void RecruitWindow::SetUpBuyButton(ui_views::ButtonTextIcon* button, const static_data::ItemCount& cost,
                                   std::int32_t count) {
    if (button == nullptr) {
        return;
    }
    button->SetText2(foundation::Localize(BUTTON));
    const static_data::Item* item = cost.GetItem();
    ui_views::IconPlacer::LoadItemImage(button->Icon(), item, false)
        .Done([](const ui_views::IconPlacer::SpritePtr&) {}, [](const engine::Error&) {});
    player::UserData* user = User();
    const auto* amount = item != nullptr && user != nullptr && user->Items() != nullptr
                             ? user->Items()->GetReactiveProperty(item)
                             : nullptr;
    engine::Handle<ui_views::ButtonTextIcon> handle(button);
    if (amount != nullptr) {
        // The price is captured by value, as the reference points to a local of Init that is gone
        // when the amount changes later.
        m_subscriptions.Add(amount->Subscribe([handle, cost](const std::int64_t& have) {
            if (ui_views::ButtonTextIcon* shown = handle.Get()) {
                shown->SetText(fmt::format("{0}/{1}", have, cost.Count));
                shown->SetLock(!cost.EnoughInUser(), false);
            }
        }));
    } else {
        button->SetLock(true, false);
    }
    engine::Handle<RecruitWindow> self(this);
    button->SetOnClick([self, count] {
        if (RecruitWindow* window = self.Get()) {
            window->BuyRecruits(count);
        }
    });
}

// Compares the current amounts instead of reading the buttons, so BuyRecruits can refuse a press
// whose price is no longer covered. A missing price or player counts as not enough; an amount
// equal to the price suffices.
bool RecruitWindow::CanUserBuyRecruits(std::int32_t amount) {
    const std::optional<static_data::ItemCount> cost = RecruitCost(amount);
    player::UserData* user = User();
    if (!cost || user == nullptr || user->Items() == nullptr) {
        return false;
    }
    return user->Items()->Get(cost->ItemId) >= cost->Count;
}

// Nothing is deducted here: the player's state changes when the answer is applied. A failed
// request is logged and leaves the queue and m_state as they were.
void RecruitWindow::BuyRecruits(std::int32_t count) {
    if (!CanUserBuyRecruits(count)) {
        return;
    }
    player::PlayerContext* context = Player();
    network::QueryManager* queries = context != nullptr ? context->Queries() : nullptr;
    if (queries == nullptr) {
        core::GameLogger::error(std::string(TAG) + "No request service: the recruit is not sent");
        return;
    }
    engine::Handle<RecruitWindow> self(this);
    queries->RequestPromise(std::make_shared<network::UnitRecruitOperation>(count), true)
        .Done(
            [self](const std::shared_ptr<const network::UnitRecruitResponse>& answer) {
                // The player's state is updated first and without regard to the window, so an
                // answer that arrives after the window is gone is still applied.
                if (player::PlayerContext* current = Player()) {
                    current->Updater().Update(*answer);
                }
                if (RecruitWindow* window = self.Get()) {
                    window->ShowAnswer(*answer);
                }
            },
            [](const engine::Error& error) {
                core::GameLogger::warning(std::string(TAG) + "Failed to recruit: " + error.ToString());
            });
}

// The granted items of the whole answer enter m_claimed_items before a figure walks, so the list
// shown on closing does not depend on how the scene plays out. They are gathered ahead of the loop
// because it moves the recruits into the queue.
void RecruitWindow::ShowAnswer(const network::UnitRecruitResponse& answer) {
    std::vector<Recruit> recruits = BoundRecruits(answer, Static());
    const std::vector<static_data::ItemCount> granted = GrantedItems(recruits);
    m_claimed_items.insert(m_claimed_items.end(), granted.begin(), granted.end());
    for (Recruit& recruit : recruits) {
        m_recruits_queue.push_back(std::move(recruit));
    }
    ShowNextRecruit().Done();
}

// Calls itself again when a recruit is over, so paid recruits follow each other without a pause.
// Take a queue of one paid and one free recruit: the paid one plays, then the free one meets the
// state DuringPaidRecruiting, stays queued and the run stops in AfterFreeRecruiting. Once the
// state is BeforeFreeRecruiting, the free button calls in again and the free one plays. The empty
// queue then gives AfterPaidRecruiting, although the last recruit was free.
engine::Promise<void> RecruitWindow::ShowNextRecruit() {
    if (m_recruits_queue.empty()) {
        m_state.SetValue(RecruitState::AfterPaidRecruiting);
        return engine::Promise<void>::Resolved();
    }
    if (m_recruits_queue.front().free && m_state.Value() != RecruitState::BeforeFreeRecruiting) {
        m_state.SetValue(RecruitState::AfterFreeRecruiting);
        return engine::Promise<void>::Resolved();
    }
    m_current_recruit = std::move(m_recruits_queue.front());
    m_recruits_queue.pop_front();
    engine::Handle<RecruitWindow> self(this);
    return ShowRecruit(*m_current_recruit).Then([self] {
        RecruitWindow* window = self.Get();
        return window != nullptr ? window->ShowNextRecruit() : engine::Promise<void>::Resolved();
    });
}

engine::Promise<void> RecruitWindow::ShowRecruit(const Recruit& recruit) {
    // Set before the figures are made, so a guard has been chosen and watches its points when the
    // first of them walks.
    m_state.SetValue(recruit.free ? RecruitState::DuringFreeRecruiting : RecruitState::DuringPaidRecruiting);
    return SpawnFigures(recruit.spawn ? *recruit.spawn : std::vector<Spawn>{});
}

// Makes a hidden figure for each spawn with an item, then has them started one after another. The
// returned promise resolves when all have been started and have ended dead or collected; with
// nothing to walk StartWalking resolves it at once, so the queue moves on.
engine::Promise<void> RecruitWindow::SpawnFigures(const std::vector<Spawn>& spawns) {
    m_collected_unit_count.SetValue(0);
    m_walking.clear();
    m_spawned = engine::Promise<void>();
    m_all_started = false;
    UnitUIView* pattern = m_unit_view.Get();
    engine::GameObject* parent = pattern != nullptr ? pattern->GetGameObject().Parent() : nullptr;
    engine::Handle<RecruitWindow> self(this);
    for (const Spawn& spawn : spawns) {
        if (!spawn.item) {
            core::GameLogger::warning(std::string(TAG) + "A spawn without an item is not shown");
            continue;
        }
        engine::GameObject* object = parent != nullptr ? GetEngine().Instantiate(FIGURE_TEMPLATE, parent) : nullptr;
        auto* figure = object != nullptr ? object->GetComponent<UnitUIView>() : nullptr;
        if (figure == nullptr) {
            core::GameLogger::error(std::string(TAG) + "No figure template " + FIGURE_TEMPLATE);
            // Further tries would look for the same template; figures already made still walk and
            // are counted.
            break;
        }
        object->SetActive(false);
        const static_data::ItemCount reward = *spawn.item;
        const static_data::Item* item = reward.GetItem();
        // A unit card walks as its unit; other items, and one not found in the game data, walk as
        // the reward figure with the reward view on.
        if (item != nullptr && item->IsUnitCard()) {
            figure->Init(item->GetUnit(), !spawn.give);
        } else {
            figure->Init(nullptr, !spawn.give);
            figure->SetReward(reward);
        }
        // The subscription is tied to the figure's lifetime. The test of the value makes a report
        // of false count for nothing; without it such a report would take the figure for gone.
        engine::AddTo(figure->IsDead().Subscribe([self](const bool& dead) {
            if (RecruitWindow* window = self.Get(); window != nullptr && dead) {
                window->FigureGone();
            }
        }),
                      *figure);
        engine::AddTo(figure->IsCollected().Subscribe([self, reward](const bool& collected) {
            if (RecruitWindow* window = self.Get(); window != nullptr && collected) {
                window->UnitCollected(reward);
            }
        }),
                      *figure);
        m_walking.emplace_back(figure);
    }
    m_active_unit_count = static_cast<std::int32_t>(m_walking.size());
    // Held apart from the member, which the next recruit replaces with a promise of its own.
    engine::Promise<void> spawned = m_spawned;
    StartWalking(0);
    return spawned;
}

// Starts one figure and books the next call after _spawnDelay. For three figures the calls run 0,
// 1, 2, 3: the last starts nothing and sets m_all_started. A figure already gone is skipped but
// still takes its delay.
void RecruitWindow::StartWalking(std::size_t next) {
    if (next >= m_walking.size()) {
        m_all_started = true;
        // The figures may all have ended during the last delay, when FigureGone could not resolve
        // yet; an empty list ends here too.
        if (m_active_unit_count <= 0) {
            m_spawned.Resolve();
        }
        return;
    }
    if (UnitUIView* figure = m_walking[next].Get()) {
        figure->GetGameObject().SetActive(true);
        // The promise of the walk is not used: a recruit is over when its figures are dead or
        // collected, which can be before or after a walk ends.
        figure->Move(Path()).Done();
    }
    After(_spawnDelay, [next](RecruitWindow& window) { window.StartWalking(next + 1); });
}

// Waits for m_all_started even with the count at zero. Resolving earlier would let the next
// recruit fill m_walking while a StartWalking call of this one is still booked, and that call
// would then start a figure of the wrong recruit.
void RecruitWindow::FigureGone() {
    --m_active_unit_count;
    if (m_all_started && m_active_unit_count <= 0) {
        m_spawned.Resolve();
    }
}

// FigureGone comes last because it may resolve m_spawned and so bring on the next recruit, which
// sets the collected count back to 0; a rise after that would be counted for the wrong recruit.
void RecruitWindow::UnitCollected(const static_data::ItemCount& item_count) {
    m_collected_unit_count.SetValue(m_collected_unit_count.Value() + 1);
    const static_data::Item* item = item_count.GetItem();
    if (item != nullptr && item->IsUnitCard()) {
        AddUnit(item_count);
    } else {
        AddReward(item_count);
    }
    FigureGone();
}

// Called once per collected figure and merges nothing itself: two figures of the same unit add two
// items to the container.
void RecruitWindow::AddUnit(const static_data::ItemCount& item_count) {
    if (ui::ScrollableContainer* won = m_won.Get()) {
        won->AddItem<static_data::ItemCount>(item_count, MINI_CARD_TEMPLATE,
                                             [](const static_data::ItemCount& card, engine::GameObject& copy) {
                                                 if (auto* view = copy.GetComponent<ui_views::MiniCardCountView>()) {
                                                     view->SetCard(card);
                                                 }
                                             });
    }
}

void RecruitWindow::AddReward(const static_data::ItemCount& item_count) {
    if (ui::ScrollableContainer* won = m_won.Get()) {
        won->AddItem<static_data::ItemCount>(item_count, REWARD_TEMPLATE,
                                             [](const static_data::ItemCount& reward, engine::GameObject& copy) {
                                                 if (auto* view = copy.GetComponent<ui_views::ItemCountView>()) {
                                                     IgnoreSprite(view->SetItemCount(&reward));
                                                 }
                                             });
    }
}

// Hiding alone would leave the guard subscribed to its attack points, so Dispose ends the watch as
// well.
void RecruitWindow::HideObstacles() {
    for (const engine::Handle<ObstacleView>& handle : m_obstacles) {
        if (ObstacleView* obstacle = handle.Get()) {
            obstacle->Dispose();
            obstacle->GetGameObject().SetActive(false);
        }
    }
}

// All guards are put away first, so at most one is active and watching. The index goes unchecked
// into m_obstacles, which relies on Range leaving out its upper bound: with two guards it has to
// give 0 or 1.
void RecruitWindow::ChooseRandomObstacle() {
    HideObstacles();
    if (m_obstacles.empty()) {
        return;
    }
    const int index = GetEngine().GetRandom().Range(0, static_cast<int>(m_obstacles.size()));
    if (ObstacleView* obstacle = m_obstacles[static_cast<std::size_t>(index)].Get()) {
        obstacle->GetGameObject().SetActive(true);
        obstacle->Init();
    }
}

// Null until the first recruit, as Init hides the guards; the chosen one then stays active until
// the next choice.
ObstacleView* RecruitWindow::ActiveObstacle() const {
    for (const engine::Handle<ObstacleView>& handle : m_obstacles) {
        if (ObstacleView* obstacle = handle.Get(); obstacle != nullptr && obstacle->GetGameObject().ActiveSelf()) {
            return obstacle;
        }
    }
    return nullptr;
}

std::string RecruitWindow::NeededCountText() const {
    const static_data::Recruit* record = m_current_recruit_data.Value();
    return record != nullptr ? std::to_string(record->UnitCountToFreeRecruit) : std::string(NO_RECORD);
}

// Two figures collected in this recruit and a record asking for five read 2/5. Runs on a change of
// either side.
void RecruitWindow::UpdateRecruitCountTxt() {
    if (engine::RichText* text = m_recruit_count.Get()) {
        text->SetText(fmt::format("{0}/{1}", m_collected_unit_count.Value(), NeededCountText()));
    }
}

std::string RecruitWindow::RecruitCountText() const {
    const engine::RichText* text = m_recruit_count.Get();
    return text != nullptr ? text->Text() : std::string();
}

void RecruitWindow::ShowHint(const std::string& text) {
    ui::TextHint* hint = m_dialogue_hint.Get();
    engine::GameObject* head = m_king_head.Get();
    if (hint != nullptr && head != nullptr) {
        hint->Show(head->GetTransform(), text);
    }
}

// Empty while the hint is hidden, so a text left from an earlier show does not count.
std::string RecruitWindow::HintText() const {
    const ui::TextHint* hint = m_dialogue_hint.Get();
    if (hint == nullptr || !hint->GetGameObject().ActiveSelf()) {
        return {};
    }
    const engine::RichText* message = hint->GetGameObject().GetComponentInChildren<engine::RichText>();
    return message != nullptr ? message->Text() : std::string();
}

// Runs the action only if the window still exists when the delay is over. The action receives the
// window as an argument, so callers need not capture a pointer that may have died in between.
void RecruitWindow::After(float seconds, std::function<void(RecruitWindow&)> action) {
    engine::Handle<RecruitWindow> self(this);
    GetEngine()
        .Tweens()
        .DelayedCall(
            seconds,
            [self, action = std::move(action)] {
                if (RecruitWindow* window = self.Get()) {
                    action(*window);
                }
            },
            false)
        .SetLink(GetGameObject());
}

// Brings the window in line with a state. A paid round goes BeforePaid, DuringPaid, AfterPaid and
// back to BeforePaid; a free recruit in the queue inserts AfterFree, BeforeFree and DuringFree.
// The buy buttons, the close button and CanClose share before_paid, so closing is not offered
// while recruits are still being played or waiting.
void RecruitWindow::StateUpdated(RecruitState state) {
    const bool before_paid = state == RecruitState::BeforePaidRecruiting;
    if (ui_views::ButtonTextIcon* free = m_free.Get()) {
        free->GetGameObject().SetActive(state == RecruitState::BeforeFreeRecruiting);
    }
    for (engine::Component* button : {static_cast<engine::Component*>(m_buy.Get()),
                                      static_cast<engine::Component*>(m_buy10.Get()),
                                      static_cast<engine::Component*>(m_close.Get())}) {
        if (button != nullptr) {
            button->GetGameObject().SetActive(before_paid);
        }
    }
    CanClose().SetValue(before_paid);
    HorseView* horse = m_horse.Get();
    switch (state) {
    case RecruitState::BeforePaidRecruiting:
        // Past the recruit table's end the hint says what the progress text says.
        ShowHint(foundation::Localize(PHRASE_FREE, {NeededCountText()}));
        break;
    case RecruitState::DuringPaidRecruiting:
    case RecruitState::DuringFreeRecruiting:
        ChooseRandomObstacle();
        // A paid recruit ends the run of free ones and a free one extends it. The new value picks
        // the next record and with it the needed count in the progress text.
        m_free_recruits_in_row_count.SetValue(
            state == RecruitState::DuringPaidRecruiting ? 0 : m_free_recruits_in_row_count.Value() + 1);
        if (horse != nullptr) {
            horse->PlayIdleOpenAnimation().Done();
        }
        if (FireworkView* firework = m_firework.Get()) {
            firework->GetGameObject().SetActive(false);
        }
        break;
    case RecruitState::AfterPaidRecruiting:
    case RecruitState::AfterFreeRecruiting: {
        const bool lucky = state == RecruitState::AfterFreeRecruiting;
        // The phrase key is a format string chosen at run time, hence fmt::runtime; it is filled
        // with 1 first, and the resulting key is localized.
        ShowHint(foundation::Localize(fmt::format(fmt::runtime(lucky ? PHRASE_LUCKY : PHRASE_UNLUCKY), 1)));
        engine::Handle<RecruitWindow> self(this);
        // Runs when the horse has closed, or at once without a horse, so the state moves on either
        // way. After _delayBetweenRecruits the lucky case offers the free button and the other one
        // the buy and close buttons.
        auto closed = [self, lucky] {
            RecruitWindow* window = self.Get();
            if (window == nullptr) {
                return;
            }
            if (HorseView* closing = window->m_horse.Get()) {
                closing->PlayIdleCloseAnimation().Done();
            }
            if (FireworkView* firework = window->m_firework.Get(); lucky && firework != nullptr) {
                firework->PlayFireAnimation();
            }
            window->After(window->_delayBetweenRecruits, [lucky](RecruitWindow& later) {
                later.m_state.SetValue(lucky ? RecruitState::BeforeFreeRecruiting
                                             : RecruitState::BeforePaidRecruiting);
            });
        };
        if (horse != nullptr) {
            horse->PlayCloseAnimation().Done(closed);
        } else {
            closed();
        }
        break;
    }
    // Showing the free button above is all this state needs; its press goes to ShowNextRecruit.
    case RecruitState::BeforeFreeRecruiting:
        break;
    }
}

// Points that are gone are dropped and the rest keep their order, so the first one left is where a
// figure is set down.
std::vector<PathPoint*> RecruitWindow::Path() const {
    std::vector<PathPoint*> path;
    for (const engine::Handle<PathPoint>& point : m_path) {
        if (PathPoint* alive = point.Get()) {
            path.push_back(alive);
        }
    }
    return path;
}

std::vector<engine::GameObject*> RecruitWindow::WonEntries() const {
    std::vector<engine::GameObject*> entries;
    if (const ui::ScrollableContainer* won = m_won.Get()) {
        for (const engine::Handle<engine::RectTransform>& element : won->Elements()) {
            if (engine::RectTransform* rect = element.Get()) {
                entries.push_back(&rect->GetGameObject());
            }
        }
    }
    return entries;
}

// The buy buttons' subscriptions sit on the player's amounts, which do not belong to the window,
// so they have to be ended with it.
void RecruitWindow::OnDestroy() {
    m_subscriptions.Dispose();
    ui::AbstractWindow::OnDestroy();
}

// Shows the granted items of all answers this window received in one go; with none granted nothing
// is shown.
void RecruitWindow::OnClose() {
    ui::AbstractWindow::OnClose();
    player::PlayerContext* context = Player();
    player::IGameRoot* root = context != nullptr ? context->Root() : nullptr;
    if (root != nullptr && !m_claimed_items.empty()) {
        root->ShowClaimed(m_claimed_items);
    }
}

void RecruitWindow::RegisterTemplate(engine::Engine& engine) {
    RegisterRecruitSceneTemplates(engine);
    if (!engine.HasTemplate(FIGURE_TEMPLATE)) {
        engine.RegisterTemplate(FIGURE_TEMPLATE, BuildFigure);
    }
    if (!engine.HasTemplate(UNIT_CARD_TEMPLATE)) {
        engine.RegisterTemplate(UNIT_CARD_TEMPLATE, BuildUnitCard);
    }
    if (!engine.HasTemplate(MINI_CARD_TEMPLATE)) {
        engine.RegisterTemplate(MINI_CARD_TEMPLATE, BuildMiniCardCount);
    }
    RegisterDropItemTemplate(engine, REWARD_TEMPLATE);
    frames::RegisterWindowTemplate<RecruitWindow>(engine, BuildTemplate);
}

// Builds the object tree and collects its pieces in Parts. SetParts comes last, because it copies
// the pointers and would miss a part filled in later.
void RecruitWindow::BuildTemplate(engine::GameObject& root) {
    engine::Engine& engine = root.GetEngine();
    engine::GameObject& content = *frames::MakePopup(root, CONTENT_SIZE).content;
    Parts parts;
    parts.title = &frames::Label(content, "Title", {900.0f, 100.0f}, {0.0f, 780.0f});
    parts.recruit_count = &frames::Label(content, "RecruitCount", {300.0f, 60.0f}, {0.0f, 680.0f});
    engine::GameObject& close_object = frames::Box(content, "Close", {100.0f, 100.0f}, {460.0f, 790.0f});
    auto& close_button = close_object.AddComponent<engine::Button>();
    auto& close = close_object.AddComponent<ui::BasicButton>();
    close.SetButton(&close_button);
    close_object.AddComponent<ui::WindowCloser>();
    parts.close = &close;

    engine::GameObject& king = frames::Box(content, "King", {200.0f, 240.0f}, {-380.0f, 420.0f});
    king.GetComponent<engine::Image>()->SetRaycastTarget(false);
    parts.king_head = &engine.CreateObject("Head", &king);
    frames::AddRect(*parts.king_head, {80.0f, 80.0f}, {60.0f, 80.0f});
    engine::GameObject& hint_object = frames::Box(content, "Hint", {560.0f, 180.0f}, {60.0f, 460.0f});
    hint_object.GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::RichText& message = frames::Label(hint_object, "Message", {520.0f, 150.0f});
    auto& hint = hint_object.AddComponent<ui::TextHint>();
    hint.SetTexts(nullptr, &message);
    hint_object.SetActive(false);
    parts.dialogue_hint = &hint;

    engine::GameObject& scene = engine.CreateObject("Scene", &content);
    frames::AddRect(scene, {1000.0f, 500.0f});
    engine::GameObject& path = engine.CreateObject("Path", &scene);
    for (std::size_t i = 0; i < std::size(PATH_X); ++i) {
        engine::GameObject& point = engine.CreateObject("Point" + std::to_string(i), &path);
        point.GetTransform().SetLocalPosition({PATH_X[i], PATH_Y, 0.0f});
        parts.path.push_back(&point.AddComponent<PathPoint>());
    }
    // Guard1 stands at (-270, 80) and Guard2 at (-90, 80), each straight above the one point it
    // attacks. ATTACK lasts 0.8 s, longer than the default kill latency of 0.5 s, so the kill
    // falls within the animation.
    for (std::size_t i = 0; i < std::size(GUARD_POINTS); ++i) {
        engine::GameObject& guard = engine.CreateObject("Guard" + std::to_string(i + 1), &scene);
        guard.GetTransform().SetLocalPosition({PATH_X[GUARD_POINTS[i]], PATH_Y + 160.0f, 0.0f});
        AddSceneAnimator(guard, "recruit guard",
                         {{ObstacleView::IDLE.Name(), 1.0f, true}, {ObstacleView::ATTACK.Name(), 0.8f, false}});
        auto& obstacle = guard.AddComponent<ObstacleView>();
        obstacle._attackPoints.emplace_back(parts.path[GUARD_POINTS[i]]);
        obstacle._projectilePrefab = ObstacleView::PROJECTILE_TEMPLATE;
        parts.obstacles.push_back(&obstacle);
    }
    engine::GameObject& horse = engine.CreateObject("Horse", &scene);
    horse.GetTransform().SetLocalPosition({PATH_X[std::size(PATH_X) - 1], PATH_Y + 40.0f, 0.0f});
    AddSceneAnimator(horse, "recruit horse",
                     {{HorseView::IDLE_CLOSE.Name(), 1.0f, true},
                      {HorseView::IDLE_OPEN.Name(), 1.0f, true},
                      {HorseView::IN.Name(), 0.3f, false},
                      {HorseView::CLOSE.Name(), 0.4f, false}});
    parts.horse = &horse.AddComponent<HorseView>();
    // The path has to be filled by now: its last point, at the horse's own x of 450, is where
    // figures board.
    parts.horse->SetOnBoardPoint(parts.path.back());
    engine::GameObject& firework = engine.CreateObject("Firework", &scene);
    AddSceneAnimator(firework, "recruit firework", {{FireworkView::FIRE.Name(), 1.0f, true}});
    parts.firework = &firework.AddComponent<FireworkView>();
    engine::GameObject& figures = engine.CreateObject("Figures", &scene);
    engine::GameObject& pattern = engine.CreateObject("UnitView", &figures);
    BuildFigure(pattern);
    parts.unit_view = pattern.GetComponent<UnitUIView>();

    engine::GameObject& won = engine.CreateObject("Won", &content);
    engine::RectTransform& viewport = frames::AddRect(won, {1000.0f, 220.0f}, {0.0f, -420.0f});
    auto& scroll = won.AddComponent<engine::ScrollRect>();
    scroll.SetViewport(&viewport);
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    engine::GameObject& list = engine.CreateObject("List", &won);
    engine::RectTransform& list_rect = frames::AddRect(list, {1000.0f, 200.0f});
    auto& row = list.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(10.0f);
    row.SetChildAlignment(engine::TextAnchor::MiddleLeft);
    scroll.SetContent(&list_rect);
    auto& container = won.AddComponent<ui::ScrollableContainer>();
    container.SetScrollRect(&scroll);
    parts.won = &container;

    // The free button overlaps both buy buttons: 300 wide, it spans -150 to 150, and they span
    // -350 to -50 and 50 to 350. That works because StateUpdated shows either the one or the other
    // two.
    parts.free = &RecruitButtonAt(content, "RecruitFree", {0.0f, -640.0f});
    parts.buy = &RecruitButtonAt(content, "RecruitBuy", {-200.0f, -640.0f});
    parts.buy10 = &RecruitButtonAt(content, "RecruitBuy10", {200.0f, -640.0f});
    root.AddComponent<RecruitWindow>().SetParts(parts);
}

} // namespace windows
