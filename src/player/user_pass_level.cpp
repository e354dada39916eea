/*
 * Computes the free and the paid reward status of one level from inputs shared with the whole
 * pass. A change of an input recomputes both statuses, and a change of either status recomputes
 * whether something can be collected. The inputs refer to properties owned elsewhere, so Dispose
 * has to run before those are destroyed.
 */
#include "player/user_pass_level.h"

#include "static_data/mission.h"

namespace player {

UserPassLevel::UserPassLevel(int32_t level_id, const static_data::PassLevel& data, const PassLevelInputs& inputs)
    : Id(level_id), Data(data), m_inputs(inputs) {
    // Each subscription runs once at once with the current value.
    m_disposables.Add(m_inputs.current_level.Subscribe([this](const UserPassLevel*) {
        UpdateIsCurrent();
        UpdateStatuses();
    }));
    m_disposables.Add(m_inputs.collected_free.Subscribe([this](const auto&) { UpdateStatuses(); }));
    m_disposables.Add(m_inputs.collected_paid.Subscribe([this](const auto&) { UpdateStatuses(); }));
    if (m_inputs.pass_point != nullptr) {
        m_disposables.Add(m_inputs.pass_point->Subscribe([this](int64_t) { UpdateStatuses(); }));
    }
    m_disposables.Add(m_inputs.is_max_level.Subscribe([this](bool) { UpdateStatuses(); }));
    // The collectable flag reads is_paid directly as well, so it is refreshed here even when
    // neither status changes.
    m_disposables.Add(m_inputs.is_paid.Subscribe([this](bool) {
        UpdateStatuses();
        UpdateCanBeCollected();
    }));
    // Subscribed after the inputs, so the immediate first run finds both statuses already
    // computed.
    m_disposables.Add(m_free_status.Subscribe([this](RewardStatus) { UpdateCanBeCollected(); }));
    m_disposables.Add(m_paid_status.Subscribe([this](RewardStatus) { UpdateCanBeCollected(); }));
}

UserPassLevel::~UserPassLevel() {
    Dispose();
}

void UserPassLevel::Dispose() {
    m_disposables.Dispose();
}

int64_t UserPassLevel::PassPoint() const {
    return m_inputs.pass_point != nullptr ? m_inputs.pass_point->Value() : 0;
}

bool UserPassLevel::Collected() const {
    return m_free_status.Value() == RewardStatus::Collected &&
           (m_paid_status.Value() == RewardStatus::Collected || !m_inputs.is_paid.Value());
}

// With level 5 current and needing 100 points, level 4 can be collected, level 5 is locked at 99
// points and collectable at 100, and level 6 is locked. An id in the collected map wins over all
// of this; the value stored under it is ignored. Without a map even earlier levels stay locked.
RewardStatus UserPassLevel::GetStatus(const UserPassLevel* current_pass_level,
                                      const PassLevelInputs::CollectedLevels& collected, int64_t pass_point) const {
    if (current_pass_level == nullptr || !collected) {
        return RewardStatus::Locked;
    }
    if (collected->count(Id) != 0) {
        return RewardStatus::Collected;
    }
    if (Id < current_pass_level->Id) {
        return RewardStatus::CanBeCollected;
    }
    if (Id == current_pass_level->Id) {
        const auto& need = current_pass_level->Data.NeedPassPoints;
        // At the maximum level points no longer matter, and a level without a requirement needs 0.
        if (m_inputs.is_max_level.Value() || pass_point >= (need ? need->Count : 0)) {
            return RewardStatus::CanBeCollected;
        }
    }
    return RewardStatus::Locked;
}

void UserPassLevel::UpdateFreeStatus() {
    m_free_status.SetValue(GetStatus(m_inputs.current_level.Value(), m_inputs.collected_free.Value(), PassPoint()));
}

void UserPassLevel::UpdatePaidStatus() {
    // While the pass is unpaid the status is Locked, even for a level listed in the collected map.
    m_paid_status.SetValue(m_inputs.is_paid.Value() ? GetStatus(m_inputs.current_level.Value(),
                                                                m_inputs.collected_paid.Value(), PassPoint())
                                                    : RewardStatus::Locked);
}

void UserPassLevel::UpdateStatuses() {
    UpdateFreeStatus();
    UpdatePaidStatus();
}

void UserPassLevel::UpdateIsCurrent() {
    const UserPassLevel* current = m_inputs.current_level.Value();
    m_is_current.SetValue(current != nullptr && current->Id == Id);
}

void UserPassLevel::UpdateCanBeCollected() {
    m_can_be_collected.SetValue(m_free_status.Value() == RewardStatus::CanBeCollected ||
                                (m_inputs.is_paid.Value() && m_paid_status.Value() == RewardStatus::CanBeCollected));
}

} // namespace player
