#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float in_tangent = 0.0f;
    float out_tangent = 0.0f;
    bool operator==(const Keyframe&) const = default;
};

// How a curve reads outside its keys: Once and Clamp hold the end keys' values, Loop repeats the keys' span,
// PingPong plays it back and forth.
enum class CurveWrapMode { Clamp, Once, Loop, PingPong };

// A curve through keys, cubic Hermite between neighbours with each key's tangents (0 when not given, so every key
// is a flat point). Keys are kept sorted by time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // Keys of (time, value) with flat tangents.
    static AnimationCurve FromPoints(const std::vector<std::pair<float, float>>& points);
    // Two keys, straight between them (tangents follow the slope).
    static AnimationCurve Linear(float time_start, float value_start, float time_end, float value_end);
    static AnimationCurve Constant(float value) { return FromPoints({{0.0f, value}, {1.0f, value}}); }

    const std::vector<Keyframe>& Keys() const { return m_keys; }
    std::size_t Length() const { return m_keys.size(); }
    const Keyframe& operator[](std::size_t index) const { return m_keys[index]; }
    // Replaces the key at index and sorts again.
    void MoveKey(std::size_t index, Keyframe key);
    void AddKey(Keyframe key);

    CurveWrapMode PreWrapMode() const { return m_pre_wrap; }
    void SetPreWrapMode(CurveWrapMode mode) { m_pre_wrap = mode; }
    CurveWrapMode PostWrapMode() const { return m_post_wrap; }
    void SetPostWrapMode(CurveWrapMode mode) { m_post_wrap = mode; }

    // 0 without keys; the key's value with one. NaN reads as the first key's time.
    float Evaluate(float time) const;

    bool operator==(const AnimationCurve&) const = default;

private:
    void Sort();
    float WrapTime(float time) const;

    std::vector<Keyframe> m_keys;
    CurveWrapMode m_pre_wrap = CurveWrapMode::Clamp;
    CurveWrapMode m_post_wrap = CurveWrapMode::Clamp;
};

// A value that is either a constant or a curve scaled by a multiplier (a particle system's start lifetime).
struct MinMaxCurve {
    enum class Mode { Constant, Curve };
    Mode mode = Mode::Constant;
    float constant = 0.0f;
    AnimationCurve curve;
    float multiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value) {} // NOLINT: a constant converts as in the editor
    MinMaxCurve(float scale, AnimationCurve shape) : mode(Mode::Curve), curve(std::move(shape)), multiplier(scale) {}

    // time is the normalised point of the system's cycle, 0 to 1.
    float Evaluate(float time) const { return mode == Mode::Constant ? constant : curve.Evaluate(time) * multiplier; }
    bool operator==(const MinMaxCurve&) const = default;
};

} // namespace engine
