#pragma once

namespace core {
class Locker;
}

namespace engine {
class GameObject;
}

namespace network {
class IBusyIndicator;
}

namespace ui_views {
class DropController;
}

namespace game {

// The heads-up display as the root object sees it: built once per load, freed by the reload, and the owner of the
// input locker and the busy indicator.
class IHud {
public:
    virtual ~IHud() = default;

    // Builds the HUD once; later calls do nothing until Free.
    virtual void InitHud() = 0;
    // Destroys its content and allows InitHud again.
    virtual void Free() = 0;
    // Null while there is none.
    virtual core::Locker* Locker() = 0;
    virtual network::IBusyIndicator* Loader() = 0;
    virtual engine::GameObject* TopLayer() = 0;
    // The reward drops of the built HUD; null while it is not built.
    virtual ui_views::DropController* DropController() = 0;
};

} // namespace game
