#pragma once

#include "engine/disposable.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "network/operations/unit_recruit_operation.h"
#include "ui/abstract_window.h"
#include "ui_views/item_count_view.h"
#include "ui_views/price_buttons.h"

#include <string>
#include <vector>

namespace windows {

// The plain recruit: one button recruits once, and the items granted are listed, equal items merged.
class UnitRecruitWindow : public ui::AbstractWindow {
public:
    static constexpr const char* REWARD_TEMPLATE = "Windows/UnitRecruitWindow/Reward";

    struct Parts {
        ui_views::ItemCountView* user_amount = nullptr;
        ui_views::ButtonTextIcon* recruit = nullptr;
        // The scroll view's content, which holds the granted items.
        engine::GameObject* content = nullptr;
    };
    void SetParts(const Parts& parts);

    // Null when the window service refused it.
    static engine::Handle<UnitRecruitWindow> Of();
    void Init();
    // Nothing when the player cannot pay a recruit.
    void Recruit();

    ui_views::ItemCountView* UserAmount() const { return m_user_amount.Get(); }
    ui_views::ButtonTextIcon* RecruitButton() const { return m_recruit.Get(); }
    // The listed items, in order.
    std::vector<ui_views::ItemCountView*> Listed() const;

    static void RegisterTemplate(engine::Engine& engine);
    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnDestroy() override;

private:
    void ShowGranted(const network::UnitRecruitResponse& answer);

    engine::Handle<ui_views::ItemCountView> m_user_amount;
    engine::Handle<ui_views::ButtonTextIcon> m_recruit;
    engine::Handle<engine::GameObject> m_content;
    engine::CompositeDisposable m_subscriptions;
};

} // namespace windows
