#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/pointer_event_data.h"

#include <exception>
#include <string>
#include <memory>
#include <vector>

namespace engine {

// Sends one event to the handler components of an object. Handlers may destroy objects, components or
// themselves while an event is being sent: components are held by handle and checked before each call.
class UiEvents {
public:
    template <class Handler> using Method = void (Handler::*)(PointerEventData&);

    // Whether the object has an active and enabled component implementing Handler.
    template <class Handler> static bool CanHandle(const GameObject& object) {
        // Reused: asked for every object up the tree on every pointer event. Nothing here calls back into it.
        static thread_local std::vector<Handler*> handlers;
        handlers.clear();
        object.GetComponents(handlers);
        for (Handler* handler : handlers) {
            if (const auto* component = dynamic_cast<const Component*>(handler);
                component && component->IsActiveAndEnabled()) {
                return true;
            }
        }
        return false;
    }

    // The object itself or its nearest ancestor that can handle the event; null when none can.
    template <class Handler> static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o; o = o->Parent()) {
            if (o->IsAlive() && CanHandle<Handler>(*o)) {
                return o;
            }
        }
        return nullptr;
    }

    // Calls method on every active and enabled Handler of the object. Returns whether one was called. A
    // handler that throws is logged and the others still run.
    template <class Handler> static bool Execute(GameObject* object, PointerEventData& data, Method<Handler> method) {
        if (!object || !object->IsAlive()) {
            return false;
        }
        // One pair of buffers per nesting depth (a handler may send events of its own), kept between calls so
        // that dispatching a tap allocates nothing once warm.
        struct Buffers {
            std::vector<Handler*> handlers;
            std::vector<Handle<Component>> components;
        };
        static thread_local std::vector<std::unique_ptr<Buffers>> pool;
        static thread_local size_t depth = 0;
        if (pool.size() <= depth) {
            pool.push_back(std::make_unique<Buffers>());
        }
        Buffers& buffers = *pool[depth];
        struct Nesting {
            size_t& level;
            explicit Nesting(size_t& l) : level(l) { ++level; }
            ~Nesting() { --level; }
        } nesting(depth);
        std::vector<Handler*>& handlers = buffers.handlers;
        handlers.clear();
        object->GetComponents(handlers);
        std::vector<Handle<Component>>& components = buffers.components;
        components.clear();
        for (Handler* handler : handlers) {
            components.emplace_back(dynamic_cast<Component*>(handler));
        }
        bool called = false;
        for (const Handle<Component>& handle : components) {
            Component* component = handle.Get();
            if (!component || !component->IsActiveAndEnabled()) {
                continue;
            }
            auto* handler = dynamic_cast<Handler*>(component);
            if (!handler) {
                continue;
            }
            called = true;
            try {
                (handler->*method)(data);
            } catch (const std::exception& e) {
                ReportFailure(*component, e.what());
            }
        }
        return called;
    }

    // Sends the event to GetEventHandler(object); returns the object that took it, or null.
    template <class Handler>
    static GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& data, Method<Handler> method) {
        GameObject* target = GetEventHandler<Handler>(object);
        if (!target) {
            return nullptr;
        }
        Handle<GameObject> handle(target);
        Execute<Handler>(target, data, method);
        return handle.Get();
    }

private:
    static void ReportFailure(const Component& component, const std::string& what);
};

} // namespace engine
