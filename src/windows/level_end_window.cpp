/*
 * Shows the result of a battle and carries out the doubled reward for an advert. Init stores the
 * services, the answer and the drop, fills the labels, wires the buttons, chooses the visible
 * groups, and then starts the contribution animation and the drop. The advert button leads to
 * OnAdvertReward, which applies the level-end answer, sends the request and closes the window once
 * it settles. Callbacks reach the window through handles, because tweens and requests can finish
 * after it is gone. The object names in the template have to match the paths Init looks up.
 */
#include "windows/level_end_window.h"

#include "battle/game_stats.h"
#include "battle/game_stats_base.h"
#include "battle/level_end_answer.h"
#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/slider.h"
#include "foundation/game_hooks.h"
#include "network/operations/level_double_reward_operation.h"
#include "network/query_manager.h"
#include "network/server_data_updater.h"
#include "player/user_data.h"
#include "static_data/player_level.h"
#include "ui/button_text.h"
#include "ui_views/ad_reward_button.h"
#include "ui_views/drop_controller.h"
#include "ui_views/item_count_view.h"
#include "ui_views/player_panels.h"
#include "windows/drop_copies.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <fmt/format.h>

namespace windows {

namespace {

constexpr const char* TAG = "[LevelEndWindow] ";
constexpr const char* LOSE_TITLE = "lose_title";
constexpr const char* WAVE_TITLE = "wave_title";
constexpr const char* CONTRIBUTION_TITLE = "contribution_title";
constexpr const char* NEXT = "next";
constexpr const char* GET_X2 = "get_x2";
constexpr const char* LOBBY = "lobby";
constexpr const char* DROP_ITEM_TEMPLATE = "Windows/LevelEndWindow/DropItem";
// Has to match the "Drop" and "DropItem" objects that RegisterLevelEndTemplate creates under the
// content.
constexpr const char* DROP_PATTERN = "Content/Drop/DropItem";

// A path that isn't found is skipped, so a template without that group still opens.
void SetActive(const engine::GameObject& root, std::string_view path, bool active) {
    if (engine::GameObject* object = root.Find(path)) {
        object->SetActive(active);
    }
}

} // namespace

engine::Handle<LevelEndWindow> LevelEndWindow::Of(const battle::GameStatsBase& stats,
                                                  const std::vector<static_data::ItemCount>& drop,
                                                  std::shared_ptr<battle::LevelEndAnswer> answer,
                                                  const LevelEndServices& services) {
    // The other windows stay open (false) and minimize is on (true). The lambda borrows the
    // arguments and moves the answer out, so it is good for one run, before Of returns.
    return windows::Of<LevelEndWindow>(
        false, true, [&](LevelEndWindow& window) { window.Init(stats, drop, std::move(answer), services); });
}

void LevelEndWindow::Init(const battle::GameStatsBase& stats, const std::vector<static_data::ItemCount>& drop,
                          std::shared_ptr<battle::LevelEndAnswer> answer, const LevelEndServices& services) {
    // The struct is copied but its pointers are borrowed: the objects behind them have to outlive
    // their use here and in the later callbacks.
    m_services = services;
    m_answer = std::move(answer);
    m_drop = drop;
    const engine::GameObject& root = GetGameObject();
    frames::SetLabelAt(root, "Content/Title", foundation::Localize(LOSE_TITLE));
    frames::SetLabelAt(root, "Content/WaveTitle", foundation::Localize(WAVE_TITLE));
    frames::SetLabelAt(root, "Content/WaveNum", std::to_string(stats.Wave));
    frames::SetLabelAt(root, "Content/Contribution/ContributionTitle", foundation::Localize(CONTRIBUTION_TITLE));

    engine::Handle<LevelEndWindow> self(this);
    auto close = [self] {
        if (LevelEndWindow* window = self.Get()) {
            window->Close();
        }
    };
    // Both buttons do the same thing and differ only in text and group; the code below shows one
    // group at a time.
    for (auto [path, key] : {std::pair{"Content/NextGroup/Next", NEXT}, std::pair{"Content/LobbyGroup/Lobby", LOBBY}}) {
        if (ui::ButtonText* button = frames::ButtonAt(root, path)) {
            button->SetText(foundation::Localize(key));
            button->SetOnClick(close);
        }
    }
    if (ui::ButtonText* x2 = frames::ButtonAt(root, "Content/X2ForAd")) {
        x2->SetText(foundation::Localize(GET_X2));
        // Without settings the button is set up with advert id 0.
        const std::int32_t advert = m_services.settings != nullptr ? m_services.settings->LevelDoubleAdvertId : 0;
        // The first callback starts the doubling with the advert's options; the second only closes
        // the window, leaving the reward as it was.
        ui_views::SetupAdRewardButton(
            *x2, advert,
            [self](const network::AdOptions& options) {
                if (LevelEndWindow* window = self.Get()) {
                    window->OnAdvertReward(options);
                }
            },
            close);
    }

    // Only GameStats knows a partner. For any other kind of stats the cast gives null, and the
    // battle counts as one with a bot.
    const auto* game_stats = dynamic_cast<const battle::GameStats*>(&stats);
    player::UserData* coop = game_stats != nullptr ? game_stats->Coop() : nullptr;
    // A partner with the default uid also counts as a bot, which hides the contribution block.
    const bool with_bot = coop == nullptr || coop->IsDefaultUid();
    bool next = true;
    if (!with_bot && m_services.user != nullptr && m_services.settings != nullptr) {
        const static_data::PlayerLevel* level = m_services.user->Level().Value();
        const std::int32_t level_id = level != nullptr ? level->Id : 0;
        // Against a real partner the player's level decides the button. With a minimum of 5, level
        // 4 gets "Next" and level 5 gets "Lobby"; a missing level counts as 0. Against a bot, or
        // without a user or settings, "Next" stays.
        next = level_id < m_services.settings->MinPlayerLevelForX2InLevelEnd;
    }
    SetActive(root, "Content/NextGroup", next);
    SetActive(root, "Content/LobbyGroup", !next);
    SetActive(root, "Content/Contribution", !with_bot);
    // Both panels are set even when there is no user, so SetUser is handed null for an absent
    // partner.
    for (auto [path, shown] :
         {std::pair{"Content/CurrentPlayer", m_services.user}, std::pair{"Content/OtherPlayer", coop}}) {
        engine::GameObject* panel = root.Find(path);
        if (auto* view = panel != nullptr ? panel->GetComponent<ui_views::PlayerInfoPanel>() : nullptr) {
            view->SetUser(shown);
        }
    }
    ShowContribution(stats.Player.Damage, stats.Bot.Damage, stats.PlayerPrc());
    ShowDrop();
}

// Runs two tweens of equal length, one for the bar and one for the percent labels. With damage of
// 300 and 100 and a share of 75, the bar's range is 0 to 400 and it stops at 300, while the labels
// end at 75% and 25%.
void LevelEndWindow::ShowContribution(float player_damage, float other_damage, int player_prc) {
    const engine::GameObject& root = GetGameObject();
    engine::GameObject* slider_object = root.Find("Content/Contribution/Slider");
    engine::TweenManager& tweens = GetEngine().Tweens();
    if (auto* slider = slider_object != nullptr ? slider_object->GetComponent<engine::Slider>() : nullptr) {
        engine::Handle<engine::Slider> bar(slider);
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(player_damage + other_damage);
        slider->SetValue(0.0f);
        // The link ties the tween to the window's object, and the handle covers a slider that
        // disappears earlier: the getter then gives 0 and the setter does nothing.
        tweens
            .To([bar] { return bar ? bar->Value() : 0.0f; },
                [bar](float value) {
                    if (engine::Slider* alive = bar.Get()) {
                        alive->SetValue(value);
                    }
                },
                player_damage, CONTRIBUTION_TIME)
            .SetEase(engine::Ease::InOutQuad)
            .SetLink(GetGameObject());
    }
    engine::Handle<LevelEndWindow> self(this);
    // The partner's label is derived from the player's, so the two add up to 100: 37 gives "37%"
    // and "63%".
    auto show = [self](int counter) {
        if (LevelEndWindow* window = self.Get()) {
            frames::SetLabelAt(window->GetGameObject(), "Content/Contribution/Current", fmt::format("{}%", counter));
            frames::SetLabelAt(window->GetGameObject(), "Content/Contribution/Other",
                               fmt::format("{}%", 100 - counter));
        }
    };
    // Replaces the template's texts at once with 0% and 100%, before the tween's first step.
    show(0);
    // The getter and the setter share this value and outlive the method, so it lives on the heap
    // and not on the stack.
    auto counter = std::make_shared<float>(0.0f);
    tweens
        .To([counter] { return *counter; },
            [counter, show](float value) {
                *counter = value;
                // The cast drops the fraction, so 41.9 still shows as 41% and 59%.
                show(static_cast<int>(value));
            },
            static_cast<float>(player_prc), CONTRIBUTION_TIME)
        .SetLink(GetGameObject());
}

void LevelEndWindow::ShowDrop() {
    ShowDropCopies(GetGameObject(), DROP_PATTERN, DROP_ITEM_TEMPLATE, m_drop);
}

void LevelEndWindow::OnAdvertReward(const network::AdOptions& options) {
    // Sets the flag and tests its old value in one step, so a second call returns before it can
    // send another request. The flag is not reset, even after a failure: one attempt per window.
    if (std::exchange(m_doubling, true)) {
        return;
    }
    // The doubled answer's counts build on the level end's: it must be in place before that answer arrives.
    if (m_answer) {
        m_answer->ApplyOnce();
    }
    engine::Handle<LevelEndWindow> self(this);
    auto close = [self] {
        if (LevelEndWindow* window = self.Get()) {
            window->Close();
        }
    };
    network::QueryManager* queries = m_services.queries;
    // By now the level-end answer has been applied, so only the doubling is lost here.
    if (queries == nullptr) {
        core::GameLogger::error(std::string(TAG) + "No request service for the doubled reward");
        close();
        return;
    }
    // The updater and the drop getter are copied out of the window, because the answer may arrive
    // after it is gone. The updater is a plain pointer and has to live until then.
    network::IServerDataUpdater* updater = m_services.updater;
    std::function<ui_views::DropController*()> drops = m_services.drops;
    queries->RequestPromise(std::make_shared<network::LevelDoubleRewardOperation>(options))
        .Done(
            [updater, drops, close](const std::shared_ptr<const network::BaseApiResponse>& answer) {
                // A null answer changes nothing but still closes the window.
                if (answer) {
                    if (updater != nullptr) {
                        updater->Update(*answer);
                    }
                    // The controller is asked for only when the answer arrives, so it is the
                    // current one and not the one from the time of the request.
                    ui_views::DropController* controller = drops ? drops() : nullptr;
                    if (controller != nullptr && answer->Drop) {
                        controller->DropItems(&*answer->Drop, engine::Vector3{}, true);
                    }
                }
                close();
            },
            [close](const engine::Error& error) {
                // A failed request is only logged and closes the window; the level-end answer
                // applied earlier stays in force.
                core::GameLogger::warning(std::string(TAG) + "The doubled reward failed: " + error.ToString());
                close();
            });
}

void RegisterLevelEndTemplate(engine::Engine& engine) {
    // Registers the item under the same name that ShowDrop passes on for its copies.
    RegisterDropItemTemplate(engine, DROP_ITEM_TEMPLATE);
    frames::RegisterWindowTemplate<LevelEndWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {1000.0f, 1500.0f}).content;
        frames::Label(content, "Title", {900.0f, 100.0f}, {0.0f, 660.0f});
        frames::Label(content, "WaveTitle", {440.0f, 70.0f}, {-220.0f, 540.0f});
        frames::Label(content, "WaveNum", {440.0f, 70.0f}, {220.0f, 540.0f});
        frames::PlayerPanel(content, "CurrentPlayer", {-250.0f, 360.0f});
        frames::PlayerPanel(content, "OtherPlayer", {250.0f, 360.0f});
        engine::GameObject& contribution = root.GetEngine().CreateObject("Contribution", &content);
        frames::AddRect(contribution, {900.0f, 260.0f}, {0.0f, 120.0f});
        frames::Label(contribution, "ContributionTitle", {880.0f, 70.0f}, {0.0f, 90.0f});
        engine::GameObject& slider = frames::Box(contribution, "Slider", {700.0f, 40.0f}, {0.0f, 0.0f});
        // The bar only displays the share, so the player can't drag it.
        slider.AddComponent<engine::Slider>().SetInteractable(false);
        frames::Label(contribution, "Current", {160.0f, 60.0f}, {-380.0f, -80.0f});
        frames::Label(contribution, "Other", {160.0f, 60.0f}, {380.0f, -80.0f});
        engine::GameObject& drop = root.GetEngine().CreateObject("Drop", &content);
        frames::AddRect(drop, {900.0f, 200.0f}, {0.0f, -170.0f});
        engine::GameObject& pattern = root.GetEngine().CreateObject("DropItem", &drop);
        BuildDropItem(pattern);
        frames::TextButton(content, "X2ForAd", {0.0f, -420.0f});
        engine::GameObject& next_group = root.GetEngine().CreateObject("NextGroup", &content);
        frames::AddRect(next_group, {400.0f, 140.0f}, {0.0f, -580.0f});
        frames::TextButton(next_group, "Next", {});
        engine::GameObject& lobby_group = root.GetEngine().CreateObject("LobbyGroup", &content);
        // Same place and size as "NextGroup": Init has to keep exactly one of the two active, or
        // the buttons would overlap.
        frames::AddRect(lobby_group, {400.0f, 140.0f}, {0.0f, -580.0f});
        frames::TextButton(lobby_group, "Lobby", {});
        root.AddComponent<LevelEndWindow>();
    });
}

} // namespace windows
