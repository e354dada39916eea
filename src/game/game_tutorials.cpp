/*
 * Joins the lobby tutorials to the game root: the completion questions go to the controller's
 * tutors, and the services give the tutors the player, windows, HUD and static data.
 */
#include "game/game_tutorials.h"

#include "battle/playfield_holder.h"
#include "game/game.h"
#include "game/hud_adapter.h"
#include "hud/hud_controller.h"
#include "tutorials/tutor_shop.h"
#include "tutorials/tutor_units_upgrade.h"

#include <utility>

namespace game {

hud::HUDController* RootHud() {
    // The cast gives null for a missing HUD and for one that is not a HudAdapter, so both cases
    // return null.
    auto* adapter = dynamic_cast<HudAdapter*>(Game::HUD());
    return adapter != nullptr ? adapter->Controller() : nullptr;
}

GameTutorials::GameTutorials(tutorials::TutorServices services) : m_controller(std::move(services)) {}

bool GameTutorials::IsUnitsUpgradeTutorialCompleted() const {
    const auto* tutor = m_controller.GetTutor<tutorials::TutorUnitsUpgrade>();
    // A tutor the controller does not hold counts as not completed.
    return tutor != nullptr && tutor->IsCompleted();
}

bool GameTutorials::IsShopTutorialCompleted() const {
    const auto* tutor = m_controller.GetTutor<tutorials::TutorShop>();
    return tutor != nullptr && tutor->IsCompleted();
}

bool GameTutorials::IsShopTutorialRunning() const {
    return tutorials::TutorShop::IsRunning();
}

tutorials::TutorServices GameTutorials::RootServices() {
    tutorials::TutorServices services;
    // The functions capture nothing and ask Game on each call, so after a reload they return the
    // new player and HUD, not freed ones.
    services.user = [] { return Game::User(); };
    services.in_battle = [] {
        Game* root = Game::Instance();
        return root != nullptr && root->Playfiled().Get() != nullptr;
    };
    services.windows = [] { return Game::Windows(); };
    services.hud = [] { return RootHud(); };
    services.static_data = []() -> const static_data::StaticData* { return Game::Static(); };
    return services;
}


} // namespace game
