/*
 * Picks the animation controller for an object and attaches it. CreateAnimationController first
 * offers a controller the object already has; InitController does the choosing and adding. The
 * object searched for an animating component and the object that receives the controller may
 * differ, so a controller can drive a component that sits elsewhere. The three specific
 * controllers are bound with Init before they are returned, while the plain one is returned as
 * added.
 */
#include "core/animation_controller_factory.h"

#include "core/abstract_animation_controller.h"
#include "core/animation_controller.h"
#include "core/engine_animation_controller.h"
#include "core/game_logger.h"
#include "core/skeleton_ui_animation_controller.h"
#include "core/skeleton_world_animation_controller.h"
#include "engine/game_object.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/skeleton_animation.h"
#include "engine/widgets/skeleton_graphic.h"

namespace core {

AbstractAnimationController* AnimationControllerFactory::CreateAnimationController(engine::GameObject& game_object,
                                                                                   bool force,
                                                                                   engine::GameObject* target_object) {
    // Checked before the component lookup below, so a destroyed object is not searched for a
    // controller.
    if (!game_object.IsAlive()) {
        GameLogger::warning("[AnimationControllerFactory] no controller for \"" + game_object.Name() +
                            "\": the object is destroyed");
        return nullptr;
    }
    // With force set the lookup is skipped, and a controller already on the object stays there
    // beside the new one.
    if (!force) {
        if (auto* existing = game_object.GetComponent<AbstractAnimationController>()) {
            return existing;
        }
    }
    return InitController(target_object ? *target_object : game_object, game_object);
}

AbstractAnimationController* AnimationControllerFactory::InitController(engine::GameObject& obj_for_search,
                                                                        engine::GameObject& obj_for_add) {
    // Repeated here because the searched object may be a separate target that has not been checked
    // yet. The warning names the receiving object even when the searched one is gone.
    if (!obj_for_search.IsAlive() || !obj_for_add.IsAlive()) {
        GameLogger::warning("[AnimationControllerFactory] no controller for \"" + obj_for_add.Name() +
                            "\": the object is destroyed");
        return nullptr;
    }
    // The order of these tests decides for an object with several of the components: with both an
    // Animator and a SkeletonAnimation, the Animator wins.
    if (auto* animator = obj_for_search.GetComponent<engine::Animator>()) {
        auto& controller = obj_for_add.AddComponent<EngineAnimationController>();
        controller.Init(*animator);
        return &controller;
    }
    if (auto* skeleton = obj_for_search.GetComponent<engine::SkeletonAnimation>()) {
        auto& controller = obj_for_add.AddComponent<SkeletonWorldAnimationController>();
        controller.Init(*skeleton);
        return &controller;
    }
    if (auto* graphic = obj_for_search.GetComponent<engine::SkeletonGraphic>()) {
        auto& controller = obj_for_add.AddComponent<SkeletonUIAnimationController>();
        controller.Init(graphic);
        return &controller;
    }
    return &obj_for_add.AddComponent<AnimationController>();
}

} // namespace core
