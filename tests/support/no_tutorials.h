#pragma once

#include "game/tutor_controller.h"

namespace game {

// Stands in for the lobby tutorials until they exist: none is ever due.
class NoTutorials : public ITutorController {
public:
    bool CheckGameStart() override {
        ++m_checks;
        return false;
    }
    int Checks() const { return m_checks; }

private:
    int m_checks = 0;
};

} // namespace game
