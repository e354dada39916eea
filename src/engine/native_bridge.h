#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A value crossing to or from the phone's native classes. monostate is the native null.
using NativeValue = std::variant<std::monostate, bool, int64_t, double, std::string>;

struct NativeCall {
    std::string class_name;
    std::string method;
    std::vector<NativeValue> args;
    bool registered = false;

    bool operator==(const NativeCall&) const = default;
};

// Stands in for calls into the phone's own classes by class and method name. Tests and the headless driver
// register what a phone would answer; every call is recorded, answered or not, so a test can check what the
// game asked of the phone. Calls to a name nobody registered answer null.
class NativeBridge {
public:
    using Handler = std::function<NativeValue(const std::vector<NativeValue>& args)>;

    // Replaces a handler registered under the same names; an empty handler unregisters.
    void Register(std::string class_name, std::string method, Handler handler);
    void Unregister(std::string_view class_name, std::string_view method);
    bool Has(std::string_view class_name, std::string_view method) const;

    // A handler's exception reaches the caller, as a native exception would; the call is recorded first.
    NativeValue Call(std::string_view class_name, std::string_view method, std::vector<NativeValue> args = {});

    const std::vector<NativeCall>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

private:
    using Key = std::pair<std::string, std::string>;
    static Key MakeKey(std::string_view class_name, std::string_view method) {
        return {std::string(class_name), std::string(method)};
    }

    std::map<Key, Handler> m_handlers;
    std::vector<NativeCall> m_calls;
};

} // namespace engine
