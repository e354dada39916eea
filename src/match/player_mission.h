#pragma once

#include "engine/disposable.h"
#include "engine/object.h"
#include "engine/reactive_property.h"

#include <cstddef>
#include <cstdint>

namespace battle {
class PlayerComponent;
}
namespace static_data {
class Mission;
class UnitType;
} // namespace static_data

namespace match {

class AbilitiesController;

// One live mission of a side: counts its progress from the side's events and pays its reward once, when the
// progress reaches Max. A completed mission changes no more. Its subscriptions end with it.
class PlayerMission {
public:
    PlayerMission(const static_data::Mission& data, battle::PlayerComponent& player,
                  const AbilitiesController* abilities);
    virtual ~PlayerMission();
    PlayerMission(const PlayerMission&) = delete;
    PlayerMission& operator=(const PlayerMission&) = delete;

    // The progress that completes the mission.
    virtual std::int32_t Max() const = 0;

    const static_data::Mission& Data() const { return m_data; }
    const engine::ReadOnlyReactiveProperty<std::int32_t>& Progress() const { return m_progress; }
    const engine::ReadOnlyReactiveProperty<bool>& Completed() const { return m_completed; }
    // The rarity named by the first parameter: 0 Common, 1 Rare, 2 Epic, 3 Legend; none otherwise.
    const static_data::UnitType* GetUnitType() const;
    // Whether the mission was built from usable data. An invalid mission, or one with a target of 0 or less, never
    // completes.
    bool IsValid() const { return m_valid; }
    // Completes the mission and pays its reward when the progress has reached Max.
    void Check();

protected:
    // The side; null once it is gone.
    battle::PlayerComponent* Player() const { return m_player.Get(); }
    // The parameter at that index; 0 when the data lacks it (the controller checks the count before building).
    std::int32_t Param(std::size_t index) const;
    void SetProgress(std::int32_t progress);
    void AddProgress(std::int32_t count) { SetProgress(m_progress.Value() + count); }
    void MarkInvalid() { m_valid = false; }

    engine::CompositeDisposable m_subscriptions;

private:
    const static_data::Mission& m_data;
    engine::Handle<battle::PlayerComponent> m_player;
    const AbilitiesController* m_abilities = nullptr;
    engine::ReactiveProperty<std::int32_t> m_progress{0};
    engine::ReactiveProperty<bool> m_completed{false};
    bool m_valid = true;
};

} // namespace match
