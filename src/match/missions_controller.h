#pragma once

#include "engine/component.h"
#include "engine/disposable.h"

#include <memory>
#include <vector>

namespace battle {
class PlayerComponent;
}

namespace match {

class AbilitiesController;
class PlayerMission;

// The live missions of one side, one per static mission, in the static missions' order. A component on the side's
// object, so the missions go with the side. The battle statistics of the side list the completed missions' ids.
class MissionsController : public engine::Component {
public:
    MissionsController();
    ~MissionsController() override;

    // Builds the missions when the battle's first wave starts, once the side holds its start coins, so a
    // collect-coins mission counts from the side's start balance.
    void Init(battle::PlayerComponent& player, const AbilitiesController* abilities);
    // Builds the side's missions now (once): every static mission of a known kind with its parameters; the others
    // are logged and left out.
    void Build();

    const std::vector<std::unique_ptr<PlayerMission>>& All() const { return m_all; }
    bool IsBuilt() const { return m_built; }

protected:
    void OnDestroy() override;

private:
    void UpdateStats();

    battle::PlayerComponent* m_player = nullptr;
    const AbilitiesController* m_abilities = nullptr;
    std::vector<std::unique_ptr<PlayerMission>> m_all;
    engine::CompositeDisposable m_subscriptions;
    bool m_built = false;
};

} // namespace match
