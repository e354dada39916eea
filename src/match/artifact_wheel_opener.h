#pragma once

namespace match {

class AbilitiesController;

// Opens the local player's artifact wheel on a wheel wave. The wheel window lets the player draw one artifact and
// hands it back through AbilitiesController::ArtifactAdd(chosen, true).
class ArtifactWheelOpener {
public:
    virtual ~ArtifactWheelOpener() = default;
    virtual void Open(AbilitiesController& abilities) = 0;
};

} // namespace match
