#pragma once

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/content_catalog.h"
#include "engine/device_info.h"
#include "engine/files.h"
#include "engine/frame_streams.h"
#include "engine/frame_time.h"
#include "engine/game_object.h"
#include "engine/http_client.h"
#include "engine/input.h"
#include "engine/log_sink.h"
#include "engine/native_bridge.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TweenManager;

// Points of the frame at which other engine parts (streams, tweens, the main-thread queue) run.
enum class FrameStage {
    FixedStep,   // once per fixed step, before the components' FixedUpdate
    Input,       // after the fixed steps, before Update: the UI event system reads the input and dispatches
    AfterUpdate, // after the components' Update: per-frame streams
    Tweens,      // after the routines
    LateTweens,  // after LateUpdate: tweens that follow what LateUpdate moves
    EndOfFrame,  // after the late tweens, before destroyed objects are freed
};

// The engine: the scene tree, the frame loop and the routine scheduler. One engine is current at
// a time (the static helpers of the game reach it through Current()); tests make their own.
//
// One frame (Tick), in this order:
//   1. pause/resume events, HTTP completions, resource and catalog loads, Start of new components;
//   2. fixed steps (1/60 s accumulator, capped at maximum_delta_time): FixedStep callbacks, FixedUpdate;
//   3. input: the Input stage, where the UI event system reads this frame's pointer, touches, wheel and back
//      key and sends the pointer events, so that handlers run before anything reacts in Update;
//   4. updates: Update;
//   5. per-frame streams, then the AfterUpdate callbacks;
//   6. routines, tweens (Tweens stage), LateUpdate, late tweens (LateTweens stage);
//   7. end of frame: EndOfFrame callbacks, then destroyed objects are freed;
// and last the input's per-frame edges are cleared, ready for the next frame's feed.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return s_current; }

    // --- scene ---
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Tweens linked to the object or its descendants are killed first, while all of it is still whole; then
    // handles read null at once, OnDisable and OnDestroy run now, and memory goes at the end of the frame.
    // Every object in the subtree at the call is destroyed, also one that a callback moves elsewhere.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    // Destroys every root object not marked DontDestroyOnLoad (a scene change).
    void UnloadScene();
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return m_roots; }
    // An active object by name, or by "a/b" path from a root.
    GameObject* Find(std::string_view name_or_path) const;
    template <class T> T* FindObjectOfType(bool include_inactive = false) const {
        for (const auto& root : m_roots) {
            if (T* t = root->GetComponentInChildren<T>(include_inactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool include_inactive = false) const {
        std::vector<T*> out;
        for (const auto& root : m_roots) {
            root->GetComponentsInChildren(out, include_inactive);
        }
        return out;
    }

    // --- templates (objects built in code, instantiated by path) ---
    using TemplateBuilder = std::function<void(GameObject&)>;
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    // Builds a new object from the template, named after the path's last segment plus "(Clone)".
    // Components added by the builder awake together once the whole object is built.
    // Returns null for an unknown path.
    GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);

    // --- frame loop ---
    void Tick(double real_delta_seconds);
    // Ticks count frames of 1/target_frame_rate seconds (1/60 when the rate is not positive).
    void RunFrames(int count);
    const FrameTime& Time() const { return m_time; }
    void SetTimeScale(float scale) { m_time.time_scale = scale < 0.0f ? 0.0f : scale; }
    void SetTargetFrameRate(int rate) { m_time.target_frame_rate = rate; }
    void SetFixedDeltaTime(float seconds) { m_time.fixed_delta_time = seconds; }

    // The phone sent the app to the background (true) or back (false); delivered at the next Tick.
    // While paused, Tick only delivers events: no frame runs.
    void SetApplicationPaused(bool paused) { m_pause_requested = paused; }
    bool IsApplicationPaused() const { return m_paused; }
    int AddPauseListener(std::function<void(bool)> listener);
    void RemovePauseListener(int id);
    // Calls OnApplicationQuit everywhere and the quit listeners, then marks the engine quitting.
    void Quit();
    bool IsQuitRequested() const { return m_quit_requested; }
    int AddQuitListener(std::function<void()> listener);
    void RemoveQuitListener(int id);

    int AddStageCallback(FrameStage stage, std::function<void()> callback);
    void RemoveStageCallback(int id);

    // --- routines ---
    RoutineId StartRoutine(Component& host, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& host);
    size_t RoutineCount() const;

    // --- platform services (all replaceable, so tests and the headless run control them) ---
    Random& GetRandom() { return m_random; }
    Clock& GetClock() { return *m_clock; }
    void SetClock(std::unique_ptr<Clock> clock);
    Input& GetInput() { return m_input; }
    DeviceInfo& Device() { return m_device; }
    NativeBridge& Native() { return m_native; }
    LogSink& Log() { return m_log_sink; }
    ContentCatalog& Catalog() { return *m_catalog; }
    // Per-frame, next-frame and interval streams.
    FrameStreams& Streams() { return *m_streams; }
    // Built-in resources; asynchronous loads move on at the start of every frame.
    Resources& GetResources() { return m_resources; }
    void SetCatalog(std::unique_ptr<ContentCatalog> catalog);
    // The real client unless replaced; pumped at the start of every frame.
    HttpClient& Http();
    void SetHttpClient(std::unique_ptr<HttpClient> client);
    // Files and preferences live under a root folder; absent until one is set.
    void SetFileRoot(const std::filesystem::path& root);
    FileSystem* Files() { return m_files.get(); }
    Prefs* PlayerPrefs() { return m_prefs.get(); }

    // --- tweens ---
    TweenManager& Tweens();

    // --- diagnostics (through the log sink, tagged by the caller) ---
    void LogWarning(const std::string& message);
    void LogError(const std::string& message);

private:
    friend class GameObject;
    friend class Component;

    struct RoutineEntry {
        RoutineId id = 0;
        Handle<Component> host;
        Routine::Handle handle;
    };
    struct Callback {
        int id = 0;
        std::function<void()> fn;
    };
    template <class Fn> struct Listener {
        int id = 0;
        Fn fn;
    };

    // The components that may have one per-frame hook, in the order added. One found to have only the empty default
    // is blanked on its first call and dropped once no walk runs; destroyed ones are dropped with the frame's frees.
    struct HookList {
        unsigned char hook = 0;
        std::vector<Component*> components;
        bool has_gaps = false;
    };

    void RegisterComponent(Component& component);
    // Calls the hook on the list's started, enabled and active components; ones added meanwhile wait for the next walk.
    template <void (Component::*Hook)()> void RunHook(HookList& list);
    void DropFromHookLists(bool (*dead)(const Component*));
    void SyncComponent(Component& component);
    void SyncSubtree(GameObject& object);
    static void CollectSubtree(GameObject& object, std::vector<Handle<GameObject>>& out);
    void DestroySubtree(GameObject& object);
    void CollectForDestroy(GameObject& object);
    void DestroyComponentNow(Component& component);
    void RunPendingStarts();
    void RunFixedSteps();
    void RunRoutines();
    bool RoutineReady(RoutineEntry& entry);
    void RunStage(FrameStage stage);
    void FreeDestroyed();
    void DeliverPause(bool paused);
    void StopRoutinesWhere(const std::function<bool(const RoutineEntry&)>& predicate);
    bool TakeDeferredStop(RoutineId id);
    void ReportRoutineFailure(Routine::Handle handle);
    bool ActivationSuspended() const { return m_activation_suspended > 0; }
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);

    static Engine* s_current;

    FrameTime m_time;
    double m_fixed_accumulator = 0.0;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Component*> m_components; // every live component, in the order added
    HookList m_update_hooks{Component::UPDATE_HOOK, {}, false};
    HookList m_fixed_update_hooks{Component::FIXED_UPDATE_HOOK, {}, false};
    HookList m_late_update_hooks{Component::LATE_UPDATE_HOOK, {}, false};
    int m_hook_walks = 0; // hook walks running now, nested ones included
    std::vector<Handle<Component>> m_pending_start;
    std::vector<Handle<Component>> m_spare_pending_start;
    std::vector<GameObject*> m_destroyed_objects;
    std::vector<Component*> m_destroyed_components;
    // FreeDestroyed's buffers, kept between frames so that freeing what a frame destroyed allocates nothing.
    std::vector<GameObject*> m_spare_objects;
    std::vector<GameObject*> m_spare_tops;
    std::vector<Component*> m_spare_components;
    std::map<std::string, TemplateBuilder, std::less<>> m_templates;
    int m_activation_suspended = 0;
    std::vector<Handle<GameObject>> m_pending_sync;
    // The snapshots of the tree walks that run now, nested walks above the outer ones.
    std::vector<Handle<GameObject>> m_sync_walk;
    struct DestroyEntry {
        GameObject* object = nullptr;
        // One past the last entry of the object's subtree.
        size_t end = 0;
    };
    std::vector<DestroyEntry> m_destroy_walk;
    std::vector<size_t> m_destroy_open;

    std::vector<RoutineEntry> m_routines;
    RoutineId m_next_routine_id = 1;
    std::vector<RoutineId> m_running;        // routines executing now, innermost last
    std::vector<RoutineId> m_deferred_stops; // stopped while executing

    std::map<FrameStage, std::vector<Callback>> m_stage_callbacks;
    std::vector<Listener<std::function<void(bool)>>> m_pause_listeners;
    std::vector<Listener<std::function<void()>>> m_quit_listeners;
    int m_next_callback_id = 1;

    bool m_pause_requested = false;
    bool m_paused = false;
    bool m_quit_requested = false;
    bool m_shutting_down = false;

    Random m_random{0};
    std::unique_ptr<Clock> m_clock;
    Input m_input;
    DeviceInfo m_device;
    NativeBridge m_native;
    LogSink m_log_sink;
    std::unique_ptr<ContentCatalog> m_catalog;
    Resources m_resources;
    std::unique_ptr<FrameStreams> m_streams;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<FileSystem> m_files;
    std::unique_ptr<Prefs> m_prefs;
    // Last, so that it goes first, while the stage callbacks it is registered in still exist.
    std::unique_ptr<TweenManager> m_tweens;
};

} // namespace engine
