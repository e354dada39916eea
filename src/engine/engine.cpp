#include "engine/engine.h"

#include "engine/curl_http_client.h"
#include "engine/tween_manager.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace engine {

Engine* Engine::s_current = nullptr;

namespace detail {
long long CurrentFrameForRoutines() {
    Engine* engine = Engine::Current();
    return engine ? engine->Time().frame_count : 0;
}
} // namespace detail

Engine::Engine() : m_clock(std::make_unique<SystemClock>()), m_catalog(std::make_unique<DefaultContentCatalog>()),
      m_streams(std::make_unique<FrameStreams>(*this)) {
    if (s_current == nullptr) {
        s_current = this;
    }
    m_tweens = std::make_unique<TweenManager>(*this);
}

Engine::~Engine() {
    // Before the scene goes: no tween callback may reach into a destroyed object.
    m_tweens->Shutdown();
    // From here no routine starts: a frame's destructor that starts one would only add to what goes.
    m_shutting_down = true;
    // Routines first: their frames may hold promises and handles into the scene. Indices: a destructor may
    // still stop routines.
    for (size_t i = 0; i < m_routines.size(); ++i) {
        if (Routine::Handle h = std::exchange(m_routines[i].handle, {})) {
            h.destroy();
        }
    }
    m_routines.clear();
    // Newest roots first; callbacks may move objects in or out of the roots, so a second pass takes whatever
    // is still alive.
    for (size_t i = m_roots.size(); i > 0; --i) {
        if (i - 1 < m_roots.size() && m_roots[i - 1]->IsAlive()) {
            DestroySubtree(*m_roots[i - 1]);
        }
    }
    for (size_t i = 0; i < m_roots.size(); ++i) {
        if (m_roots[i]->IsAlive()) {
            DestroySubtree(*m_roots[i]);
        }
    }
    m_components.clear();
    for (HookList* list : {&m_update_hooks, &m_fixed_update_hooks, &m_late_update_hooks}) {
        list->components.clear();
    }
    m_roots.clear();
    m_http.reset();
    if (m_prefs) {
        m_prefs->Save();
    }
    if (s_current == this) {
        s_current = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Scene

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    if (parent) {
        ref.m_parent = parent;
        parent->m_children.push_back(std::move(object));
    } else {
        m_roots.push_back(std::move(object));
    }
    ref.RefreshActiveInHierarchy();
    return ref;
}

std::vector<std::unique_ptr<GameObject>>& Engine::SiblingsOf(GameObject& object) {
    return object.m_parent ? object.m_parent->m_children : m_roots;
}

void Engine::RegisterComponent(Component& component) {
    m_components.push_back(&component);
    for (HookList* list : {&m_update_hooks, &m_fixed_update_hooks, &m_late_update_hooks}) {
        list->components.push_back(&component);
    }
    SyncComponent(component);
}

// Brings a component's callbacks in line with its state: Awake once its object is active,
// OnEnable/OnDisable as it becomes enabled-and-active or stops being so, Start queued for the
// next frame after the first OnEnable.
void Engine::SyncComponent(Component& component) {
    if (!component.IsAlive() || ActivationSuspended()) {
        return;
    }
    GameObject& owner = component.GetGameObject();
    if (!owner.ActiveInHierarchy()) {
        if (component.m_enable_called) {
            component.m_enable_called = false;
            component.OnDisable();
        }
        return;
    }
    if (!component.m_awoken) {
        component.m_awoken = true;
        component.Awake();
        if (!component.IsAlive()) {
            return;
        }
    }
    bool want_enabled = component.m_enabled && owner.ActiveInHierarchy();
    if (want_enabled && !component.m_enable_called) {
        component.m_enable_called = true;
        component.OnEnable();
        if (!component.m_started && !component.m_start_queued && component.IsAlive()) {
            component.m_start_queued = true;
            m_pending_start.emplace_back(&component);
        }
    } else if (!want_enabled && component.m_enable_called) {
        component.m_enable_called = false;
        component.OnDisable();
    }
}

void Engine::CollectSubtree(GameObject& object, std::vector<Handle<GameObject>>& out) {
    if (!object.IsAlive()) {
        return;
    }
    out.emplace_back(&object);
    for (const auto& child : object.m_children) {
        CollectSubtree(*child, out);
    }
}

void Engine::SyncSubtree(GameObject& object) {
    if (!object.IsAlive()) {
        return;
    }
    if (ActivationSuspended()) {
        m_pending_sync.emplace_back(&object);
        return;
    }
    if (!object.ActiveInHierarchy()) {
        // Routines stop when their object is deactivated, as in the engine this stands in for.
        StopRoutinesWhere([&object](const RoutineEntry& e) {
            Component* host = e.host.Get();
            return host && (&host->GetGameObject() == &object || host->GetGameObject().IsChildOf(object));
        });
    }
    if (object.m_children.empty()) {
        // Indices, not iterators: callbacks may add components.
        for (size_t i = 0; i < object.m_components.size() && object.IsAlive(); ++i) {
            SyncComponent(*object.m_components[i]);
        }
        return;
    }
    // A snapshot of the subtree, on a stack that nested walks share: a callback may move an object anywhere (a
    // pooled child leaving its deactivated parent), and every object that was in the subtree is synced wherever
    // it went. Objects moved in meanwhile were synced by the move itself.
    const size_t base = m_sync_walk.size();
    CollectSubtree(object, m_sync_walk);
    const size_t end = m_sync_walk.size();
    for (size_t i = base; i < end; ++i) {
        GameObject* current = m_sync_walk[i].Get();
        for (size_t c = 0; current != nullptr && c < current->m_components.size() && current->IsAlive(); ++c) {
            SyncComponent(*current->m_components[c]);
        }
    }
    m_sync_walk.resize(base);
}

void Engine::Destroy(GameObject& object) {
    if (!object.IsAlive() || object.m_destroy_queued) {
        return;
    }
    object.m_destroy_queued = true;
    if (!m_shutting_down) {
        m_tweens->KillLinkedTo(object);
    }
    DestroySubtree(object);
    if (!m_shutting_down) {
        m_destroyed_objects.push_back(&object);
    }
}

void Engine::CollectForDestroy(GameObject& object) {
    if (!object.IsAlive()) {
        return;
    }
    // Marked now, so that nothing is moved under it or added to it while the walk runs.
    object.m_destroy_queued = true;
    const size_t index = m_destroy_walk.size();
    m_destroy_walk.push_back({&object, 0});
    for (const auto& child : object.m_children) {
        CollectForDestroy(*child);
    }
    m_destroy_walk[index].end = m_destroy_walk.size();
}

void Engine::DestroySubtree(GameObject& object) {
    // A snapshot, as in SyncSubtree: a child that moves itself elsewhere while it is disabled (back to a pool)
    // is destroyed all the same, and freed where it went. The memory of every object stays until the end of the
    // frame, so the raw pointers hold for the walk.
    const size_t base = m_destroy_walk.size();
    object.m_destroy_queued = true;
    CollectForDestroy(object);
    const size_t end = m_destroy_walk.size();
    // Components in tree order; each object is invalidated once everything under it is done.
    const size_t open_base = m_destroy_open.size();
    for (size_t i = base; i < end; ++i) {
        GameObject& current = *m_destroy_walk[i].object;
        for (size_t c = 0; c < current.m_components.size(); ++c) {
            DestroyComponentNow(*current.m_components[c]);
        }
        m_destroy_open.push_back(i);
        while (m_destroy_open.size() > open_base && m_destroy_walk[m_destroy_open.back()].end == i + 1) {
            m_destroy_walk[m_destroy_open.back()].object->Invalidate();
            m_destroy_open.pop_back();
        }
    }
    m_destroy_open.resize(open_base);
    if (!m_shutting_down) {
        for (size_t i = base + 1; i < end; ++i) {
            GameObject* moved = m_destroy_walk[i].object;
            // Still under a destroyed object: it goes with that one. Moved out: freed on its own.
            if (moved->m_parent == nullptr || !moved->m_parent->m_destroy_queued) {
                m_destroyed_objects.push_back(moved);
            }
        }
    }
    m_destroy_walk.resize(base);
    if (object.IsAlive()) {
        object.Invalidate();
    }
}

void Engine::DestroyComponentNow(Component& component) {
    if (!component.IsAlive()) {
        return;
    }
    StopRoutinesOf(component);
    if (component.m_enable_called) {
        component.m_enable_called = false;
        component.OnDisable();
    }
    if (component.m_awoken) {
        component.OnDestroy();
    }
    StopRoutinesOf(component);
    component.Invalidate();
}

void Engine::Destroy(Component& component) {
    if (!component.IsAlive()) {
        return;
    }
    DestroyComponentNow(component);
    m_destroyed_components.push_back(&component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.Parent() != nullptr) {
        LogWarning("[Engine] DontDestroyOnLoad only works for root objects: \"" + object.Name() + "\"");
        return;
    }
    object.m_dont_destroy_on_load = true;
}

void Engine::UnloadScene() {
    for (size_t i = 0; i < m_roots.size(); ++i) {
        GameObject& root = *m_roots[i];
        if (!root.m_dont_destroy_on_load) {
            Destroy(root);
        }
    }
}

GameObject* Engine::Find(std::string_view name_or_path) const {
    size_t slash = name_or_path.find('/');
    if (slash != std::string_view::npos) {
        std::string_view head = name_or_path.substr(0, slash);
        for (const auto& root : m_roots) {
            if (root->IsAlive() && root->ActiveInHierarchy() && root->Name() == head) {
                GameObject* found = root->Find(name_or_path.substr(slash + 1));
                if (found && found->ActiveInHierarchy()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // Depth-first over active objects.
    std::vector<GameObject*> stack;
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it) {
        stack.push_back(it->get());
    }
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->IsAlive() || !o->ActiveInHierarchy()) {
            continue;
        }
        if (o->Name() == name_or_path) {
            return o;
        }
        for (size_t i = o->ChildCount(); i > 0; --i) {
            stack.push_back(o->Child(i - 1));
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Templates

void Engine::RegisterTemplate(std::string path, TemplateBuilder builder) {
    m_templates[std::move(path)] = std::move(builder);
}

bool Engine::HasTemplate(std::string_view path) const {
    return m_templates.find(path) != m_templates.end();
}

GameObject* Engine::Instantiate(std::string_view path, GameObject* parent) {
    auto it = m_templates.find(path);
    if (it == m_templates.end()) {
        LogError("[Engine] no template at \"" + std::string(path) + "\"");
        return nullptr;
    }
    size_t slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    name += "(Clone)";

    ++m_activation_suspended;
    GameObject& object = CreateObject(std::move(name), parent);
    Handle<GameObject> handle(&object);
    try {
        it->second(object);
    } catch (const std::exception& e) {
        LogError("[Engine] template \"" + std::string(path) + "\" failed: " + e.what());
    }
    --m_activation_suspended;
    if (!ActivationSuspended()) {
        auto pending = std::move(m_pending_sync);
        m_pending_sync.clear();
        if (handle) {
            SyncSubtree(*handle);
        }
        for (auto& h : pending) {
            if (h) {
                SyncSubtree(*h);
            }
        }
    } else if (handle) {
        m_pending_sync.push_back(handle);
    }
    return handle.Get();
}

// ---------------------------------------------------------------------------------------------
// Frame loop

void Engine::RunFrames(int count) {
    double dt = m_time.target_frame_rate > 0 ? 1.0 / m_time.target_frame_rate : 1.0 / 60.0;
    for (int i = 0; i < count; ++i) {
        Tick(dt);
    }
}

void Engine::Tick(double real_delta_seconds) {
    if (m_pause_requested != m_paused) {
        m_paused = m_pause_requested;
        DeliverPause(m_paused);
    }
    if (m_paused || m_quit_requested) {
        return;
    }
    s_current = this;

    double real_dt = real_delta_seconds < 0.0 ? 0.0 : real_delta_seconds;
    ++m_time.frame_count;
    m_time.unscaled_delta_time = static_cast<float>(real_dt);
    m_time.unscaled_time += real_dt;
    double scaled = std::min(real_dt * m_time.time_scale, static_cast<double>(m_time.maximum_delta_time));
    m_time.delta_time = static_cast<float>(scaled);
    m_time.time += scaled;

    if (m_http) {
        m_http->Pump();
    }
    m_resources.AdvanceFrame();
    m_catalog->AdvanceFrame();
    RunPendingStarts();
    RunFixedSteps();
    RunStage(FrameStage::Input);

    RunHook<&Component::Update>(m_update_hooks);
    m_streams->Tick();
    RunStage(FrameStage::AfterUpdate);
    RunRoutines();
    RunStage(FrameStage::Tweens);
    RunHook<&Component::LateUpdate>(m_late_update_hooks);
    RunStage(FrameStage::LateTweens);
    RunStage(FrameStage::EndOfFrame);
    FreeDestroyed();
    m_input.BeginFrame();
}

template <void (Component::*Hook)()> void Engine::RunHook(HookList& list) {
    ++m_hook_walks;
    // By index, and only the entries there at the start: a hook may add components (they wait for the next walk),
    // and nothing shortens the list while a walk runs.
    for (size_t i = 0, n = list.components.size(); i < n; ++i) {
        Component* c = list.components[i];
        if (c != nullptr && c->IsAlive() && c->m_started && c->m_enable_called) {
            (c->*Hook)();
            // An entry blanked meanwhile may be freed already: only one still in place is read.
            if (list.components[i] == c && (c->m_lacks_hooks & list.hook) != 0) {
                list.components[i] = nullptr;
                list.has_gaps = true;
            }
        }
    }
    if (--m_hook_walks == 0 && list.has_gaps) {
        std::erase(list.components, nullptr);
        list.has_gaps = false;
    }
}

void Engine::DropFromHookLists(bool (*dead)(const Component*)) {
    for (HookList* list : {&m_update_hooks, &m_fixed_update_hooks, &m_late_update_hooks}) {
        if (m_hook_walks > 0) {
            // A walk below reads the list by index: blank the entries and leave the dropping to it.
            for (Component*& c : list->components) {
                if (c != nullptr && dead(c)) {
                    c = nullptr;
                    list->has_gaps = true;
                }
            }
        } else {
            std::erase_if(list->components, [dead](Component* c) { return c == nullptr || dead(c); });
            list->has_gaps = false;
        }
    }
}

void Engine::RunPendingStarts() {
    // Components queued while these Starts run wait for the next frame. The queue is swapped with a kept buffer
    // rather than moved out, so neither loses its capacity and creating components allocates nothing here.
    std::vector<Handle<Component>> pending = std::move(m_spare_pending_start);
    pending.clear();
    pending.swap(m_pending_start);
    for (auto& handle : pending) {
        Component* c = handle.Get();
        if (!c) {
            continue;
        }
        c->m_start_queued = false;
        if (c->m_started) {
            continue;
        }
        if (!c->m_enable_called) {
            // Disabled again before its first frame: Start waits for the next OnEnable.
            continue;
        }
        c->m_started = true;
        c->Start();
    }
    pending.clear();
    m_spare_pending_start = std::move(pending);
}

void Engine::RunFixedSteps() {
    const double step = m_time.fixed_delta_time;
    if (step <= 0.0) {
        return;
    }
    m_fixed_accumulator += m_time.delta_time;
    float frame_delta = m_time.delta_time;
    m_time.in_fixed_step = true;
    m_time.delta_time = m_time.fixed_delta_time;
    // A small tolerance so that n frames of exactly one step give n steps despite rounding.
    const double epsilon = step * 1e-6;
    while (m_fixed_accumulator + epsilon >= step) {
        m_fixed_accumulator -= step;
        m_time.fixed_time += step;
        RunStage(FrameStage::FixedStep);
        RunHook<&Component::FixedUpdate>(m_fixed_update_hooks);
    }
    if (m_fixed_accumulator < 0.0) {
        m_fixed_accumulator = 0.0;
    }
    m_time.in_fixed_step = false;
    m_time.delta_time = frame_delta;
}

void Engine::RunStage(FrameStage stage) {
    auto it = m_stage_callbacks.find(stage);
    if (it == m_stage_callbacks.end()) {
        return;
    }
    auto& list = it->second;
    // Callbacks added during the stage run from the next frame on; removed ones are blanked.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        if (list[i].fn) {
            auto fn = list[i].fn;
            fn();
        }
    }
    std::erase_if(list, [](const Callback& c) { return !c.fn; });
}

int Engine::AddStageCallback(FrameStage stage, std::function<void()> callback) {
    int id = m_next_callback_id++;
    m_stage_callbacks[stage].push_back({id, std::move(callback)});
    return id;
}

void Engine::RemoveStageCallback(int id) {
    for (auto& [stage, list] : m_stage_callbacks) {
        for (auto& c : list) {
            if (c.id == id) {
                c.fn = nullptr;
            }
        }
    }
}

void Engine::FreeDestroyed() {
    if (m_destroyed_objects.empty() && m_destroyed_components.empty()) {
        return;
    }
    auto dead = [](const Component* c) { return !c->IsAlive(); };
    std::erase_if(m_components, dead);
    DropFromHookLists(dead);

    // The lists are swapped with kept buffers rather than moved out, so their capacity survives the frame; a free
    // run from inside this one takes the spare buffers as they are then.
    std::vector<Component*> components = std::move(m_spare_components);
    components.clear();
    components.swap(m_destroyed_components);
    for (Component* c : components) {
        GameObject& owner = c->GetGameObject();
        if (owner.m_destroy_queued) {
            continue; // freed with its object
        }
        std::erase_if(owner.m_components, [c](const auto& p) { return p.get() == c; });
    }

    components.clear();
    m_spare_components = std::move(components);

    std::vector<GameObject*> objects = std::move(m_spare_objects);
    objects.clear();
    objects.swap(m_destroyed_objects);
    // Only objects whose parent survives are taken out; the rest go with their parent.
    std::vector<GameObject*> tops = std::move(m_spare_tops);
    tops.clear();
    for (GameObject* o : objects) {
        bool inside_destroyed = false;
        for (GameObject* p = o->m_parent; p; p = p->m_parent) {
            if (p->m_destroy_queued) {
                inside_destroyed = true;
                break;
            }
        }
        if (!inside_destroyed) {
            tops.push_back(o);
        }
    }
    for (GameObject* o : tops) {
        auto& siblings = SiblingsOf(*o);
        auto it = std::find_if(siblings.begin(), siblings.end(), [o](const auto& p) { return p.get() == o; });
        if (it != siblings.end()) {
            std::unique_ptr<GameObject> doomed = std::move(*it);
            siblings.erase(it);
            doomed.reset();
        }
    }
    objects.clear();
    m_spare_objects = std::move(objects);
    tops.clear();
    m_spare_tops = std::move(tops);
}

void Engine::DeliverPause(bool paused) {
    for (size_t i = 0, n = m_components.size(); i < n; ++i) {
        Component* c = m_components[i];
        if (c->IsAlive() && c->m_enable_called) {
            c->OnApplicationPause(paused);
        }
    }
    for (size_t i = 0, n = m_pause_listeners.size(); i < n; ++i) {
        if (m_pause_listeners[i].fn) {
            auto fn = m_pause_listeners[i].fn;
            fn(paused);
        }
    }
    std::erase_if(m_pause_listeners, [](const auto& l) { return !l.fn; });
}

int Engine::AddPauseListener(std::function<void(bool)> listener) {
    int id = m_next_callback_id++;
    m_pause_listeners.push_back({id, std::move(listener)});
    return id;
}

void Engine::RemovePauseListener(int id) {
    for (auto& l : m_pause_listeners) {
        if (l.id == id) {
            l.fn = nullptr;
        }
    }
}

void Engine::Quit() {
    if (m_quit_requested) {
        return;
    }
    for (size_t i = 0, n = m_components.size(); i < n; ++i) {
        Component* c = m_components[i];
        if (c->IsAlive() && c->m_enable_called) {
            c->OnApplicationQuit();
        }
    }
    for (size_t i = 0, n = m_quit_listeners.size(); i < n; ++i) {
        if (m_quit_listeners[i].fn) {
            auto fn = m_quit_listeners[i].fn;
            fn();
        }
    }
    m_quit_requested = true;
}

int Engine::AddQuitListener(std::function<void()> listener) {
    int id = m_next_callback_id++;
    m_quit_listeners.push_back({id, std::move(listener)});
    return id;
}

void Engine::RemoveQuitListener(int id) {
    for (auto& l : m_quit_listeners) {
        if (l.id == id) {
            l.fn = nullptr;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Routines

namespace {
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().child) {
        h = h.promise().child;
    }
    return h;
}
} // namespace

RoutineId Engine::StartRoutine(Component& host, Routine routine) {
    if (!routine.IsValid() || m_shutting_down) {
        return 0;
    }
    if (!host.IsAlive() || !host.GetGameObject().ActiveInHierarchy()) {
        LogWarning("[Engine] a routine cannot start on the inactive object \"" + host.Name() + "\"");
        return 0;
    }
    Routine::Handle handle = routine.Release();
    RoutineId id = m_next_routine_id++;
    Handle<Component> host_handle(&host);
    s_current = this;
    m_running.push_back(id);
    handle.resume();
    m_running.pop_back();
    bool stopped = TakeDeferredStop(id) || !host_handle || !host_handle->GetGameObject().ActiveInHierarchy();
    if (handle.done() || stopped) {
        if (handle.done()) {
            ReportRoutineFailure(handle);
        }
        handle.destroy();
        return 0;
    }
    m_routines.push_back({id, host_handle, handle});
    return id;
}

bool Engine::TakeDeferredStop(RoutineId id) {
    auto it = std::find(m_deferred_stops.begin(), m_deferred_stops.end(), id);
    if (it == m_deferred_stops.end()) {
        return false;
    }
    m_deferred_stops.erase(it);
    return true;
}

void Engine::ReportRoutineFailure(Routine::Handle handle) {
    if (!handle.promise().error) {
        return;
    }
    try {
        std::rethrow_exception(handle.promise().error);
    } catch (const std::exception& e) {
        LogError(std::string("[Engine] routine failed: ") + e.what());
    } catch (...) {
        LogError("[Engine] routine failed");
    }
}

void Engine::StopRoutinesWhere(const std::function<bool(const RoutineEntry&)>& predicate) {
    // Indices, not references: destroying a frame may run destructors that start routines, which grows the list.
    for (size_t i = 0; i < m_routines.size(); ++i) {
        if (!m_routines[i].handle || !predicate(m_routines[i])) {
            continue;
        }
        const RoutineId id = m_routines[i].id;
        if (std::find(m_running.begin(), m_running.end(), id) != m_running.end()) {
            // It is running right now (it stopped itself): its frame goes once it suspends.
            if (std::find(m_deferred_stops.begin(), m_deferred_stops.end(), id) == m_deferred_stops.end()) {
                m_deferred_stops.push_back(id);
            }
            continue;
        }
        // Blank first: destroying the frame may run destructors that start or stop routines.
        Routine::Handle h = std::exchange(m_routines[i].handle, {});
        h.destroy();
    }
}

void Engine::StopRoutine(RoutineId id) {
    StopRoutinesWhere([id](const RoutineEntry& e) { return e.id == id; });
}

void Engine::StopRoutinesOf(const Component& host) {
    ObjectId host_id = host.Id();
    if (host_id.IsNull()) {
        return;
    }
    StopRoutinesWhere([host_id](const RoutineEntry& e) { return e.host.Id() == host_id; });
}

size_t Engine::RoutineCount() const {
    return static_cast<size_t>(std::count_if(m_routines.begin(), m_routines.end(),
                                             [](const RoutineEntry& e) { return static_cast<bool>(e.handle); }));
}

bool Engine::RoutineReady(RoutineEntry& entry) {
    RoutineWait& wait = Leaf(entry.handle).promise().wait;
    if (wait.set_frame >= m_time.frame_count) {
        return false;
    }
    switch (wait.kind) {
    case RoutineWait::Kind::Frames:
        return --wait.frames <= 0;
    case RoutineWait::Kind::ScaledSeconds:
        wait.elapsed += m_time.delta_time;
        return wait.elapsed >= wait.seconds;
    case RoutineWait::Kind::RealSeconds:
        wait.elapsed += m_time.unscaled_delta_time;
        return wait.elapsed >= wait.seconds;
    case RoutineWait::Kind::Until:
        return !wait.until || wait.until();
    case RoutineWait::Kind::Child:
        return false;
    }
    return false;
}

void Engine::RunRoutines() {
    for (size_t i = 0, n = m_routines.size(); i < n; ++i) {
        if (!m_routines[i].handle) {
            continue;
        }
        Component* host = m_routines[i].host.Get();
        if (!host || !host->GetGameObject().ActiveInHierarchy()) {
            Routine::Handle h = std::exchange(m_routines[i].handle, {});
            h.destroy();
            continue;
        }
        if (!RoutineReady(m_routines[i])) {
            continue;
        }
        RoutineId id = m_routines[i].id;
        m_running.push_back(id);
        Leaf(m_routines[i].handle).resume();
        m_running.pop_back();
        // The vector may have grown inside resume(); re-read the entry.
        RoutineEntry& entry = m_routines[i];
        bool stopped = TakeDeferredStop(id);
        if (entry.handle && (entry.handle.done() || stopped)) {
            Routine::Handle h = std::exchange(entry.handle, {});
            if (h.done()) {
                ReportRoutineFailure(h);
            }
            h.destroy();
        }
    }
    std::erase_if(m_routines, [](const RoutineEntry& e) { return !e.handle; });
}

// ---------------------------------------------------------------------------------------------
// Tweens

TweenManager& Engine::Tweens() {
    return *m_tweens;
}

// ---------------------------------------------------------------------------------------------
// Diagnostics

void Engine::LogWarning(const std::string& message) {
    m_log_sink.Emit(message, "", LogType::Warning);
}

void Engine::LogError(const std::string& message) {
    m_log_sink.Emit(message, "", LogType::Error);
}

// ---------------------------------------------------------------------------------------------
// Platform services

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    if (clock) {
        m_clock = std::move(clock);
    }
}

void Engine::SetCatalog(std::unique_ptr<ContentCatalog> catalog) {
    m_catalog = catalog ? std::move(catalog) : std::make_unique<DefaultContentCatalog>();
}

HttpClient& Engine::Http() {
    if (!m_http) {
        m_http = std::make_unique<CurlHttpClient>();
    }
    return *m_http;
}

void Engine::SetHttpClient(std::unique_ptr<HttpClient> client) {
    m_http = std::move(client);
}

void Engine::SetFileRoot(const std::filesystem::path& root) {
    if (m_prefs) {
        m_prefs->Save();
    }
    m_files = std::make_unique<FileSystem>(root);
    m_prefs = std::make_unique<Prefs>(m_files->PersistentPath() / "prefs.json",
                                      [this](const std::string& message) { LogError("[Prefs] " + message); });
}

} // namespace engine
