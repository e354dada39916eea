#pragma once

namespace game {

// The lobby tutorials.
class ITutorController {
public:
    virtual ~ITutorController() = default;
    // Each runs the first lobby tutorial that is due and says whether there was one: at the end of loading, and
    // after a normal battle once every window is closed.
    virtual bool CheckGameStart() = 0;
    virtual bool CheckLevelEnd() = 0;
    // The game reloads: whatever ran on the old player is dropped.
    virtual void OnReload() = 0;
};

} // namespace game
