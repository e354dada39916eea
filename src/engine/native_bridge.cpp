/*
 * Dispatches calls by class and method name to registered handlers, and records each call whether
 * or not a handler exists.
 */
#include "engine/native_bridge.h"

namespace engine {

void NativeBridge::Register(std::string class_name, std::string method, Handler handler) {
    Key key{std::move(class_name), std::move(method)};
    // Registering an empty handler removes the entry, so a stored handler can always be invoked.
    if (!handler) {
        m_handlers.erase(key);
        return;
    }
    m_handlers[std::move(key)] = std::move(handler);
}

void NativeBridge::Unregister(std::string_view class_name, std::string_view method) {
    m_handlers.erase(MakeKey(class_name, method));
}

bool NativeBridge::Has(std::string_view class_name, std::string_view method) const {
    return m_handlers.contains(MakeKey(class_name, method));
}

NativeValue NativeBridge::Call(std::string_view class_name, std::string_view method, std::vector<NativeValue> args) {
    const auto it = m_handlers.find(MakeKey(class_name, method));
    const bool registered = it != m_handlers.end();
    // A copy, so a handler may re-register or unregister itself while it runs.
    Handler handler = registered ? it->second : Handler();
    // Recorded before the handler runs, so a call whose handler throws is still listed, and calls
    // made from inside it come after it.
    m_calls.push_back(NativeCall{std::string(class_name), std::string(method), args, registered});
    if (!registered) {
        return std::monostate{};
    }
    return handler(args);
}

} // namespace engine
