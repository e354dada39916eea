#pragma once

#include "engine/object.h"
#include "engine/ui/pointer_press.h"
#include "engine/ui/raycast_result.h"
#include "ui/abstract_window.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace ui {
class WindowsController;
}

namespace app {

// Answers the game's windows as a player would, through the input stand-in: once a window's opening has ended it
// presses what its rule says. Level end: the doubled reward when it is offered, else the shown button; info window:
// its first button, or for a message without buttons a tap outside its panel; level-up, claimed rewards and the
// test advert: the claim button once it unlocks; no-connection: retry up to three times, then stop; error window:
// its button, then stop; forced update: stop; boss reward: the first card, then choose, and in the second offer the
// first card, then the advert when it is offered, else close; artifact wheel: spin, then the advert spin when it is
// offered, else close; mythic units: summon; offline earnings: the advert collect when its advert is offered, else
// the plain collect. Windows without a rule
// (ribbons, the partner search, the introduction) close themselves; one that stays current for a minute of game
// time stops the run. Its choices depend on nothing but what is shown.
class AutoPilot {
public:
    static constexpr int NO_CONNECTION_RETRIES = 3;
    static constexpr double STUCK_SECONDS = 60.0;

    AutoPilot(engine::Engine& engine, const ui::WindowsController* windows)
        : m_engine(engine), m_windows(windows), m_pointer(PointerOf(engine)) {}

    // Call once after every frame.
    void AfterFrame();

    // Why the run must stop (the program then exits 1); empty while it may go on.
    const std::optional<std::string>& Stop() const { return m_stop; }
    // "LevelEndWindow: next", one entry per answer, in order.
    const std::vector<std::string>& Answered() const { return m_answered; }
    std::string AnsweredLine() const;

private:
    static engine::PointerPress PointerOf(engine::Engine& engine);
    // The rule's answer for the window: the object to press and its name for the summary; none when it has no rule
    // (or it has stopped the run).
    struct Answer {
        engine::GameObject* target = nullptr;
        std::string name;
        // The run stops once this is pressed, for this reason.
        std::optional<std::string> stop_after;
        bool retry = false;
        // A step of a longer answer: the window is answered again once the press has run, and the step is not
        // listed.
        bool step = false;
    };
    std::optional<Answer> Choose(ui::AbstractWindow& window);
    // Presses the target when a tap at its centre (or at the point) reaches it; false (nothing pressed) while
    // something covers it.
    bool Press(engine::GameObject& target, std::optional<engine::Vector2> at = std::nullopt);

    engine::Engine& m_engine;
    const ui::WindowsController* m_windows = nullptr;
    engine::PointerPress m_pointer;
    std::optional<engine::Vector2> m_pressed_at;
    engine::Handle<ui::AbstractWindow> m_current;
    double m_current_since = 0.0;
    bool m_answered_current = false;
    int m_no_connection_retries = 0;
    std::optional<std::string> m_stop_after_press;
    std::optional<std::string> m_stop;
    std::vector<std::string> m_answered;
    std::vector<engine::RaycastResult> m_hits;
};

} // namespace app
