/*
 * Presses the buttons of the game's current window through the engine's pointer. AfterFrame is the
 * driver: it finishes a press begun earlier, tracks which window is current and since when, asks
 * Choose for an answer and hands the target to Press. Choose matches the window's type to a rule;
 * an empty answer leaves the window to be asked again after the next frame. A press spans three
 * calls: down, release, then the first call that can act on its result. Once m_stop is set,
 * AfterFrame does nothing more.
 */
#include "app/auto_pilot.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_raycaster.h"
#include "mobile/advertising/test_reward_window.h"
#include "ui/basic_button.h"
#include "ui/button_text.h"
#include "ui/window_closer.h"
#include "ui/windows_controller.h"
#include "ui_views/ad_reward_button.h"
#include "windows/artifact_wheel_window.h"
#include "windows/boss_reward_window.h"
#include "windows/claimed_windows.h"
#include "windows/forced_update_window.h"
#include "windows/info_window.h"
#include "windows/level_end_window.h"
#include "windows/level_up_window.h"
#include "windows/mythic_units_window.h"
#include "windows/no_connection_window.h"
#include "windows/offline_earnings_window.h"
#include "windows/window_keys.h"

#include <fmt/format.h>

namespace app {

namespace {

// A button a person could press now: shown, unlocked, interactable.
ui::BasicButton* Pressable(engine::GameObject* object) {
    // Null is accepted, so callers can pass the result of a failed Find straight in.
    if (object == nullptr || !object->ActiveInHierarchy()) {
        return nullptr;
    }
    auto* button = object->GetComponent<ui::BasicButton>();
    return button != nullptr && !button->Locked() && button->IsActiveAndEnabled() ? button : nullptr;
}

// The windows that show a reward and close by their claim button, "Content/Claim", once it unlocks.
bool IsClaimWindow(ui::AbstractWindow& window) {
    return dynamic_cast<windows::LevelUpWindow*>(&window) != nullptr ||
           dynamic_cast<windows::ClaimedItemWindow*>(&window) != nullptr ||
           dynamic_cast<windows::ClaimedManyWindow*>(&window) != nullptr ||
           dynamic_cast<windows::ClaimedMythicWindow*>(&window) != nullptr ||
           dynamic_cast<windows::ClaimedOneWindow*>(&window) != nullptr ||
           dynamic_cast<mobile::TestRewardWindow*>(&window) != nullptr;
}

// One press of a window's rule; a step is followed by more presses on the same window.
struct RowAnswer {
    engine::GameObject* target = nullptr;
    std::string name;
    bool step = false;
};

// The advert button when its advert is offered, else the close button.
std::optional<RowAnswer> AdvertElseClose(ui::ButtonText* ad, ui::ButtonText* close, const char* advert_name) {
    // An advert button that is pressable but whose advert is not Active falls through to the close
    // button. With neither ready the answer is empty and the window is asked again next frame.
    if (ad != nullptr && Pressable(&ad->GetGameObject()) != nullptr &&
        ui_views::GetAdButtonState(*ad) == ui_views::AdButtonState::Active) {
        return RowAnswer{&ad->GetGameObject(), advert_name, false};
    }
    if (close != nullptr && Pressable(&close->GetGameObject()) != nullptr) {
        return RowAnswer{&close->GetGameObject(), "close", false};
    }
    return std::nullopt;
}

// The boss reward: the first card, then choose; in the second offer the first card, then the advert when it is
// offered, else close.
std::optional<RowAnswer> BossRewardAnswer(windows::BossRewardWindow& window) {
    const std::vector<windows::UnitCardBossReward*> cards = window.Cards();
    windows::UnitCardBossReward* first = cards.empty() ? nullptr : cards.front();
    // The card is a step, so the window stays unanswered; on the next visit SelectedCard() is set
    // and control moves on to the choose or advert branch. The card's button is not tested with
    // Pressable here: Press still refuses it while something covers it.
    if (first != nullptr && window.SelectedCard() == nullptr) {
        ui::BasicButton* button = first->GetGameObject().GetComponent<ui::BasicButton>();
        if (button != nullptr) {
            return RowAnswer{&button->GetGameObject(), "card", true};
        }
    }
    if (!window.IsAd()) {
        ui::ButtonText* select = window.SelectButton();
        if (select != nullptr && Pressable(&select->GetGameObject()) != nullptr) {
            return RowAnswer{&select->GetGameObject(), "choose", false};
        }
        return std::nullopt;
    }
    return AdvertElseClose(window.BtnForAd(), window.BtnClose(), "advert");
}

// The wheel: spin; once the spin has ended, the advert spin when it is offered, else close.
std::optional<RowAnswer> ArtifactWheelAnswer(windows::ArtifactWheelWindow& window) {
    if (window.IsSpinning()) {
        return std::nullopt;
    }
    ui::ButtonText* apply = window.ApplyButton();
    // The window's own state tells the two phases apart, not a memory in the pilot: until
    // WasForMoney() is true the answer is the spin, as an unlisted step, and after that the advert
    // spin or close.
    if (!window.WasForMoney()) {
        if (apply != nullptr && Pressable(&apply->GetGameObject()) != nullptr) {
            return RowAnswer{&apply->GetGameObject(), "spin", true};
        }
        return std::nullopt;
    }
    return AdvertElseClose(window.BtnForAd(), window.BtnClose(), "advert spin");
}

// A message without buttons is left by a tap outside its panel: at the bottom left corner of the screen.
constexpr const char* TAP_OUTSIDE = "tap outside";
// Press still checks what lies under this point, so the tap goes out only if the window's closer
// is the topmost object in that corner.
constexpr engine::Vector2 OUTSIDE_TAP{20.0f, 20.0f};

} // namespace

// The constructor uses this in its initializer list. It is defined here because the header only
// forward-declares Engine and so cannot call GetInput().
engine::PointerPress AutoPilot::PointerOf(engine::Engine& engine) {
    return engine::PointerPress(engine.GetInput());
}

// Two answers give "windows answered: LevelUpWindow: claim, LevelEndWindow: next"; an empty list
// gives "windows answered: none".
std::string AutoPilot::AnsweredLine() const {
    std::string line = "windows answered:";
    if (m_answered.empty()) {
        return line + " none";
    }
    for (std::size_t i = 0; i < m_answered.size(); ++i) {
        line += (i == 0 ? " " : ", ") + m_answered[i];
    }
    return line;
}

bool AutoPilot::Press(engine::GameObject& target, std::optional<engine::Vector2> at) {
    // A given point replaces the target's centre. If the centre cannot be found either, nothing is
    // pressed and the caller tries again after a later frame.
    const std::optional<engine::Vector2> center = at ? at : engine::PointerPress::ScreenCenter(target);
    if (!center) {
        return false;
    }
    // As a person would, it waits while something covers the button (a fading busy overlay, a window on top).
    m_hits.clear();
    engine::UiRaycaster::RaycastAll(m_engine, *center, m_hits);
    engine::GameObject* top = m_hits.empty() ? nullptr : m_hits.front().game_object.Get();
    // The first hit is taken as the topmost object. A hit on a descendant of the target, such as a
    // label lying on a button, counts as a hit on the target itself.
    if (top == nullptr || (top != &target && !top->IsChildOf(target))) {
        return false;
    }
    m_pointer.PressAt(*center);
    // The point is remembered so that the next AfterFrame releases at the same place; while it is
    // set, no new window is looked at.
    m_pressed_at = center;
    return true;
}

// The first matching type decides. An empty result covers both "no rule" and "not pressable yet",
// and AfterFrame treats them alike. Two branches also set m_stop directly, when the run must end
// without another press: the forced update and the used-up retries.
std::optional<AutoPilot::Answer> AutoPilot::Choose(ui::AbstractWindow& window) {
    // Answer is a private type of AutoPilot, so the free helpers above return a RowAnswer and this
    // lambda converts it, with no stop reason and no retry.
    auto from_row = [](const std::optional<RowAnswer>& row) -> std::optional<Answer> {
        if (!row) {
            return std::nullopt;
        }
        return Answer{row->target, row->name, std::nullopt, false, row->step};
    };
    engine::GameObject& root = window.GetGameObject();
    if (dynamic_cast<windows::ForcedUpdateWindow*>(&window) != nullptr) {
        m_stop = "the forced-update window opened: the game needs a newer version";
        return std::nullopt;
    }
    if (auto* level_end = dynamic_cast<windows::LevelEndWindow*>(&window)) {
        (void)level_end;
        engine::GameObject* x2 = root.Find("Content/X2ForAd");
        if (ui::BasicButton* button = Pressable(x2);
            button != nullptr && ui_views::GetAdButtonState(*button) == ui_views::AdButtonState::Active) {
            return Answer{x2, "x2", std::nullopt, false};
        }
        // The order matters if both buttons are shown: Next is taken before Lobby. A path that
        // finds nothing gives null, which Pressable turns down.
        for (const char* path : {"Content/NextGroup/Next", "Content/LobbyGroup/Lobby"}) {
            engine::GameObject* shown = root.Find(path);
            if (Pressable(shown) != nullptr) {
                return Answer{shown, shown->Name() == "Next" ? "next" : "lobby", std::nullopt, false};
            }
        }
        return std::nullopt;
    }
    if (auto* boss_reward = dynamic_cast<windows::BossRewardWindow*>(&window)) {
        return from_row(BossRewardAnswer(*boss_reward));
    }
    if (auto* wheel = dynamic_cast<windows::ArtifactWheelWindow*>(&window)) {
        return from_row(ArtifactWheelAnswer(*wheel));
    }
    if (auto* mythic = dynamic_cast<windows::MythicUnitsWindow*>(&window)) {
        ui::ButtonText* summon = mythic->ButtonSummon();
        return summon != nullptr && Pressable(&summon->GetGameObject()) != nullptr
                   ? std::optional<Answer>(Answer{&summon->GetGameObject(), "summon", std::nullopt, false})
                   : std::nullopt;
    }
    if (auto* offline = dynamic_cast<windows::OfflineEarningsWindow*>(&window)) {
        ui::ButtonText* ad = offline->AdButton();
        if (ad != nullptr && Pressable(&ad->GetGameObject()) != nullptr &&
            ui_views::GetAdButtonState(*ad) == ui_views::AdButtonState::Active) {
            return Answer{&ad->GetGameObject(), "advert collect", std::nullopt, false};
        }
        ui::ButtonText* collect = offline->CollectButton();
        return collect != nullptr && Pressable(&collect->GetGameObject()) != nullptr
                   ? std::optional<Answer>(Answer{&collect->GetGameObject(), "collect", std::nullopt, false})
                   : std::nullopt;
    }
    if (IsClaimWindow(window)) {
        engine::GameObject* claim = root.Find("Content/Claim");
        return Pressable(claim) != nullptr ? std::optional<Answer>(Answer{claim, "claim", std::nullopt, false})
                                           : std::nullopt;
    }
    if (auto* no_connection = dynamic_cast<windows::NoConnectionWindow*>(&window)) {
        // The counter covers the pilot's whole life and is not reset when a window closes. With a
        // limit of 3, three retry presses go out, and the next time this window needs an answer
        // the run stops. A missing response code is reported as -1.
        if (m_no_connection_retries >= NO_CONNECTION_RETRIES) {
            const engine::json::Json params = no_connection->LogParams();
            m_stop = fmt::format("no connection to the server after {} retries (response code {})",
                                 NO_CONNECTION_RETRIES, params.value("responseCode", std::int64_t{-1}));
            return std::nullopt;
        }
        ui::ButtonText* button = no_connection->Button();
        return button != nullptr ? std::optional<Answer>(Answer{&button->GetGameObject(), "retry", std::nullopt, true})
                                 : std::nullopt;
    }
    if (auto* info = dynamic_cast<windows::InfoWindow*>(&window)) {
        engine::GameObject* place = info->ButtonPlace();
        engine::GameObject* first = place != nullptr && place->ChildCount() > 0 ? place->Child(0) : nullptr;
        if (first == nullptr) {
            // A message without buttons: a tap outside it, where its tap area closes it.
            ui::WindowCloser* closer = info->Closer();
            if (closer == nullptr || !closer->IsActiveAndEnabled()) {
                return std::nullopt;
            }
            // The name doubles as a signal: AfterFrame compares it with TAP_OUTSIDE to press at
            // OUTSIDE_TAP instead of the closer's centre.
            return Answer{&closer->GetGameObject(), TAP_OUTSIDE, std::nullopt, false};
        }
        const engine::json::Json params = info->LogParams();
        std::optional<std::string> stop;
        // The log key marks an error message. Its button is still pressed, and the reason travels
        // in stop_after so that the run ends after the click rather than before it.
        if (params.contains(windows::keys::LOG_KEY)) {
            stop = "the error window opened: " + params.value(windows::keys::LOG_KEY, std::string());
        }
        // The standard button's face holds the pressable button as a child or on itself.
        auto* button = first->GetComponentInChildren<ui::BasicButton>();
        return Answer{button != nullptr ? &button->GetGameObject() : first, "first button", stop, false};
    }
    return std::nullopt;
}

void AutoPilot::AfterFrame() {
    if (m_stop) {
        return;
    }
    // The frame after the release has run the click: a press that ends the run ends it now.
    if (m_stop_after_press && !m_pressed_at) {
        // The exchange empties m_stop_after_press while moving its text into m_stop. For a press
        // in call 1, the release comes in call 2 and the stop here in call 3.
        m_stop = std::exchange(m_stop_after_press, std::nullopt);
        return;
    }
    if (m_pressed_at) {
        m_pointer.ReleaseAt(*m_pressed_at);
        m_pressed_at.reset();
        return;
    }
    ui::AbstractWindow* window = m_windows != nullptr ? m_windows->CurrentScreen().Value().Get() : nullptr;
    const double now = m_engine.Time().time;
    // A change of window restarts the clock and allows a new answer. Going through null counts as
    // a change too, so a window that comes back later is answered again.
    if (window != m_current.Get()) {
        m_current = engine::Handle<ui::AbstractWindow>(window);
        m_current_since = now;
        m_answered_current = false;
    }
    if (window == nullptr) {
        return;
    }
    // This comes before the checks below, so the limit also holds for a window that was already
    // answered or is still opening or closing. One that became current at 12.0 stops the run at
    // 72.0.
    if (now - m_current_since >= STUCK_SECONDS) {
        m_stop = fmt::format("the window {} stayed for {:.0f} game seconds with no rule to answer it",
                             window->ClassName(), STUCK_SECONDS);
        return;
    }
    if (m_answered_current || window->IsOpening() || window->IsClosing()) {
        return;
    }
    std::optional<Answer> answer = Choose(*window);
    if (!answer || answer->target == nullptr) {
        return;
    }
    const bool outside = answer->name == TAP_OUTSIDE;
    // A refused press records nothing: no retry is counted and no answer is listed, and the same
    // choice is made afresh after the next frame.
    if (!Press(*answer->target, outside ? std::optional<engine::Vector2>(OUTSIDE_TAP) : std::nullopt)) {
        return;
    }
    m_stop_after_press = answer->stop_after;
    if (answer->retry) {
        ++m_no_connection_retries;
    }
    // Returning before the window is marked as answered is what lets the boss reward go from its
    // card to the choose button, and the wheel from its spin to what follows.
    if (answer->step) {
        return;
    }
    m_answered_current = true;
    m_answered.push_back(window->ui::AbstractWindow::ClassName() + ": " + answer->name);
}

} // namespace app
