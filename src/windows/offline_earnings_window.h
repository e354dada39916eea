#pragma once

#include "battle/game_stats_offline_earnings.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/slider.h"
#include "network/ad_options.h"
#include "static_data/item_count.h"
#include "ui/abstract_window.h"
#include "ui/button_text.h"
#include "ui_views/item_count_view.h"
#include "ui_views/player_panels.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace windows {

// One battle the server played for the player while away: its wave, the partner, and the player's share of the
// damage, counted up over a second.
class ContributionView : public engine::Component {
public:
    static constexpr float CONTRIBUTION_TIME = 1.0f;
    static constexpr const char* WAVE_NUMBER = "wave_number";
    static constexpr const char* TITLE = "contribution_title";

    struct Parts {
        engine::RichText* wave_num = nullptr;
        engine::RichText* contribution_title = nullptr;
        ui_views::PlayerInfoPanel* current_player_panel = nullptr; // left empty
        ui_views::PlayerInfoPanel* other_player_panel = nullptr;
        engine::Slider* contribution_slider = nullptr;
        engine::RichText* contribution_current = nullptr;
        engine::RichText* contribution_other = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // The record and its partner live at least until the window closes.
    void Init(const battle::GameStatsOfflineEarnings& stats);

    engine::Slider* Slider() const { return m_contribution_slider.Get(); }
    engine::RichText* Current() const { return m_contribution_current.Get(); }
    engine::RichText* Other() const { return m_contribution_other.Get(); }
    engine::RichText* Wave() const { return m_wave_num.Get(); }
    ui_views::PlayerInfoPanel* OtherPlayer() const { return m_other_player_panel.Get(); }

private:
    void ShowPercent(int counter);

    engine::Handle<engine::RichText> m_wave_num;
    engine::Handle<engine::RichText> m_contribution_title;
    engine::Handle<ui_views::PlayerInfoPanel> m_current_player_panel;
    engine::Handle<ui_views::PlayerInfoPanel> m_other_player_panel;
    engine::Handle<engine::Slider> m_contribution_slider;
    engine::Handle<engine::RichText> m_contribution_current;
    engine::Handle<engine::RichText> m_contribution_other;
};

// The earnings of the time away: one contribution per offline battle and the rewards as the player state lists
// them. It cannot be closed until a collect succeeds: plain, or after a rewarded advert (the server then grants
// more). A failed collect leaves it open with both buttons working.
class OfflineEarningsWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TITLE = "offline_window_title";
    static constexpr const char* REWARDS_TITLE = "offline_window__rewards_title";
    static constexpr const char* COLLECT = "collect";
    static constexpr const char* CONTRIBUTION_TEMPLATE = "Windows/OfflineEarningsWindow/ContributionView";
    static constexpr const char* REWARD_TEMPLATE = "Windows/OfflineEarningsWindow/Reward";

    struct Parts {
        engine::RichText* title = nullptr;
        engine::RichText* rewards_title = nullptr;
        ui::ButtonText* btn_collect = nullptr;
        ui::ButtonText* btn_ad = nullptr;
        ContributionView* contribution_view_prefab = nullptr;
        ui_views::ItemCountView* reward_view_prefab = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // Null when the window service refused it.
    static engine::Handle<OfflineEarningsWindow> Of(const battle::OfflineGames& games);
    void Init(const battle::OfflineGames& games);
    void CollectRewards(std::optional<int32_t> advert_id, std::optional<network::AdOptions> ad_options);

    ui::ButtonText* CollectButton() const { return m_btn_collect.Get(); }
    ui::ButtonText* AdButton() const { return m_btn_ad.Get(); }
    std::vector<ContributionView*> Contributions() const;
    std::vector<ui_views::ItemCountView*> Rewards() const;

    static void RegisterTemplate(engine::Engine& engine);

private:
    void DrawContributions(const battle::OfflineGames& stats);
    void DrawRewards(const std::vector<static_data::ItemCount>& rewards);

    engine::Handle<engine::RichText> m_title;
    engine::Handle<engine::RichText> m_rewards_title;
    engine::Handle<ui::ButtonText> m_btn_collect;
    engine::Handle<ui::ButtonText> m_btn_ad;
    engine::Handle<ContributionView> m_contribution_view_prefab;
    engine::Handle<ui_views::ItemCountView> m_reward_view_prefab;
};

} // namespace windows
