/*
 * Shows the results of offline battles and their rewards in a window that is held open until a
 * collect succeeds. Of passes the games to Init, which wires the two collect buttons, makes one
 * copy per battle and per reward, and turns CanClose off. Both buttons lead to CollectRewards, one
 * with no advert data and the other with the advert's id and options; its success handler shows
 * the drop, turns CanClose on and closes. Each ContributionView animates its battle with two
 * tweens, one for the bar and one for the percentages, that share a duration.
 */
#include "windows/offline_earnings_window.h"

#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/ui/layout_group.h"
#include "foundation/game_hooks.h"
#include "network/base_api_response.h"
#include "network/operations/collect_offline_reward_operation.h"
#include "player/game_root.h"
#include "player/player_context.h"
#include "player/server_action.h"
#include "player/user_data.h"
#include "player/user_offline_earnings.h"
#include "static_data/static_data.h"
#include "ui_views/ad_reward_button.h"
#include "ui_views/item_count_view.h"
#include "ui_views/views_hooks.h"
#include "windows/drop_copies.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <fmt/format.h>

namespace windows {

namespace {

// Copies of the pattern under its parent, one per entry, each filled by fill; the pattern ends hidden.
template <class View, class Entry, class Fill>
void DrawCopies(View* pattern, const std::string& copy_template, const std::vector<Entry>& entries, Fill fill) {
    // The pattern only tells where the copies go; the copies themselves are made from
    // copy_template.
    engine::GameObject* parent = pattern != nullptr ? pattern->GetGameObject().Parent() : nullptr;
    if (parent == nullptr || entries.empty()) {
        // An empty list leaves the pattern untouched, so it stays hidden only because the window
        // template already created it inactive.
        return;
    }
    pattern->GetGameObject().SetActive(true);
    for (const Entry& entry : entries) {
        engine::GameObject* copy = parent->GetEngine().Instantiate(copy_template, parent);
        // A copy that could not be made, or that lacks the View component, is skipped and the loop
        // goes on to the next entry.
        if (auto* view = copy != nullptr ? copy->GetComponent<View>() : nullptr) {
            fill(*view, entry);
        }
    }
    pattern->GetGameObject().SetActive(false);
}

// Used twice, as the builder of the registered copy template and for the hidden pattern inside the
// window, so a layout change here reaches both.
void BuildContributionView(engine::GameObject& view) {
    frames::AddRect(view, {900.0f, 300.0f});
    ContributionView::Parts parts;
    parts.wave_num = &frames::Label(view, "WaveNum", {420.0f, 60.0f}, {-220.0f, 120.0f});
    parts.contribution_title = &frames::Label(view, "ContributionTitle", {420.0f, 60.0f}, {220.0f, 120.0f});
    parts.current_player_panel = &frames::PlayerPanel(view, "CurrentPlayer", {-250.0f, 20.0f});
    parts.other_player_panel = &frames::PlayerPanel(view, "OtherPlayer", {250.0f, 20.0f});
    engine::GameObject& slider = frames::Box(view, "Slider", {700.0f, 40.0f}, {0.0f, -90.0f});
    parts.contribution_slider = &slider.AddComponent<engine::Slider>();
    // The bar is for display: the tween in Init moves it, and the player must not.
    parts.contribution_slider->SetInteractable(false);
    parts.contribution_current = &frames::Label(view, "Current", {160.0f, 60.0f}, {-380.0f, -90.0f});
    parts.contribution_other = &frames::Label(view, "Other", {160.0f, 60.0f}, {380.0f, -90.0f});
    view.AddComponent<ContributionView>().SetParts(parts);
}

} // namespace

void ContributionView::SetParts(const Parts& parts) {
    m_wave_num = engine::Handle<engine::RichText>(parts.wave_num);
    m_contribution_title = engine::Handle<engine::RichText>(parts.contribution_title);
    m_current_player_panel = engine::Handle<ui_views::PlayerInfoPanel>(parts.current_player_panel);
    m_other_player_panel = engine::Handle<ui_views::PlayerInfoPanel>(parts.other_player_panel);
    m_contribution_slider = engine::Handle<engine::Slider>(parts.contribution_slider);
    m_contribution_current = engine::Handle<engine::RichText>(parts.contribution_current);
    m_contribution_other = engine::Handle<engine::RichText>(parts.contribution_other);
}

// Fills the texts and the partner, then starts both animations from zero. Each part is checked on
// its own, so a missing label or slider costs only its own piece of the view.
void ContributionView::Init(const battle::GameStatsOfflineEarnings& stats) {
    if (engine::RichText* wave = m_wave_num.Get()) {
        wave->SetText(foundation::Localize(WAVE_NUMBER, {std::to_string(stats.Wave)}));
    }
    if (engine::RichText* title = m_contribution_title.Get()) {
        title->SetText(foundation::Localize(TITLE));
    }
    if (ui_views::PlayerInfoPanel* other = m_other_player_panel.Get()) {
        other->SetUser(stats.Coop());
    }
    engine::TweenManager& tweens = GetEngine().Tweens();
    if (engine::Slider* slider = m_contribution_slider.Get()) {
        slider->SetMinValue(0.0f);
        // The range is the damage of both sides together, so the bar ends at the player's share:
        // with 300 for the player and 100 for the partner the maximum is 400 and the bar stops at
        // 300, three quarters of the way.
        slider->SetMaxValue(stats.Player.Damage + stats.Bot.Damage);
        slider->SetValue(0.0f);
        // The tween's lambdas hold a handle and not the raw slider, so a step that runs after the
        // slider has gone reads 0 and writes nothing.
        engine::Handle<engine::Slider> bar(slider);
        tweens
            .To([bar] { return bar ? bar->Value() : 0.0f; },
                [bar](float value) {
                    if (engine::Slider* alive = bar.Get()) {
                        alive->SetValue(value);
                    }
                },
                stats.Player.Damage, CONTRIBUTION_TIME)
            .SetEase(engine::Ease::InOutQuad)
            .SetLink(slider->GetGameObject());
    }
    // Puts 0% and 100% on the labels before the first tween step, so the template's own text does
    // not show.
    ShowPercent(0);
    engine::RichText* current = m_contribution_current.Get();
    if (current == nullptr) {
        // The counter tween is linked to this label's object. Without the label there is nothing
        // to link to, and the other label stays at 100%.
        return;
    }
    engine::Handle<ContributionView> self(this);
    // The getter must read what the setter last wrote, so both lambdas share one float; a float
    // captured by value would give each its own copy.
    auto counter = std::make_shared<float>(0.0f);
    // This tween sets no ease of its own, unlike the bar's, so the number and the bar may differ
    // on the way although they run for the same time.
    tweens
        .To([counter] { return *counter; },
            [counter, self](float value) {
                *counter = value;
                if (ContributionView* view = self.Get()) {
                    // The cast drops the fraction: a step at 62.9 shows 62% and 38%.
                    view->ShowPercent(static_cast<int>(value));
                }
            },
            static_cast<float>(stats.PlayerPrc()), CONTRIBUTION_TIME)
        .SetLink(current->GetGameObject());
}

// The second label is derived from the first, so the two add up to 100: 37 gives 63.
void ContributionView::ShowPercent(int counter) {
    if (engine::RichText* current = m_contribution_current.Get()) {
        current->SetText(fmt::format("{0}%", counter));
    }
    if (engine::RichText* other = m_contribution_other.Get()) {
        other->SetText(fmt::format("{0}%", 100 - counter));
    }
}

void OfflineEarningsWindow::SetParts(const Parts& parts) {
    m_title = engine::Handle<engine::RichText>(parts.title);
    m_rewards_title = engine::Handle<engine::RichText>(parts.rewards_title);
    m_btn_collect = engine::Handle<ui::ButtonText>(parts.btn_collect);
    m_btn_ad = engine::Handle<ui::ButtonText>(parts.btn_ad);
    m_contribution_view_prefab = engine::Handle<ContributionView>(parts.contribution_view_prefab);
    m_reward_view_prefab = engine::Handle<ui_views::ItemCountView>(parts.reward_view_prefab);
}

engine::Handle<OfflineEarningsWindow> OfflineEarningsWindow::Of(const battle::OfflineGames& games) {
    // The games are captured by reference and must still exist when the window runs Init.
    return windows::Of<OfflineEarningsWindow>(false, true,
                                              [&games](OfflineEarningsWindow& window) { window.Init(games); });
}

// Without a player context the window still opens and can still show the battles, but the advert
// id falls back to 0 and no rewards are drawn.
void OfflineEarningsWindow::Init(const battle::OfflineGames& games) {
    if (engine::RichText* title = m_title.Get()) {
        title->SetText(foundation::Localize(TITLE));
    }
    if (engine::RichText* title = m_rewards_title.Get()) {
        title->SetText(foundation::Localize(REWARDS_TITLE));
    }
    engine::Handle<OfflineEarningsWindow> self(this);
    if (ui::ButtonText* collect = m_btn_collect.Get()) {
        collect->SetText(foundation::Localize(COLLECT));
        collect->SetOnClick([self] {
            if (OfflineEarningsWindow* window = self.Get()) {
                // Two empty optionals mean a plain collect with no advert.
                window->CollectRewards(std::nullopt, std::nullopt);
            }
        });
    }
    player::PlayerContext* context = ui_views::Hooks().player;
    if (ui::ButtonText* ad = m_btn_ad.Get()) {
        ad->SetText(foundation::Localize(COLLECT));
        const static_data::StaticData* data = context != nullptr ? context->Static() : nullptr;
        const core::Settings* settings = data != nullptr ? data->Settings() : nullptr;
        ui_views::SetupAdRewardButton(*ad, settings != nullptr ? settings->OfflineRewardx2AdvertId : 0,
                                      [self](const network::AdOptions& options) {
                                          if (OfflineEarningsWindow* window = self.Get()) {
                                              // The id sent is the one in the finished advert's
                                              // options, not the one read from the settings above.
                                              // The options are copied into the argument, so the
                                              // request does not depend on the caller's object.
                                              window->CollectRewards(options.Adp_id, options);
                                          }
                                      });
    }
    DrawContributions(games);
    const player::UserData* user = context != nullptr ? context->CurrentUser() : nullptr;
    const player::UserOfflineEarnings* earnings = user != nullptr ? user->OfflineEarnings() : nullptr;
    // The rewards come from the player state, not from the games passed in, so the list can be
    // absent while battles are shown.
    if (earnings != nullptr && earnings->Rewards()) {
        DrawRewards(*earnings->Rewards());
    }
    // The success handler in CollectRewards turns this on again just before it closes the window.
    CanClose().SetValue(false);
}

void OfflineEarningsWindow::DrawContributions(const battle::OfflineGames& stats) {
    DrawCopies(m_contribution_view_prefab.Get(), CONTRIBUTION_TEMPLATE, stats,
               [](ContributionView& view, const std::unique_ptr<battle::GameStatsOfflineEarnings>& entry) {
                   // A null record still gets its copy, which then keeps the template's contents.
                   if (entry) {
                       view.Init(*entry);
                   }
               });
}

void OfflineEarningsWindow::DrawRewards(const std::vector<static_data::ItemCount>& rewards) {
    DrawCopies(m_reward_view_prefab.Get(), REWARD_TEMPLATE, rewards,
               [](ui_views::ItemCountView& view, const static_data::ItemCount& entry) {
                   // Passes the address of the element inside the caller's vector. The empty
                   // handlers mean that one failed entry does not affect the others.
                   view.SetItemCount(&entry).Done([](const ui_views::ItemCountView::SpritePtr&) {},
                                                  [](const engine::Error&) {});
               });
}

// Searches from the pattern, since DrawCopies keeps no list of the copies it made.
std::vector<ContributionView*> OfflineEarningsWindow::Contributions() const {
    return frames::CopiesBeside(m_contribution_view_prefab.Get());
}

std::vector<ui_views::ItemCountView*> OfflineEarningsWindow::Rewards() const {
    return frames::CopiesBeside(m_reward_view_prefab.Get());
}

// Sends one collect request and finishes the window when the answer comes. A failure is only
// logged and CanClose is left as it was, so the player can press either button again.
void OfflineEarningsWindow::CollectRewards(std::optional<int32_t> advert_id,
                                           std::optional<network::AdOptions> ad_options) {
    player::PlayerContext* context = ui_views::Hooks().player;
    if (context == nullptr) {
        core::GameLogger::error(fmt::format("Error: {0}", "no player state to collect the offline earnings"));
        return;
    }
    engine::Handle<OfflineEarningsWindow> self(this);
    player::RequestAndApply(*context,
                            std::make_shared<network::CollectOfflineRewardOperation>(advert_id, std::move(ad_options)))
        .Done(
            [self, context](const player::Answer& answer) {
                if (player::IGameRoot* root = context->Root()) {
                    // An answer without a drop becomes an empty list, and ShowClaimed is still
                    // called with it.
                    root->ShowClaimed(answer->GetDrop().value_or(std::vector<static_data::ItemCount>()));
                }
                if (OfflineEarningsWindow* window = self.Get()) {
                    // This must come before Close, because Init turned closing off.
                    window->CanClose().SetValue(true);
                    window->Close();
                }
            },
            [](const engine::Error& error) { core::GameLogger::error(fmt::format("Error: {0}", error.ToString())); });
}

void OfflineEarningsWindow::RegisterTemplate(engine::Engine& engine) {
    // The check keeps a repeated call from registering the same path twice. The name must be the
    // one DrawContributions instantiates from, just as REWARD_TEMPLATE below must match
    // DrawRewards.
    if (!engine.HasTemplate(CONTRIBUTION_TEMPLATE)) {
        engine.RegisterTemplate(CONTRIBUTION_TEMPLATE, BuildContributionView);
    }
    RegisterDropItemTemplate(engine, REWARD_TEMPLATE);
    frames::RegisterWindowTemplate<OfflineEarningsWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {1000.0f, 1600.0f}).content;
        Parts parts;
        parts.title = &frames::Label(content, "Title", {900.0f, 100.0f}, {0.0f, 720.0f});
        engine::GameObject& contributions = root.GetEngine().CreateObject("Contributions", &content);
        frames::AddRect(contributions, {960.0f, 640.0f}, {0.0f, 300.0f});
        // The layout group arranges the children of this object, which is why DrawCopies sets no
        // positions on its copies.
        auto& column = contributions.AddComponent<engine::VerticalLayoutGroup>();
        column.SetSpacing(10.0f);
        column.SetChildAlignment(engine::TextAnchor::UpperCenter);
        engine::GameObject& contribution = root.GetEngine().CreateObject("ContributionView", &contributions);
        BuildContributionView(contribution);
        // The pattern starts hidden, so that a window with no battles does not show a blank entry;
        // the reward pattern below is hidden for the same reason.
        contribution.SetActive(false);
        parts.contribution_view_prefab = contribution.GetComponent<ContributionView>();
        parts.rewards_title = &frames::Label(content, "RewardsTitle", {900.0f, 80.0f}, {0.0f, -80.0f});
        engine::GameObject& rewards = root.GetEngine().CreateObject("Rewards", &content);
        frames::AddRect(rewards, {900.0f, 220.0f}, {0.0f, -260.0f});
        rewards.AddComponent<engine::HorizontalLayoutGroup>().SetSpacing(20.0f);
        engine::GameObject& reward = root.GetEngine().CreateObject("Reward", &rewards);
        BuildDropItem(reward);
        reward.SetActive(false);
        parts.reward_view_prefab = reward.GetComponent<ui_views::ItemCountView>();
        parts.btn_collect = &frames::TextButton(content, "Collect", {-220.0f, -560.0f});
        parts.btn_ad = &frames::TextButton(content, "CollectAd", {220.0f, -560.0f});
        root.AddComponent<OfflineEarningsWindow>().SetParts(parts);
    });
}

} // namespace windows
