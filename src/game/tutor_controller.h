#pragma once

namespace game {

// The lobby tutorials.
class ITutorController {
public:
    virtual ~ITutorController() = default;
    // Runs the first lobby tutorial that is due and says whether there was one.
    virtual bool CheckGameStart() = 0;
};

} // namespace game
