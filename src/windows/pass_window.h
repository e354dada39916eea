#pragma once

#include "engine/disposable.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/scroll_rect.h"
#include "ui/tween_slider_float.h"
#include "ui_views/price_buttons.h"
#include "ui/abstract_window.h"

#include <cstdint>
#include <vector>

namespace player {
class UserPassLevel;
} // namespace player

namespace windows {

class PassLevelView;

// The season pass: every level with its free and paid reward, the progress to the next level, the season's time
// left and the way to buy the paid track. The list is built once per opening; statuses, the highlight and the buy
// button follow the player's pass while the window is open. The window only sends claims; the pass decides what
// may be collected.
class PassWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TAG = "[PassWindow] ";
    static constexpr const char* BUY_PURCHASED = "pass_window_btn_buy_purchased";
    static constexpr const char* BUY_NAME = "pass_window_btn_buy_name";
    static constexpr const char* LEVEL_VIEW_TEMPLATE = "Windows/PassWindow/LevelView";
    static constexpr float SCROLL_TIME = 1.0f;

    struct Parts {
        engine::ScrollRect* scroll = nullptr;
        PassLevelView* level_view_prefab = nullptr; // its parent is the list
        ui_views::ButtonTextIcon* buy_pass_btn = nullptr;
        engine::GameObject* progress_container = nullptr;
        engine::RichText* pass_progress_txt = nullptr;
        ui::TweenSliderFloat* pass_progress_bar = nullptr;
        engine::RichText* current_pass_level_txt = nullptr;
        engine::RichText* next_pass_level_txt = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // Null when the window service refused it.
    static engine::Handle<PassWindow> Of();
    void Init();
    void PopulateContainer();
    void CollectPassReward(int32_t reward_level_id, bool paid);
    void RemoveLevelView(const player::UserPassLevel& level);

    const std::vector<engine::Handle<PassLevelView>>& LevelViews() const { return m_pass_level_views; }
    ui_views::ButtonTextIcon* BuyButton() const { return m_buy_pass_btn.Get(); }
    engine::ScrollRect* Scroll() const { return m_scroll.Get(); }
    engine::RichText* ProgressText() const { return m_pass_progress_txt.Get(); }
    ui::TweenSliderFloat* ProgressBar() const { return m_pass_progress_bar.Get(); }
    engine::RichText* CurrentLevelText() const { return m_current_pass_level_txt.Get(); }
    engine::RichText* NextLevelText() const { return m_next_pass_level_txt.Get(); }
    // The view the list scrolls to: the lowest level with a reward ready, else the current level's; null when none.
    PassLevelView* ScrollTarget() const;

    static void RegisterTemplate(engine::Engine& engine);

protected:
    void OnClose() override;
    void OnDestroy() override;

private:
    void UpdateBuyButton(bool is_paid);
    void UpdateProgress();
    void RebuildLayout();
    void ScrollToTarget();
    void OnRewardClicked(PassLevelView& view, bool paid);

    engine::Handle<engine::ScrollRect> m_scroll;
    engine::Handle<PassLevelView> m_level_view_prefab;
    engine::Handle<ui_views::ButtonTextIcon> m_buy_pass_btn;
    engine::Handle<engine::GameObject> m_progress_container;
    engine::Handle<engine::RichText> m_pass_progress_txt;
    engine::Handle<ui::TweenSliderFloat> m_pass_progress_bar;
    engine::Handle<engine::RichText> m_current_pass_level_txt;
    engine::Handle<engine::RichText> m_next_pass_level_txt;
    std::vector<engine::Handle<PassLevelView>> m_pass_level_views;
    engine::CompositeDisposable m_subscriptions;
};

} // namespace windows
