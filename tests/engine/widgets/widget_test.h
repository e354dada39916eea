#pragma once

#include "engine/engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace widget_test {

// An engine whose warnings are kept for the test to read.
class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            (type == engine::LogType::Warning ? warnings : errors).push_back(message);
        });
    }

    engine::GameObject& Make(std::string name, engine::GameObject* parent = nullptr) {
        return engine.CreateObject(std::move(name), parent);
    }
    // Frames of a quarter second: exact in binary, and below the longest frame the loop takes.
    void Frames(int count, double seconds = 0.25) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(seconds);
        }
    }

    // Declared before the engine: components may log while it tears down.
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    engine::Engine engine;
};

} // namespace widget_test
