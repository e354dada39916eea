#pragma once

#include "engine/object.h"
#include "engine/routine.h"

#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Transform;

using RoutineId = unsigned long long;

// Base of everything attached to a scene object. The engine calls the hooks below in the order of
// the frame loop; a hook runs only while the component is alive, its object is active in the
// hierarchy and (except Awake) the component is enabled.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *m_game_object; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    const std::string& Name() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool include_inactive = false) const;
    template <class T> T* GetComponentInParent(bool include_inactive = false) const;

    // Runs the routine now until its first wait, then once a frame in the routine stage. It stops
    // when this component is destroyed or its object is deactivated. Returns 0 when the routine
    // finished at once.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // The defaults mark the component as not having the hook, so that the engine stops visiting it for that hook.
    virtual void Update() { m_lacks_hooks |= UPDATE_HOOK; }
    virtual void FixedUpdate() { m_lacks_hooks |= FIXED_UPDATE_HOOK; }
    virtual void LateUpdate() { m_lacks_hooks |= LATE_UPDATE_HOOK; }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;

    static constexpr unsigned char UPDATE_HOOK = 1;
    static constexpr unsigned char FIXED_UPDATE_HOOK = 2;
    static constexpr unsigned char LATE_UPDATE_HOOK = 4;

    GameObject* m_game_object = nullptr;
    // The per-frame hooks found to be the empty defaults (set on their first call).
    unsigned char m_lacks_hooks = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enable_called = false;
    bool m_started = false;
    bool m_start_queued = false;
};

} // namespace engine
