#pragma once

#include "static_data/item_count.h"

#include <vector>

namespace player {

// What the player state calls on the root object: the stops of the game, the reload and the drop animation. The
// root implements it; tests plug in a fake.
class IGameRoot {
public:
    virtual ~IGameRoot() = default;

    // The server needs a newer app (forced-update window).
    virtual void OnVersionError() = 0;
    // Another copy of the game holds the session (second-copy message, then quit).
    virtual void OnSskError() = 0;
    // The reloader's Reload(newSessionKey, force).
    virtual void Reload(bool new_session_key, bool force) = 0;
    // The drop controller's ShowClaimed: claimed rewards flying to their counters.
    virtual void ShowClaimed(const std::vector<static_data::ItemCount>& items) = 0;

    // Loading has completed (OnLoadComplete ran).
    virtual bool IsLoaded() const = 0;
    // The game is stopped by a session-key or version error.
    virtual bool IsSskError() const = 0;
    // The application is in the foreground.
    virtual bool IsActive() const = 0;
};

} // namespace player
