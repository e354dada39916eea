/*
 * Builds and runs a countdown window with a single claim button. RegisterTemplate assembles the
 * object tree, and Init then pauses the battle, locks the button and starts the timer. Each tick
 * goes to UpdateButton, which shows the time left until it reaches zero and then unlocks the
 * claim. Closing stops the timer and resumes the battle.
 */
#include "mobile/advertising/test_reward_window.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "ui/windows_holder.h"

#include <algorithm>
#include <optional>
#include <string>

namespace mobile {

namespace {

constexpr int64_t TICK_MS = 1000;

engine::RectTransform& Rect(engine::GameObject& object, engine::Vector2 size, engine::Vector2 position = {}) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

} // namespace

void TestRewardWindow::RegisterTemplate(engine::Engine& engine) {
    // Without a registered path there is nothing to attach the template to, so the call leaves the
    // engine unchanged.
    const std::optional<std::string> path = ui::WindowsHolder::TryGetPath<TestRewardWindow>();
    if (!path) {
        return;
    }
    engine.RegisterTemplate(*path, [&engine](engine::GameObject& object) {
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        object.AddComponent<engine::CanvasGroup>();
        engine::GameObject& content = engine.CreateObject("Content", &object);
        Rect(content, {900.0f, 700.0f});
        content.AddComponent<engine::Image>();
        engine::GameObject& claim = engine.CreateObject("Claim", &content);
        Rect(claim, {360.0f, 140.0f}, {0.0f, -200.0f});
        claim.AddComponent<engine::Image>();
        auto& engine_button = claim.AddComponent<engine::Button>();
        auto& button = claim.AddComponent<ui::ButtonText>();
        button.SetButton(&engine_button);
        engine::GameObject& label = engine.CreateObject("Text", &claim);
        Rect(label, {340.0f, 120.0f});
        auto& text = label.AddComponent<engine::RichText>();
        // The label lies over the button, so it is kept out of raycasts to let taps reach the
        // button.
        text.SetRaycastTarget(false);
        button.SetTextFields(&text);
        object.AddComponent<TestRewardWindow>().SetClaimButton(&button);
    });
}

// The host is stored first because TimeLeft, UpdateButton and OnClose all read it. Each of its
// functions may be empty and is tested before use.
void TestRewardWindow::Init(Host host) {
    m_host = std::move(host);
    if (m_host.pause_battle) {
        m_host.pause_battle(CLASS_NAME);
    }
    SetCanCloseByBackButton(false);
    if (ui::ButtonText* claim = m_btn_claim.Get()) {
        claim->SetLock(true, false);
        // The click handler holds a handle instead of a raw pointer, so a click after the window
        // is gone does nothing.
        engine::Handle<TestRewardWindow> self(this);
        claim->SetOnClick([self] {
            if (TestRewardWindow* window = self.Get()) {
                window->Close();
            }
        });
    }
    const int64_t now = m_host.now ? m_host.now() : 0;
    // The end is kept as a moment, not as a counter: at 1000 with a wait of 30 it is 1030, and at
    // 1012 TimeLeft gives 18. Late or skipped ticks therefore cannot stretch the wait.
    m_available_time = now + (m_host.reward_time ? m_host.reward_time() : 0);
    UpdateButton();
    // With no wait, UpdateButton has already unlocked the claim, so no timer is needed.
    if (TimeLeft() > 0 && m_host.subscribe_timer) {
        engine::Handle<TestRewardWindow> self(this);
        m_timer = m_host.subscribe_timer(
            [self] {
                if (TestRewardWindow* window = self.Get()) {
                    window->UpdateButton();
                }
            },
            TICK_MS);
    }
}

int64_t TestRewardWindow::TimeLeft() const {
    const int64_t now = m_host.now ? m_host.now() : 0;
    return std::max<int64_t>(0, m_available_time - now);
}

// Called once from Init and then on each tick. A missing button skips only the display; the timer
// is still released at zero.
void TestRewardWindow::UpdateButton() {
    ui::ButtonText* claim = m_btn_claim.Get();
    const int64_t left = TimeLeft();
    if (left > 0) {
        if (claim != nullptr) {
            claim->SetText(foundation::TextFormatting::GetNumericTime(left, false, true));
        }
        return;
    }
    if (claim != nullptr) {
        claim->SetText(foundation::Localize(CLAIM));
        claim->SetLock(false, true);
    }
    m_timer.Dispose();
}

// Disposes the timer here as well, for a window that closes before its countdown ends. The battle
// is resumed under the same tag that Init paused it with.
void TestRewardWindow::OnClose() {
    m_timer.Dispose();
    if (m_host.unpause_battle) {
        m_host.unpause_battle(CLASS_NAME);
    }
}

} // namespace mobile
