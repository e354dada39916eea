#pragma once

#include "engine/disposable.h"
#include "engine/object.h"
#include "ui/abstract_window.h"
#include "ui/button_text.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace mobile {

// The window the test advertising partner shows in place of an advert: it holds the battle paused and cannot be
// dismissed until its countdown ends; then its claim button closes it, which ends the advert.
class TestRewardWindow : public ui::AbstractWindow {
public:
    static constexpr const char* CLAIM = "claim_btn";
    static constexpr const char* CLASS_NAME = "TestRewardWindow";

    // What the window reaches of the game.
    struct Host {
        // Game seconds now.
        std::function<int64_t()> now;
        // Calls back every interval on the game clock while the subscription lives.
        std::function<engine::Disposable(std::function<void()>, int64_t interval_ms)> subscribe_timer;
        // Seconds before the claim is allowed.
        std::function<int64_t()> reward_time;
        // Pauses and resumes the current battle under a tag (nothing without a battle).
        std::function<void(const std::string&)> pause_battle;
        std::function<void(const std::string&)> unpause_battle;
    };

    // Its template on the window's path ("Windows/TestRewardWindow"): a rect, a canvas group, a "Content" panel
    // with the claim button "Content/Claim".
    static void RegisterTemplate(engine::Engine& engine);
    void SetClaimButton(ui::ButtonText* button) { m_btn_claim = engine::Handle<ui::ButtonText>(button); }

    void Init(Host host);
    // Seconds left before the claim is allowed, never below 0.
    int64_t TimeLeft() const;

protected:
    void OnClose() override;

private:
    void UpdateButton();

    Host m_host;
    engine::Handle<ui::ButtonText> m_btn_claim;
    int64_t m_available_time = 0;
    engine::Disposable m_timer;
};

} // namespace mobile
