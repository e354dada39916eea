/*
 * Opens three windows around a battle and builds their templates: the wait for a co-op partner,
 * the introduction of the two players and the offer of a hunt. Each static Of passes a callback to
 * windows::Of that runs Init on the window, and Init fills the children it finds by path under
 * "Content". Those paths must match the names given in RegisterBattleStartTemplates, whose
 * templates have to be registered before a window is opened. Two of the windows report back
 * through a promise they own, while the introduction just closes after a delay. Timer and click
 * callbacks hold a handle to their window and do nothing once it is gone.
 */
#include "windows/battle_start_windows.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "foundation/utils_timing.h"
#include "foundation/utils_tween.h"
#include "player/user_data.h"
#include "static_data/monster.h"
#include "ui/button_text.h"
#include "ui_views/icon_placer.h"
#include "ui_views/item_count_view.h"
#include "ui_views/player_panels.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

namespace windows {

namespace {

// Localisation keys, not display text: they go through foundation::Localize before reaching a
// label or button.
constexpr const char* LOOKING_FOR_COOP_TITLE = "looking_for_coop_title";
constexpr const char* LOOKING_FOR_COOP_TEXT = "looking_for_coop_text";
constexpr const char* CANCEL = "cancel";
constexpr const char* BOT_INTO = "bot_into";
constexpr const char* PLAYER_INTO = "player_into";
constexpr const char* HUNTING_TITLE = "hunting_title";
constexpr const char* HUNTING_TIME = "hunting_time";
constexpr const char* REWARD = "reward";
constexpr const char* START_HUNT = "hunting_button";

} // namespace

// --- the partner search ---

engine::Handle<LookingForCoopWindow> LookingForCoopWindow::Of(const player::UserData* user, engine::Random& random) {
    // Drawn once, between 2 and 5 seconds, and captured by value, so the window never needs the
    // random source itself.
    const float wait = random.Range(SEARCH_MIN, SEARCH_MAX);
    return windows::Of<LookingForCoopWindow>(false, true,
                                             [user, wait](LookingForCoopWindow& window) { window.Init(user, wait); });
}

void LookingForCoopWindow::Init(const player::UserData* user, float wait) {
    const engine::GameObject& root = GetGameObject();
    frames::SetLabelAt(root, "Content/Title", foundation::Localize(LOOKING_FOR_COOP_TITLE));
    // Closing by the back button would bypass Cancel and leave m_result unsettled, so whoever
    // waits on it would hear nothing.
    SetCanCloseByBackButton(false);
    engine::Handle<LookingForCoopWindow> self(this);
    if (ui::ButtonText* button = frames::ButtonAt(root, "Content/Button")) {
        button->SetText(foundation::Localize(CANCEL));
        // A null user counts as being outside the tutorial, so the button stays visible; any
        // tutorial step other than 0 hides it.
        button->GetGameObject().SetActive(user == nullptr || user->Tutor() == 0);
        button->SetOnClick([self] {
            if (LookingForCoopWindow* window = self.Get()) {
                window->Cancel();
            }
        });
    }
    // Drawn once by hand, so the text is there before the first tick 0.3 seconds later.
    m_dot_count = 1;
    ShowDots();
    m_dots = foundation::Utils::ForEachTime(DOTS_INTERVAL, [self] {
        if (LookingForCoopWindow* window = self.Get()) {
            // Cycles 1, 2, 3, 1: for example 2 % 3 + 1 = 3, then 3 % 3 + 1 = 1, so there is always
            // at least one dot.
            window->m_dot_count = window->m_dot_count % 3 + 1;
            window->ShowDots();
        }
    });
    // The search itself is only this wait, in unscaled time; the battle closes the window once it has its partner.
    foundation::Utils::Wait(wait, GetGameObject(), true).Then([self] {
        if (LookingForCoopWindow* window = self.Get()) {
            // The wait and the cancel button can both try to settle the same promise, hence the
            // Once helpers on both paths. Resolving does not close the window.
            foundation::Utils::ResolveOnce(window->m_result);
        }
    });
}

void LookingForCoopWindow::ShowDots() {
    // Starts from the localised text on every call, so dots do not pile up between ticks. Each dot
    // at the end is matched by a space in front, which pads both sides: with a count of 2, "Wait"
    // becomes "  Wait..".
    std::string text = foundation::Localize(LOOKING_FOR_COOP_TEXT);
    for (int i = 0; i < m_dot_count; ++i) {
        text = " " + text + ".";
    }
    frames::SetLabelAt(GetGameObject(), "Content/Text", text);
}

void LookingForCoopWindow::Cancel() {
    // Rejects before closing, because the promise is a member and goes away with the window.
    foundation::Utils::RejectOnce(m_result);
    Close();
}

void LookingForCoopWindow::OnDestroy() {
    // The repeating timer was not tied to the game object when it was started, unlike the wait, so
    // it is stopped here.
    m_dots.Dispose();
    ui::AbstractWindow::OnDestroy();
}

// --- the partner introduction ---

engine::Handle<CoopIntroWindow> CoopIntroWindow::Of(player::UserData* user, player::UserData* coop) {
    return windows::Of<CoopIntroWindow>(false, true,
                                        [user, coop](CoopIntroWindow& window) { window.Init(user, coop); });
}

void CoopIntroWindow::Init(player::UserData* user, player::UserData* coop) {
    const engine::GameObject& root = GetGameObject();
    frames::SetLabelAt(root, "Content/BotText", foundation::Localize(BOT_INTO));
    frames::SetLabelAt(root, "Content/PlayerText", foundation::Localize(PLAYER_INTO));
    // Pairs each panel with its player: the local one in "Player", the partner in "Bot". A missing
    // panel or component is skipped.
    for (auto [path, shown] : {std::pair{"Content/Player", user}, std::pair{"Content/Bot", coop}}) {
        engine::GameObject* panel = root.Find(path);
        if (auto* view = panel != nullptr ? panel->GetComponent<ui_views::PlayerInfoPanel>() : nullptr) {
            view->SetUser(shown);
        }
    }
    SetCanCloseByBackButton(false);
    engine::Handle<CoopIntroWindow> self(this);
    // With the back button off, this timer is what closes the window, after 3 seconds. It passes
    // false where the partner search passes true for unscaled time, so the delay follows the
    // game's time scale.
    foundation::Utils::Wait(SHOW_TIME, GetGameObject(), false).Then([self] {
        if (CoopIntroWindow* window = self.Get()) {
            window->Close();
        }
    });
}

// --- the hunting offer ---

engine::Handle<HuntingWindow> HuntingWindow::Of(const static_data::Monster& monster, std::int64_t hunt_duration) {
    // The monster is captured by reference, so it must stay alive until the callback has run.
    return windows::Of<HuntingWindow>(
        false, true, [&monster, hunt_duration](HuntingWindow& window) { window.Init(monster, hunt_duration); });
}

void HuntingWindow::Init(const static_data::Monster& monster, std::int64_t hunt_duration) {
    const engine::GameObject& root = GetGameObject();
    frames::SetLabelAt(root, "Content/Title", foundation::Localize(HUNTING_TITLE));
    frames::SetLabelAt(root, "Content/MonsterName", monster.Name());
    frames::SetLabelAt(root, "Content/MonsterDesc", monster.Desc());
    frames::SetLabelAt(root, "Content/Time",
                       foundation::TextFormatting::GetCharNumericTime(hunt_duration, true, -1, false, false));
    frames::SetLabelAt(root, "Content/TimeDesc", foundation::Localize(HUNTING_TIME));
    frames::SetLabelAt(root, "Content/RewardDesc", foundation::Localize(REWARD));
    if (engine::GameObject* icon = root.Find("Content/MonsterIcon")) {
        // Both handlers are empty on purpose of the flow: a failed load is swallowed and the offer
        // stays usable without its picture.
        ui_views::IconPlacer::LoadFromAssets(icon->GetComponent<engine::Image>(), monster.IconPath(), true, true, false)
            .Done([](const ui_views::IconPlacer::SpritePtr&) {}, [](const engine::Error&) {});
    }
    engine::GameObject* reward = root.Find("Content/Reward");
    if (auto* view = reward != nullptr ? reward->GetComponent<ui_views::ItemCountView>() : nullptr) {
        // Passes a pointer to the reward inside the monster, not a copy, or null when the monster
        // has none.
        view->SetItemCount(monster.Reward ? &*monster.Reward : nullptr)
            .Done([](const ui_views::ItemCountView::SpritePtr&) {}, [](const engine::Error&) {});
    }
    engine::Handle<HuntingWindow> self(this);
    if (ui::ButtonText* button = frames::ButtonAt(root, "Content/Button")) {
        button->SetText(foundation::Localize(START_HUNT));
        button->SetOnClick([self] {
            if (HuntingWindow* window = self.Get()) {
                // Resolved before Close, while the window that owns the promise still exists.
                foundation::Utils::ResolveOnce(window->m_start_hunt);
                window->Close();
            }
        });
    }
}

// --- the templates ---

void RegisterBattleStartTemplates(engine::Engine& engine) {
    // The child names here are the ones Init looks up, so "Button" is found as "Content/Button";
    // renaming one means changing both places.
    frames::RegisterWindowTemplate<LookingForCoopWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {840.0f, 600.0f}).content;
        frames::Label(content, "Title", {760.0f, 100.0f}, {0.0f, 200.0f});
        frames::Label(content, "Text", {760.0f, 200.0f}, {0.0f, 20.0f});
        frames::TextButton(content, "Button", {0.0f, -200.0f});
        root.AddComponent<LookingForCoopWindow>();
    });
    // Each text shares the x offset of its panel, -250 for the player and 250 for the partner,
    // which keeps them in two columns.
    frames::RegisterWindowTemplate<CoopIntroWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {1000.0f, 700.0f}).content;
        frames::PlayerPanel(content, "Player", {-250.0f, 100.0f});
        frames::PlayerPanel(content, "Bot", {250.0f, 100.0f});
        frames::Label(content, "PlayerText", {400.0f, 80.0f}, {-250.0f, -100.0f});
        frames::Label(content, "BotText", {400.0f, 80.0f}, {250.0f, -100.0f});
        root.AddComponent<CoopIntroWindow>();
    });
    frames::RegisterWindowTemplate<HuntingWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {900.0f, 1100.0f}).content;
        frames::Label(content, "Title", {800.0f, 100.0f}, {0.0f, 460.0f});
        frames::Box(content, "MonsterIcon", {240.0f, 240.0f}, {0.0f, 260.0f});
        frames::Label(content, "MonsterName", {800.0f, 70.0f}, {0.0f, 100.0f});
        frames::Label(content, "MonsterDesc", {800.0f, 140.0f}, {0.0f, -10.0f});
        frames::Label(content, "TimeDesc", {380.0f, 60.0f}, {-200.0f, -130.0f});
        frames::Label(content, "Time", {380.0f, 60.0f}, {-200.0f, -190.0f});
        frames::Label(content, "RewardDesc", {380.0f, 60.0f}, {200.0f, -130.0f});
        engine::GameObject& reward = frames::Box(content, "Reward", {120.0f, 120.0f}, {200.0f, -230.0f});
        // The count label is a child of the reward box, not of the content, and the item view
        // added next is given both the box's image and this label.
        engine::RichText& count = frames::Label(reward, "Count", {160.0f, 50.0f}, {0.0f, -80.0f});
        reward.AddComponent<ui_views::ItemCountView>().SetParts(reward.GetComponent<engine::Image>(), &count);
        frames::TextButton(content, "Button", {0.0f, -420.0f});
        root.AddComponent<HuntingWindow>();
    });
}

} // namespace windows
