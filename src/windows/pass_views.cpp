/*
 * Shows pass levels, their rewards and the season timer, and keeps them in step with the player's
 * data. SetParts stores the objects to drive as handles, Initialize binds a view to its data, and
 * from then on subscriptions push changes into the display. A level view passes its two rewards on
 * to reward views and wraps their clicks so that the receiver learns which level was hit. The
 * subscriptions are tied to the component that made them.
 */
#include "windows/pass_views.h"

#include "engine/dispose_on_destroy.h"
#include "engine/game_object.h"
#include "engine/widgets/rich_text.h"
#include "foundation/text_formatting.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_pass.h"
#include "static_data/mission.h"
#include "ui/basic_button.h"
#include "ui_views/item_count_view.h"
#include "ui_views/views_hooks.h"

namespace windows {

namespace {

// The vector's range constructor turns each raw pointer into a handle, keeping order and length.
std::vector<engine::Handle<engine::GameObject>> Handles(const std::vector<engine::GameObject*>& objects) {
    return {objects.begin(), objects.end()};
}

// Sets the state both ways, so one call also hides what an earlier status had shown. Objects that
// no longer exist are skipped.
void ShowExactly(const std::vector<engine::Handle<engine::GameObject>>& objects, bool shown) {
    for (const engine::Handle<engine::GameObject>& handle : objects) {
        if (engine::GameObject* object = handle.Get()) {
            object->SetActive(shown);
        }
    }
}

} // namespace

void PassRewardView::SetParts(const Parts& parts) {
    m_view = engine::Handle<ui_views::ItemCountView>(parts.view);
    m_button = engine::Handle<ui::BasicButton>(parts.button);
    m_locked = Handles(parts.locked);
    m_can_be_collected = Handles(parts.can_be_collected);
    m_collected = Handles(parts.collected);
}

// Meant for one call per view: the subscription ends with the component and not with the next
// call, so a second call would leave the first status driving the view as well.
void PassRewardView::Initialize(const static_data::ItemCount* data,
                                const engine::ReadOnlyReactiveProperty<player::RewardStatus>& status,
                                std::function<void()> on_clicked) {
    if (ui_views::ItemCountView* view = m_view.Get()) {
        view->SetItemCount(data).Done([](const ui_views::ItemCountView::SpritePtr&) {}, [](const engine::Error&) {});
    }
    engine::Handle<PassRewardView> self(this);
    engine::AddTo(status.Subscribe([self](const player::RewardStatus& value) {
                      if (PassRewardView* view = self.Get()) {
                          view->UpdateStatus(value);
                      }
                  }),
                  *this);
    // An empty callback leaves the button's present click handler alone.
    if (ui::BasicButton* button = m_button.Get(); button != nullptr && on_clicked) {
        button->SetOnClick(std::move(on_clicked));
    }
}

// Calls all three lists on every change, so at most one stays visible. For CanBeCollected, the
// locked and collected objects go off and the ready ones go on.
void PassRewardView::UpdateStatus(player::RewardStatus status) {
    m_status = status;
    ShowExactly(m_locked, status == player::RewardStatus::Locked);
    ShowExactly(m_can_be_collected, status == player::RewardStatus::CanBeCollected);
    ShowExactly(m_collected, status == player::RewardStatus::Collected);
}

void PassLevelView::SetParts(const Parts& parts) {
    m_level = engine::Handle<engine::RichText>(parts.level);
    m_free = engine::Handle<PassRewardView>(parts.free_reward);
    m_paid = engine::Handle<PassRewardView>(parts.paid_reward);
    m_highlight = Handles(parts.highlight);
}

void PassLevelView::Initialize(const player::UserPassLevel& data, Clicked on_free_clicked, Clicked on_paid_clicked) {
    // Only the address is kept, and Data() hands it out; PassWindow compares it to recognise a
    // level.
    m_data = &data;
    if (engine::RichText* level = m_level.Get()) {
        level->SetText(std::to_string(data.Id));
    }
    engine::Handle<PassLevelView> self(this);
    engine::AddTo(data.IsCurrent().Subscribe([self](const bool& current) {
                      if (PassLevelView* view = self.Get()) {
                          view->SetHighlight(current);
                      }
                  }),
                  *this);
    // Adapts a callback that takes the level view to the plain one a reward view expects. An empty
    // callback stays empty, so the reward view's own test still sees that there is no click to
    // set.
    auto forward = [self](Clicked clicked) -> std::function<void()> {
        if (!clicked) {
            return nullptr;
        }
        return [self, clicked = std::move(clicked)] {
            if (PassLevelView* view = self.Get()) {
                clicked(*view);
            }
        };
    };
    // The parameter must stay a reference: the result points into the optional inside the level's
    // data, and with a copy it would point to a dead local.
    const auto reward = [](const std::optional<static_data::ItemCount>& item) { return item ? &*item : nullptr; };
    if (PassRewardView* free = m_free.Get()) {
        free->Initialize(reward(data.Data.FreeReward), data.FreeRewardStatus(), forward(std::move(on_free_clicked)));
    }
    if (PassRewardView* paid = m_paid.Get()) {
        paid->Initialize(reward(data.Data.PaidReward), data.PaidRewardStatus(), forward(std::move(on_paid_clicked)));
    }
}

void PassLevelView::SetHighlight(bool is_current) {
    ShowExactly(m_highlight, is_current);
}

// Reads the objects themselves instead of a stored flag. One active object is enough, and an empty
// list gives false.
bool PassLevelView::Highlighted() const {
    for (const engine::Handle<engine::GameObject>& handle : m_highlight) {
        if (const engine::GameObject* object = handle.Get(); object != nullptr && object->ActiveSelf()) {
            return true;
        }
    }
    return false;
}

void PassTimer::Start() {
    player::PlayerContext* context = ui_views::Hooks().player;
    player::UserData* user = context != nullptr ? context->CurrentUser() : nullptr;
    player::UserPass* pass = user != nullptr ? user->Pass() : nullptr;
    // Gives the text a value before the pass is checked, so without a pass the timer stays at
    // zero.
    Show(0);
    if (pass == nullptr) {
        return;
    }
    engine::Handle<PassTimer> self(this);
    // Bound to the pass found at start; a later change of the current player is not followed here.
    engine::AddTo(pass->RemainingTimeReactive().Subscribe([self](const int64_t& seconds) {
                      if (PassTimer* timer = self.Get()) {
                          timer->Show(seconds);
                      }
                  }),
                  *this);
}

void PassTimer::Show(int64_t seconds) {
    if (engine::RichText* text = m_timer.Get()) {
        text->SetText(foundation::TextFormatting::GetCharNumericTime(seconds, false, -1, false, true));
    }
}

} // namespace windows
