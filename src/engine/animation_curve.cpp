/*
 * Evaluates a keyframe curve: the requested time is wrapped into the keys' span, the two keys
 * around it are found by binary search, and their values and tangents are blended. The
 * constructor, MoveKey and AddKey all end in Sort, because both the wrap and the search rely on
 * time order.
 */
#include "engine/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    Sort();
}

AnimationCurve AnimationCurve::FromPoints(const std::vector<std::pair<float, float>>& points) {
    std::vector<Keyframe> keys;
    keys.reserve(points.size());
    for (const auto& [time, value] : points) {
        keys.push_back({time, value, 0.0f, 0.0f});
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float time_start, float value_start, float time_end, float value_end) {
    const float span = time_end - time_start;
    // Two keys at the same time would divide by zero, so they get flat tangents.
    const float slope = span == 0.0f ? 0.0f : (value_end - value_start) / span;
    return AnimationCurve({{time_start, value_start, 0.0f, slope}, {time_end, value_end, slope, 0.0f}});
}

void AnimationCurve::MoveKey(size_t index, Keyframe key) {
    if (index >= m_keys.size()) {
        return;
    }
    m_keys[index] = key;
    Sort();
}

void AnimationCurve::AddKey(Keyframe key) {
    m_keys.push_back(key);
    Sort();
}

void AnimationCurve::Sort() {
    // Stable, so keys sharing a time keep their relative order, and at exactly that time Evaluate
    // starts from the last of them.
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Needs at least one key; Evaluate returns before this call when there are fewer than two.
float AnimationCurve::WrapTime(float time) const {
    const float first = m_keys.front().time;
    const float last = m_keys.back().time;
    const float span = last - first;
    const CurveWrapMode mode = time < first ? m_pre_wrap : m_post_wrap;
    if (span <= 0.0f || (time >= first && time <= last)) {
        return std::clamp(time, first, last);
    }
    switch (mode) {
    case CurveWrapMode::Loop:
        // floor rather than truncation keeps times before the first key in range: with keys from 0
        // to 2, time 5 reads at 1 and time -0.5 at 1.5.
        return first + (time - first - span * std::floor((time - first) / span));
    case CurveWrapMode::PingPong: {
        const float period = 2.0f * span;
        float t = std::fmod(time - first, period);
        // fmod keeps the sign of its input. With keys from 0 to 2 the period is 4: time -1 becomes
        // 3, which is on the way back and reads at 4 - 3 = 1.
        if (t < 0.0f) {
            t += period;
        }
        return first + (t <= span ? t : period - t);
    }
    case CurveWrapMode::Clamp:
    case CurveWrapMode::Once:
        break;
    }
    return std::clamp(time, first, last);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) {
        return 0.0f;
    }
    if (m_keys.size() == 1) {
        return m_keys.front().value;
    }
    const float t = std::isnan(time) ? m_keys.front().time : WrapTime(time);
    auto upper = std::upper_bound(m_keys.begin(), m_keys.end(), t,
                                  [](float value, const Keyframe& key) { return value < key.time; });
    if (upper == m_keys.begin()) {
        return m_keys.front().value;
    }
    // Reached at the last key's own time too, since the search looks for a strictly later key.
    if (upper == m_keys.end()) {
        return m_keys.back().value;
    }
    const Keyframe& a = *(upper - 1);
    const Keyframe& b = *upper;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) {
        return b.value;
    }
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so each is scaled by dt.
    return h00 * a.value + h10 * dt * a.out_tangent + h01 * b.value + h11 * dt * b.in_tangent;
}

} // namespace engine
