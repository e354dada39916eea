/*
 * Hands out ids for live objects from a table of reusable slots: constructing an Object takes one,
 * and Invalidate or the destructor frees it under a new generation.
 */
#include "engine/object.h"

namespace engine {

ObjectId ObjectRegistry::Register(Object* object) {
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.push_back({});
    }
    Slot& slot = m_slots[index];
    slot.object = object;
    ++m_live;
    return {index, slot.generation};
}

// A second call with the same id returns early, so an index cannot enter m_free twice.
void ObjectRegistry::Unregister(ObjectId id) {
    if (id.index >= m_slots.size()) {
        return;
    }
    Slot& slot = m_slots[id.index];
    if (slot.generation != id.generation) {
        return;
    }
    slot.object = nullptr;
    // Generation 0 means "null id"; skip it on wrap-around.
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    m_free.push_back(id.index);
    --m_live;
}

Object::Object() : m_id(ObjectRegistry::Instance().Register(this)) {}

Object::~Object() {
    Invalidate();
}

void Object::Invalidate() {
    // The destructor does nothing after an earlier Invalidate, because m_id is already null.
    if (!m_id.IsNull()) {
        ObjectRegistry::Instance().Unregister(m_id);
        m_id = {};
    }
}

} // namespace engine
