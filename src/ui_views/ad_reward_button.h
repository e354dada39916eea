#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "network/ad_options.h"

#include <cstdint>
#include <functional>

namespace ui {
class BasicButton;
}

namespace ui_views {

// What an advert button shows of its rewarded-advert point.
enum class AdButtonState { None = 0, Hidden = 1, Loading = 2, Active = 3 };

using AdRewardDone = std::function<void(const network::AdOptions&)>;

// The advert mode's polling, on the button's object: it re-evaluates the point every second and re-binds the
// button's click and lock only when the state changes. It ends with the object.
class AdRewardButtonPolling : public engine::Component {
public:
    AdButtonState State() const { return m_state; }
    // Forgets the last state, evaluates at once and then every second; replaces an earlier polling.
    void Begin(ui::BasicButton& button, int32_t advert_id, AdRewardDone on_reward_done, std::function<void()> on_fail,
               std::function<bool()> can_show_reward);
    void Stop();

protected:
    void OnDestroy() override;

private:
    void Evaluate();
    AdButtonState Current() const;

    engine::Handle<ui::BasicButton> m_button;
    int32_t m_advert_id = 0;
    AdRewardDone m_on_reward_done;
    std::function<void()> m_on_fail;
    std::function<bool()> m_can_show_reward;
    AdButtonState m_state = AdButtonState::None;
    engine::Disposable m_ad_update;
};

// Binds the button to the player's rewarded-advert point advert_id: locked and untouchable while the point has no
// advert to offer (or can_show_reward, when given, says no), and while its advert loads; once it is loaded a click
// shows it through the advertising service, and its completion hands the advert's options to on_reward_done. The
// button is never hidden. A second call replaces the first.
void SetupAdRewardButton(ui::BasicButton& button, int32_t advert_id, AdRewardDone on_reward_done,
                         std::function<void()> on_fail = nullptr, std::function<bool()> can_show_reward = nullptr);
// Ends the polling and drops every click listener; the lock stays as it was.
void StopRewardAdButton(ui::BasicButton& button);
// The state the button last showed; None when it is not in the advert mode.
AdButtonState GetAdButtonState(const ui::BasicButton& button);

} // namespace ui_views
