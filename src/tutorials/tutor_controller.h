#pragma once

#include "tutorials/tutor_base.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace core {
class Locker;
}
namespace hud {
class HUDController;
class MainScreen;
} // namespace hud
namespace player {
class UserData;
}
namespace static_data {
class StaticData;
}
namespace ui {
class WindowsController;
}

namespace tutorials {

// What the lobby tutorials read and steer, looked up at each use: the player and the root's services change with
// reloads. Each may give null; a step that needs an absent one fails and is logged.
struct TutorServices {
    std::function<player::UserData*()> user;
    // A battle exists (the root's current playfield is set).
    std::function<bool()> in_battle;
    std::function<ui::WindowsController*()> windows;
    // The HUD root: its top layers and its input locker.
    std::function<hud::HUDController*()> hud;
    // The lobby main screen; the built HUD's own (hud::CurrentMainScreen) when unset.
    std::function<hud::MainScreen*()> main_screen;
    // The game data (the artifact key, the recruit price); the lobby's own (hud::LobbyStatic) when unset.
    std::function<const static_data::StaticData*()> static_data;

    core::Locker* Locker() const;
    hud::MainScreen* MainScreen() const;
    const static_data::StaticData* Static() const;
    player::UserData* User() const { return user ? user() : nullptr; }
};

// Owns the five lobby tutorials and starts the first one due at the game's three moments (the end of loading, a
// battle's end once every window is closed, each level gained). The list order is the priority. One chain runs at
// a time: while a started tutorial has not settled, every hook returns false, so a level-up in the middle of a
// lesson cannot lay a second shade over the first one's Play. Built once by the root and kept over reloads, where
// Reload() forgets the chain that ran on the old player. Main thread only.
class TutorController {
public:
    static constexpr const char* TAG = "[TutorController] ";

    explicit TutorController(TutorServices services);
    ~TutorController();
    TutorController(const TutorController&) = delete;
    TutorController& operator=(const TutorController&) = delete;

    // The first tutorial due, in list order (each NeedTutor asked at most once, stopping at the first true one);
    // null when none is due or a chain is running.
    TutorBase* GetNeedTutor();
    // GetNeedTutor, then its Run.
    TutorBase* RunNeedTutor();
    bool CheckGameStart() { return RunNeedTutor() != nullptr; }
    bool CheckLevelEnd() { return RunNeedTutor() != nullptr; }
    bool OnLevelUp() { return RunNeedTutor() != nullptr; }

    template <class T> T* GetTutor() const {
        for (const auto& tutor : m_all) {
            if (auto* found = dynamic_cast<T*>(tutor.get())) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<TutorBase>>& AllTutors() const { return m_all; }

    // The tutorial whose chain has not settled yet, or null.
    TutorBase* Running() const { return m_running; }
    // Each chain's own number: a step of a chain whose number is no longer current (a reload came between) stops
    // that chain.
    std::uint64_t RunGeneration() const { return m_generation; }
    bool IsCurrentRun(std::uint64_t generation) const { return m_running != nullptr && generation == m_generation; }
    // The tutorial says its chain has settled (before any final action that starts the next one).
    void OnSettled(std::uint64_t generation);
    // A reload of the game: the running chain is dropped, its waits are disposed, TutorShop is no longer running.
    void Reload();

    const TutorServices& Services() const { return m_services; }

private:
    TutorServices m_services;
    std::vector<std::unique_ptr<TutorBase>> m_all;
    TutorBase* m_running = nullptr;
    std::uint64_t m_generation = 0;
};

} // namespace tutorials
