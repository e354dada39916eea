#include "engine/widgets/skeleton_component.h"

#include "engine/engine.h"

namespace engine {

SkeletonComponent::SkeletonComponent()
    : m_skeleton(*this), m_state(nullptr, [this](const std::string& message) { GetEngine().LogWarning(message); }) {}

void SkeletonComponent::SetSkeletonData(std::shared_ptr<const engine::SkeletonData> data) {
    m_data = std::move(data);
    m_skeleton.SetData(m_data);
    m_state.SetData(m_data);
}

std::string SkeletonComponent::AnimationName() const {
    const TrackEntry* current = m_state.GetCurrent(0);
    return current ? current->AnimationName() : std::string();
}

void SkeletonComponent::SetAnimationName(std::string_view name) {
    const TrackEntry* current = m_state.GetCurrent(0);
    if (current && current->AnimationName() == name) {
        return;
    }
    if (name.empty()) {
        m_state.ClearTrack(0);
        return;
    }
    m_state.SetAnimation(0, name, m_loop);
}

void SkeletonComponent::Update() {
    if (m_freeze) {
        return;
    }
    const FrameTime& time = GetEngine().Time();
    m_state.Update(m_unscaled_time ? time.unscaled_delta_time : time.delta_time);
}

} // namespace engine
