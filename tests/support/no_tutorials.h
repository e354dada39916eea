#pragma once

#include "game/tutor_controller.h"

namespace test_support {

// Lobby tutorials of which none is ever due, for root tests that keep the lobby free of them; counts the asks.
class NoTutorials : public game::ITutorController {
public:
    bool CheckGameStart() override {
        ++m_checks;
        return false;
    }
    bool CheckLevelEnd() override {
        ++m_checks;
        return false;
    }
    void OnReload() override { ++m_reloads; }
    int Checks() const { return m_checks; }
    int Reloads() const { return m_reloads; }

private:
    int m_checks = 0;
    int m_reloads = 0;
};

} // namespace test_support
