#pragma once

#include "game/tutor_controller.h"
#include "player/tutorial_state.h"
#include "tutorials/tutor_controller.h"

namespace hud {
class HUDController;
}

namespace game {

// The root's HUD controller, or null.
hud::HUDController* RootHud();

// The root's lobby tutorials: the tutorial controller serving the start-up's and the battle's hooks and the player
// state's questions (the tabs' availability, each level gained). Built once with the root and kept over reloads.
class GameTutorials : public ITutorController, public player::ITutorialState {
public:
    explicit GameTutorials(tutorials::TutorServices services);

    bool CheckGameStart() override { return m_controller.CheckGameStart(); }
    bool CheckLevelEnd() override { return m_controller.CheckLevelEnd(); }
    void OnReload() override { m_controller.Reload(); }

    bool IsUnitsUpgradeTutorialCompleted() const override;
    bool IsShopTutorialCompleted() const override;
    bool IsShopTutorialRunning() const override;
    void OnLevelUp() override { m_controller.OnLevelUp(); }

    tutorials::TutorController& Controller() { return m_controller; }

    // The services on the root's current player, window service, HUD and playfield.
    static tutorials::TutorServices RootServices();

private:
    tutorials::TutorController m_controller;
};

} // namespace game
