#pragma once

namespace engine {

// Clock values of the frame loop. Scaled values follow the time scale; unscaled ones follow
// the real time handed to Engine::Tick.
struct FrameTime {
    double time = 0.0;
    double unscaled_time = 0.0;
    double fixed_time = 0.0;
    // During a fixed step this is the fixed step length, as in the engine it stands in for.
    float delta_time = 0.0f;
    float unscaled_delta_time = 0.0f;
    float fixed_delta_time = 1.0f / 60.0f;
    float time_scale = 1.0f;
    // The longest scaled frame the fixed steps catch up with; the rest is dropped.
    float maximum_delta_time = 1.0f / 3.0f;
    long long frame_count = 0;
    int target_frame_rate = 60;
    bool in_fixed_step = false;
};

} // namespace engine
