/*
 * Picks the tutorial controller for a battle by its step number, attaches it to the playfield's
 * object and passes it the services, either directly or through a hook that carries the services
 * along.
 */
#include "tutorials/playfield_tutor_factory.h"

#include "battle/playfield_view.h"
#include "core/game_logger.h"
#include "engine/game_object.h"
#include "tutorials/playfield_tutor_controller1.h"
#include "tutorials/playfield_tutor_controller2.h"
#include "tutorials/playfield_tutor_controller3.h"

#include <string>

namespace tutorials {

namespace {

template <class T>
battle::PlayfieldTutorControllerBase& Add(const PlayfieldTutorServices& services, battle::PlayfieldView& playfield) {
    T& tutor = playfield.GetGameObject().AddComponent<T>();
    // The services are handed over after AddComponent has returned, so T must not count on them in
    // Awake. Each tutor gets its own copy.
    tutor.SetServices(services);
    return tutor;
}

} // namespace

battle::PlayfieldTutorControllerBase& AddPlayfieldTutor(const PlayfieldTutorServices& services,
                                                        battle::PlayfieldView& playfield, int tutorial_step) {
    switch (tutorial_step) {
    case 1:
        return Add<PlayfieldTutorController1>(services, playfield);
    case 2:
        return Add<PlayfieldTutorController2>(services, playfield);
    case 3:
        return Add<PlayfieldTutorController3>(services, playfield);
    default:
        // Any number outside 1 to 3, such as 0 or 4, ends here. The plain battle base has no
        // SetServices, which is why this case does not go through Add; the caller still gets a
        // valid reference.
        core::GameLogger::warning(std::string(PlayfieldTutorControllerBase::TAG) + "No tutorial battle " +
                                  std::to_string(tutorial_step) + ": the battle plays without a script");
        return playfield.GetGameObject().AddComponent<battle::PlayfieldTutorControllerBase>();
    }
}

AddTutorHook MakeAddTutorHook(PlayfieldTutorServices services) {
    // The hook owns the services, so it can outlive the caller's copy. The return type is spelled
    // out because a deduced one would drop the reference and return the component by value.
    return [services = std::move(services)](battle::PlayfieldView& playfield,
                                            int tutorial_step) -> battle::PlayfieldTutorControllerBase& {
        return AddPlayfieldTutor(services, playfield, tutorial_step);
    };
}

} // namespace tutorials
