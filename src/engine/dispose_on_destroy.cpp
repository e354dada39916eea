/*
 * Hands a subscription to a DisposeOnDestroy component on the object, added on first use and
 * shared by later calls; a dead target disposes it at once.
 */
#include "engine/dispose_on_destroy.h"

#include "engine/game_object.h"

namespace engine {

Disposable AddTo(Disposable disposable, GameObject& object) {
    if (!object.IsAlive()) {
        disposable.Dispose();
        return disposable;
    }
    auto* holder = object.GetComponent<DisposeOnDestroy>();
    if (!holder) {
        holder = &object.AddComponent<DisposeOnDestroy>();
    }
    // Stores a copy, so the returned handle can still end the subscription early.
    holder->Add(disposable);
    return disposable;
}

Disposable AddTo(Disposable disposable, Component& component) {
    if (!component.IsAlive()) {
        disposable.Dispose();
        return disposable;
    }
    return AddTo(std::move(disposable), component.GetGameObject());
}

} // namespace engine
