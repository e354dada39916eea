#pragma once

#include <compare>
#include <cstring>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace core {

// Who a listener is: its target object and its method. Two delegates with the same identity are the same
// listener, whatever their event type.
struct ListenerId {
    const void* target = nullptr;
    std::type_index kind = typeid(void);
    // The method pointer's bytes, or a tag the caller chose.
    std::string method;

    auto operator<=>(const ListenerId&) const = default;
};

// A listener of event records of type T: a member function of an object, a free function, or any callable under
// an identity the caller chooses (owner and tag), so that it can be removed again.
template <class T> class EventDelegate {
public:
    using Callback = std::function<void(const T&)>;

    template <class C> EventDelegate(C& target, void (C::*method)(const T&)) {
        m_id.target = &target;
        m_id.kind = typeid(method);
        m_id.method = Bytes(method);
        C* object = &target;
        m_callback = [object, method](const T& record) { (object->*method)(record); };
    }

    EventDelegate(void (*function)(const T&)) { // NOLINT: a function converts like in a plain callback
        m_id.kind = typeid(function);
        m_id.method = Bytes(function);
        m_callback = function;
    }

    EventDelegate(const void* owner, std::string tag, Callback callback) : m_callback(std::move(callback)) {
        m_id.target = owner;
        m_id.kind = typeid(Callback);
        m_id.method = std::move(tag);
    }

    const ListenerId& Id() const { return m_id; }
    const Callback& GetCallback() const { return m_callback; }
    void operator()(const T& record) const { m_callback(record); }

private:
    template <class P> static std::string Bytes(const P& pointer) {
        std::string bytes(sizeof(P), '\0');
        std::memcpy(bytes.data(), &pointer, sizeof(P));
        return bytes;
    }

    ListenerId m_id;
    Callback m_callback;
};

} // namespace core
