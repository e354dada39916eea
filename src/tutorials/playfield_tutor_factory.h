#pragma once

#include <functional>

namespace battle {
class PlayfieldTutorControllerBase;
class PlayfieldView;
} // namespace battle
namespace hud {
class HUDController;
}

namespace tutorials {

// What the scripted tutorial battles steer beside the battle itself. The window service is the windows' root one.
struct PlayfieldTutorServices {
    // The HUD root: its battle half (the controls the scripts hide, show and point at), its top layers and its input
    // locker. Null while there is none: the scripts then run without the HUD and log it.
    std::function<hud::HUDController*()> hud;
};

// The signature of battle::BattleHooks::add_tutor.
using AddTutorHook = std::function<battle::PlayfieldTutorControllerBase&(battle::PlayfieldView&, int tutorial_step)>;

// Adds the script of tutorial battle 1, 2 or 3 to the playfield's object; any other step gets the script-less base
// (logged). The script starts when the playfield's tutorial initialisation has run.
battle::PlayfieldTutorControllerBase& AddPlayfieldTutor(const PlayfieldTutorServices& services,
                                                        battle::PlayfieldView& playfield, int tutorial_step);

// The add_tutor hook for these services.
AddTutorHook MakeAddTutorHook(PlayfieldTutorServices services);

} // namespace tutorials
