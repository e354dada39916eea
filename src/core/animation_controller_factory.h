#pragma once

namespace engine {
class GameObject;
}

namespace core {

class AbstractAnimationController;

// Attaches to an object the controller that suits what animates it.
class AnimationControllerFactory {
public:
    AnimationControllerFactory() = delete;

    // The controller the object already has, unless force is set or it has none: then a new one, chosen
    // by the components of target_object (the object itself when none is given) and added to the
    // object. Null, with a warning, for an object that is gone.
    static AbstractAnimationController* CreateAnimationController(engine::GameObject& game_object, bool force = false,
                                                                  engine::GameObject* target_object = nullptr);
    // Adds to obj_for_add the controller chosen by the components of obj_for_search itself (not its
    // children), first match: an engine animator, a world skeleton, a UI skeleton, else the plain
    // controller. Null, with a warning, when either object is gone.
    static AbstractAnimationController* InitController(engine::GameObject& obj_for_search,
                                                       engine::GameObject& obj_for_add);
};

} // namespace core
