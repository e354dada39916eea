/*
 * Gives a test an engine whose log lines collect in a vector and whose root object carries the
 * component registered with foundation::Utils as its main container. Tests move time on with
 * Frames, then search the collected lines.
 */
#pragma once

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "foundation/utils_timing.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace mobile_test {

class Host : public engine::Component {};

// An engine on a manual clock with the root object as the routine host, and every log line captured: what an
// advertising partner needs around it.
class PartnerFixture : public ::testing::Test {
protected:
    PartnerFixture() {
        engine.Log().SetEcho(false);
        engine.SetClock(std::make_unique<engine::ManualClock>(1700000000000LL, 0));
        root = &engine.CreateObject("Game");
        foundation::Utils::SetMainContainer(&root->AddComponent<Host>());
        m_log_token = engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType) {
            lines.push_back(message);
        });
    }
    ~PartnerFixture() override {
        engine.Log().Unsubscribe(m_log_token);
        // The container is registered outside the fixture, so it is cleared here, while the engine
        // that holds the component still exists; member destruction comes after this body.
        foundation::Utils::SetMainContainer(nullptr);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(1.0f / 60);
        }
    }
    // Needs a whole line to match exactly, whereas CountLines accepts whatever follows the prefix.
    bool Logged(const std::string& text) const { return std::find(lines.begin(), lines.end(), text) != lines.end(); }
    int CountLines(const std::string& prefix) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& line) { return line.starts_with(prefix); }));
    }

    engine::Engine engine;
    engine::GameObject* root = nullptr;
    std::vector<std::string> lines;

private:
    int m_log_token = 0;
};

} // namespace mobile_test
