/*
 * Measures a polyline of corners and turns a walked distance into a position on it. Corners come
 * from SetPoints or from marker children; both routes end in Calculate, which must run before
 * GetPosition can place anything between corners.
 */
#include "battle/monsters_path.h"

#include "engine/game_object.h"

#include <algorithm>
#include <utility>

namespace battle {

void MonstersPath::Awake() {
    // Corners set in code before Awake are kept.
    if (m_points.empty()) {
        CollectPoints();
    }
}

void MonstersPath::SetPoints(std::vector<engine::Vector3> points) {
    m_points = std::move(points);
    Calculate();
}

void MonstersPath::CollectPoints() {
    m_points.clear();
    engine::GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        engine::GameObject* child = object.Child(i);
        if (child->IsAlive() && child->GetComponent<MonstersPathPoint>() != nullptr) {
            m_points.push_back(child->GetTransform().LocalPosition());
        }
    }
    Calculate();
}

void MonstersPath::Calculate() {
    m_segment_lengths.clear();
    m_total_length = 0.0f;
    if (!IsValid()) {
        return;
    }
    // Corners (0,0), (3,0), (3,4) give lengths 3 and 4, total 7.
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
        const float length = engine::Vector3::Distance(m_points[i], m_points[i + 1]);
        m_segment_lengths.push_back(length);
        m_total_length += length;
    }
}

engine::Vector3 MonstersPath::GetPosition(float target_length) const {
    if (m_points.empty()) {
        return engine::Vector3::Zero();
    }
    float length = target_length;
    // Strictly greater, so a target equal to the total stays on the last corner; with total 7, a
    // target of 8.5 becomes 1.5.
    if (length > m_total_length) {
        length -= m_total_length;
        if (length < 0.0f) {
            length = 0.0f;
        }
    }
    float sum = 0.0f;
    for (std::size_t i = 0; i < m_segment_lengths.size(); ++i) {
        const float segment = m_segment_lengths[i];
        if (segment <= 0.0f) {
            continue;
        }
        if (length <= sum + segment) {
            // On that path a length of 5 lies (5 - 3) / 4 = 0.5 along the second segment, at
            // (3,2).
            const float fraction = std::clamp((length - sum) / segment, 0.0f, 1.0f);
            return m_points[i] + (m_points[i + 1] - m_points[i]) * fraction;
        }
        sum += segment;
    }
    return m_points.back();
}

} // namespace battle
