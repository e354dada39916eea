#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "foundation/type_name.h"

#include <mutex>
#include <string>

namespace foundation {

// Base of a component type of which one instance lives for the whole run. Create finds the one
// placed in the scene or makes a new object for it that survives scene changes.
template <class T> class Singleton : public engine::Component {
public:
    static T& Create() {
        std::lock_guard lock(s_lock);
        if (T* alive = s_instance.Get()) {
            return *alive;
        }
        engine::Engine& engine = *engine::Engine::Current();
        auto found = engine.FindObjectsOfType<T>();
        T* instance = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            engine.LogError("Something went really wrong  - there should never be more than 1 singleton! Reopening "
                            "the scene might fix it.");
        } else if (!instance) {
            engine::GameObject& object = engine.CreateObject("(singleton) " + TypeName<T>());
            instance = &object.template AddComponent<T>();
            engine.DontDestroyOnLoad(object);
            engine.Log().Emit("[Singleton] An instance of " + TypeName<T>() + " is needed in the scene, so '" +
                                  object.Name() + "' was created with DontDestroyOnLoad.",
                              "", engine::LogType::Log);
        } else {
            engine.Log().Emit("[Singleton] Using instance already created: " + instance->GetGameObject().Name(), "",
                              engine::LogType::Log);
        }
        s_instance = engine::Handle<T>(instance);
        return *instance;
    }

    // The created instance, or null before Create (or once its object is gone); never creates.
    static T* Instance() { return s_instance.Get(); }

private:
    static inline std::mutex s_lock;
    static inline engine::Handle<T> s_instance;
};

} // namespace foundation
