#pragma once

namespace player {
class PlayerContext;
class UserArtifact;
class UserData;
class UserUnit;
} // namespace player

namespace ui {
class AbstractWindow;
}

namespace ui_views {

class ClaimedWindowOpeners;

// Opens the artifact information window: the window, or null when the window service refused it.
class IArtifactInfoOpener {
public:
    virtual ~IArtifactInfoOpener() = default;
    virtual ui::AbstractWindow* Of(player::UserArtifact& artifact, bool need_button) = 0;
};

// Opens a unit's information window: the window, or null when the window service refused it.
class IUnitInfoOpener {
public:
    virtual ~IUnitInfoOpener() = default;
    virtual ui::AbstractWindow* Of(player::UserUnit& unit) = 0;
};

// Opens the player's profile window: the window, or null when the window service refused it.
class IProfileOpener {
public:
    virtual ~IProfileOpener() = default;
    virtual ui::AbstractWindow* Of() = 0;
};

// Opens the window where the player changes the nick: the window, or null when the window service refused it.
class IChangeNameOpener {
public:
    virtual ~IChangeNameOpener() = default;
    virtual ui::AbstractWindow* Of() = 0;
};

// Opens the window where the player picks the avatar and the frame: the window, or null when the window service
// refused it.
class IChangePortraitOpener {
public:
    virtual ~IChangePortraitOpener() = default;
    virtual ui::AbstractWindow* Of() = 0;
};

// What the views reach above themselves: the player's state and the windows they open. The root object installs
// them; each may be null (then the views show no player amounts and open nothing, with a log line).
struct ViewsHooks {
    player::PlayerContext* player = nullptr;
    ClaimedWindowOpeners* claimed = nullptr;
    IArtifactInfoOpener* artifact_info = nullptr;
    IUnitInfoOpener* unit_info = nullptr;
    IProfileOpener* profile = nullptr;
    IChangeNameOpener* change_name = nullptr;
    IChangePortraitOpener* change_portrait = nullptr;
};

ViewsHooks& Hooks();
// The installed player state's current user, or null.
player::UserData* CurrentUser();

} // namespace ui_views
