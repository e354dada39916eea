#pragma once

namespace player {

// What the player state asks of the tutorial controller (match rules), which builds on this layer.
class ITutorialState {
public:
    virtual ~ITutorialState() = default;

    virtual bool IsUnitsUpgradeTutorialCompleted() const = 0;
    virtual bool IsShopTutorialCompleted() const = 0;
    virtual bool IsShopTutorialRunning() const = 0;
    // Called once per level gained, after its level-up answer was applied.
    virtual void OnLevelUp() = 0;
};

} // namespace player
