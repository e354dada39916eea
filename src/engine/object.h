#pragma once

#include "engine/pooled_storage.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Identifies one live object. A stale id (its object destroyed) resolves to null for ever:
// the slot's generation moves on when the object goes.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNull() const { return generation == 0; }
};

class Object;

// Process-wide table of live objects, main thread only. It outlives every engine, so a handle
// kept anywhere (even in a static) can always be resolved safely.
class ObjectRegistry {
public:
    // Inline, because every handle read goes through it.
    static ObjectRegistry& Instance() {
        // Never destroyed: handles in statics may be resolved during shutdown.
        static ObjectRegistry* const registry = new ObjectRegistry();
        return *registry;
    }

    ObjectId Register(Object* object);
    void Unregister(ObjectId id);
    Object* Resolve(ObjectId id) const {
        if (id.index >= m_slots.size()) {
            return nullptr;
        }
        const Slot& slot = m_slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    size_t LiveCount() const { return m_live; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    size_t m_live = 0;
};

// Base of scene objects and their components: has an id while it is alive.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects and components are made and freed all through a battle (monsters, units, effects): their memory is a
    // pooled block of their own size. Over-aligned types keep the heap's aligned storage.
    static void* operator new(std::size_t bytes) { return PoolAllocate(bytes); }
    static void operator delete(void* object, std::size_t bytes) noexcept { PoolFree(object, bytes); }
    static void* operator new(std::size_t bytes, std::align_val_t alignment) {
        return ::operator new(bytes, alignment);
    }
    static void operator delete(void* object, std::size_t, std::align_val_t alignment) noexcept {
        // The unsized form: some compilers declare the sized global ones only with sized deallocation on.
        ::operator delete(object, alignment);
    }

    ObjectId Id() const { return m_id; }
    // False from the moment the object is destroyed, even while its memory is still kept
    // until the end of the frame.
    bool IsAlive() const { return !m_id.IsNull(); }

protected:
    // Called by the owner when the object is destroyed: every handle reads null from now on.
    void Invalidate();

private:
    ObjectId m_id;
};

// A weak reference to an object that reads null once the object is destroyed.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}                                       // NOLINT: a null handle converts from nullptr
    Handle(T* object) : m_id(object ? object->Id() : ObjectId{}) {} // NOLINT: handles convert from pointers

    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : m_id(other.Id()) {} // NOLINT: upcasts are implicit

    T* Get() const { return static_cast<T*>(ObjectRegistry::Instance().Resolve(m_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return m_id; }
    void Reset() { m_id = {}; }

    bool operator==(const Handle& other) const { return m_id == other.m_id; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    ObjectId m_id;
};

} // namespace engine
