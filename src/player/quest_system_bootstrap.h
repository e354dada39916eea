#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/tween.h"

#include <memory>

namespace engine {
class GameObject;
}

namespace player {

class AchievementsController;
class DailyQuestsController;
class IAchievementsPanel;
class IDailyQuestsPanel;

// A scene component of the quests window with its editor-set references. It schedules its own Construct step
// DelayBeforeConstruct seconds after it starts (tied to the component); Construct and Initialize do nothing. When it
// is disabled it disposes its two controllers, which nothing sets.
class QuestSystemBootstrap : public engine::Component {
public:
    QuestSystemBootstrap();
    ~QuestSystemBootstrap() override;

    float DelayBeforeConstruct = 0.0f;
    IDailyQuestsPanel* DailyQuestsPanel = nullptr;
    IAchievementsPanel* AchievementsPanel = nullptr;
    engine::GameObject* QuestsWindow = nullptr;

    void Construct() {}
    void Initialize() {}

    DailyQuestsController* Daily() const { return m_daily.get(); }
    AchievementsController* Achievements() const { return m_achievements.get(); }
    bool ConstructScheduled() const { return m_construct.IsActive(); }

protected:
    void Start() override;
    void OnDisable() override;

private:
    std::unique_ptr<DailyQuestsController> m_daily;
    std::unique_ptr<AchievementsController> m_achievements;
    engine::Tween m_construct;
};

} // namespace player
