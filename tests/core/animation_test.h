#pragma once

#include "core/animation_data.h"
#include "engine/engine.h"
#include "engine/promise.h"
#include "engine/widgets/animator_controller.h"
#include "engine/widgets/skeleton_data.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace animation_test {

// The animations the controller tests play.
const core::AnimationData IDLE("idle");
const core::AnimationData ATTACK("attack");
const core::AnimationData WALK("walk");
const core::AnimationData OPEN("open");

// An engine whose warnings and errors are kept for the test to read, and frames of a quarter second
// (exact in binary, below the longest frame the loop takes).
class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Warning) {
                warnings.push_back(message);
            } else if (type == engine::LogType::Error) {
                errors.push_back(message);
            }
        });
    }

    engine::GameObject& Make(std::string name, engine::GameObject* parent = nullptr) {
        return engine.CreateObject(std::move(name), parent);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(0.25);
        }
    }
    // Frames until the promise settles, at most limit; how many it took (limit + 1 when it did not).
    int FramesUntilSettled(const engine::Promise<void>& promise, int limit = 40) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (!promise.IsPending()) {
                return frame;
            }
        }
        return limit + 1;
    }

    // Declared before the engine: components may log while it tears down.
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    engine::Engine engine;
};

// idle 1 s, attack 0.5 s, walk 0.75 s; skins gold, silver and helmet; bones root, hand_l, hand_r, head.
inline std::shared_ptr<engine::SkeletonData> KnightData() {
    auto data = std::make_shared<engine::SkeletonData>("knight");
    data->AddAnimation("idle", 1.0f);
    data->AddAnimation("attack", 0.5f);
    data->AddAnimation("walk", 0.75f);
    data->AddSkin("gold");
    data->AddSkin("silver");
    data->AddSkin("helmet");
    data->AddBone("root", {0.0f, 0.0f});
    data->AddBone("hand_l", {-0.5f, 1.0f});
    data->AddBone("hand_r", {0.5f, 1.0f});
    data->AddBone("head", {0.0f, 2.0f});
    return data;
}

// idle (looping, 1 s, the default), open 0.5 s, close 0.75 s.
inline std::shared_ptr<engine::AnimatorController> DoorStates() {
    auto states = std::make_shared<engine::AnimatorController>("door");
    states->AddState("idle", 1.0f, true);
    states->AddState("open", 0.5f, false);
    states->AddState("close", 0.75f, false);
    return states;
}

} // namespace animation_test
