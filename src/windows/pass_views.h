#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/reactive_property.h"
#include "ui/basic_button.h"
#include "ui_views/item_count_view.h"
#include "player/user_pass_level.h"
#include "static_data/item_count.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class RichText;
} // namespace engine

namespace windows {

// One reward of a pass level: the item with its count, a button, and the objects of each status (each list is
// shown exactly for its status).
class PassRewardView : public engine::Component {
public:
    struct Parts {
        ui_views::ItemCountView* view = nullptr;
        ui::BasicButton* button = nullptr;
        std::vector<engine::GameObject*> locked;
        std::vector<engine::GameObject*> can_be_collected;
        std::vector<engine::GameObject*> collected;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // Follows the status for the view's life; a click calls on_clicked when given. data may be null (no item).
    void Initialize(const static_data::ItemCount* data, const engine::ReadOnlyReactiveProperty<player::RewardStatus>& status,
                    std::function<void()> on_clicked);
    void UpdateStatus(player::RewardStatus status);

    player::RewardStatus Status() const { return m_status; }
    ui::BasicButton* Button() const { return m_button.Get(); }
    ui_views::ItemCountView* View() const { return m_view.Get(); }

private:
    engine::Handle<ui_views::ItemCountView> m_view;
    engine::Handle<ui::BasicButton> m_button;
    std::vector<engine::Handle<engine::GameObject>> m_locked;
    std::vector<engine::Handle<engine::GameObject>> m_can_be_collected;
    std::vector<engine::Handle<engine::GameObject>> m_collected;
    player::RewardStatus m_status = player::RewardStatus::Locked;
};

// One level of the pass: its number, its free and paid reward, and the highlight of the current level.
class PassLevelView : public engine::Component {
public:
    using Clicked = std::function<void(PassLevelView&)>;
    struct Parts {
        engine::RichText* level = nullptr;
        PassRewardView* free_reward = nullptr;
        PassRewardView* paid_reward = nullptr;
        std::vector<engine::GameObject*> highlight;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // The level lives longer than the view (it belongs to the player's pass).
    void Initialize(const player::UserPassLevel& data, Clicked on_free_clicked, Clicked on_paid_clicked);
    void SetHighlight(bool is_current);

    const player::UserPassLevel* Data() const { return m_data; }
    PassRewardView* FreeReward() const { return m_free.Get(); }
    PassRewardView* PaidReward() const { return m_paid.Get(); }
    bool Highlighted() const;

private:
    engine::Handle<engine::RichText> m_level;
    engine::Handle<PassRewardView> m_free;
    engine::Handle<PassRewardView> m_paid;
    std::vector<engine::Handle<engine::GameObject>> m_highlight;
    const player::UserPassLevel* m_data = nullptr;
};

// The time left of the current player's pass season, from the moment the view starts until it is destroyed.
class PassTimer : public engine::Component {
public:
    void SetText(engine::RichText* text) { m_timer = engine::Handle<engine::RichText>(text); }
    engine::RichText* Text() const { return m_timer.Get(); }

protected:
    void Start() override;

private:
    void Show(int64_t seconds);

    engine::Handle<engine::RichText> m_timer;
};

} // namespace windows
