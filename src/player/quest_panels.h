#pragma once

#include "engine/math_types.h"
#include "engine/subject.h"
#include "player/user_quest.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace player {

// One row of the daily-quest panel.
class IQuestView {
public:
    virtual ~IQuestView() = default;
    // The world position of the row's reward icon.
    virtual engine::Vector3 GetRewardWorldPosition() const = 0;
};

// The panel base of the quests window.
class IQuestsBasePanel {
public:
    virtual ~IQuestsBasePanel() = default;
    virtual void Construct() = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual bool IsOpen() const = 0;
    // Raised when the panel is shown.
    virtual const engine::Subject<engine::Unit>& Opened() const = 0;
};

// The daily-quest panel of the quests window, as its controller fills it (the windows implement it).
class IDailyQuestsPanel : public IQuestsBasePanel {
public:
    virtual void SetQuestPointCount(int64_t count) = 0;
    virtual void SetStepProgress(float progress) = 0;
    virtual void UpdateTimer(int64_t time_remaining) = 0;
    virtual void PopulateSteps(const std::vector<UserDailyStep>& steps) = 0;
    virtual void PopulateQuests(const std::vector<std::unique_ptr<UserDaily>>& dailies) = 0;
    // Null when the panel shows no such quest.
    virtual IQuestView* GetQuestView(int32_t daily_id) = 0;
    // The world position of the quest-point star.
    virtual engine::Vector3 StarPosition() const = 0;
    virtual void AnimateStar() = 0;
    virtual const engine::Subject<int32_t>& QuestCollectButtonClicked() const = 0;
    virtual const engine::Subject<int32_t>& StepCollectButtonClicked() const = 0;
};

// The achievements panel of the quests window.
class IAchievementsPanel : public IQuestsBasePanel {
public:
    virtual void PopulateAchievements(const std::vector<std::unique_ptr<UserAchievement>>& achievements) = 0;
    virtual const engine::Subject<int32_t>& AchievementCollectButtonClicked() const = 0;
};

} // namespace player
