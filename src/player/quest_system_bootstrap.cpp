/*
 * Schedules the delayed Construct call when the component starts and disposes whichever
 * controllers exist when it is disabled.
 */
#include "player/quest_system_bootstrap.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "player/achievements_controller.h"
#include "player/daily_quests_controller.h"

namespace player {

QuestSystemBootstrap::QuestSystemBootstrap() = default;

QuestSystemBootstrap::~QuestSystemBootstrap() {
    // The delayed call captures this, so it must not outlive the component.
    m_construct.Kill();
}

void QuestSystemBootstrap::Start() {
    m_construct = GetEngine().Tweens().DelayedCall(DelayBeforeConstruct, [this] { Construct(); }, false);
    m_construct.SetLink(GetGameObject());
}

void QuestSystemBootstrap::OnDisable() {
    if (m_daily) {
        m_daily->Dispose();
    }
    if (m_achievements) {
        m_achievements->Dispose();
    }
}

} // namespace player
