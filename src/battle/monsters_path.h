#pragma once

#include "engine/component.h"
#include "engine/math_types.h"

#include <vector>

namespace battle {

// A corner of a side's monster path: a marker whose object's local position (under the path object) is the corner.
class MonstersPathPoint : public engine::Component {};

// The looped path of one side's monsters. The last point is not joined to the first: monsters jump from the end
// back to the start, so a closed loop repeats its first point at the end. Positions are local to the path object,
// which shares its frame with the playfield's monsters container.
class MonstersPath : public engine::Component {
public:
    // Replaces the corners (a path built in code); measures at once.
    void SetPoints(std::vector<engine::Vector3> points);
    const std::vector<engine::Vector3>& Points() const { return m_points; }
    // Reads the corners from the MonstersPathPoint children, in child order, and measures the path.
    void CollectPoints();
    // Segment lengths and TotalLength; nothing when the path is not valid.
    void Calculate();
    bool IsValid() const { return !m_points.empty(); }
    float TotalLength() const { return m_total_length; }
    const std::vector<float>& SegmentLengths() const { return m_segment_lengths; }
    // The position `target_length` along the path, wrapping once past the end. Segments of zero length (two equal
    // corners in a row) hold no position, so they never divide by zero. A path with one corner gives that corner;
    // an empty path gives the origin.
    engine::Vector3 GetPosition(float target_length) const;

protected:
    void Awake() override;

private:
    std::vector<engine::Vector3> m_points;
    std::vector<float> m_segment_lengths;
    float m_total_length = 0.0f;
};

} // namespace battle
