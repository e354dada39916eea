#pragma once

#include "foundation/type_name.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace ui {

// The table from window class to the path of its template, looked up by the exact class (a subclass needs a row of
// its own). A class registered with Register<T> has a row keyed by its type, so that two classes of one simple name
// in different namespaces each open their own template; a class without such a row takes the row of its simple name:
// the built-in rows, there from the first use, and rows added by name for classes this layer cannot name. Main
// thread only.
class WindowsHolder {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // The rows by simple class name.
    static const Table& Windows();

    // The row of a simple class name, or none.
    static std::optional<std::string> TryGetPath(std::string_view class_name);
    // The class's own row, else the row of its simple name, else none.
    static std::optional<std::string> TryGetPath(std::type_index type, std::string_view class_name);
    template <class T> static std::optional<std::string> TryGetPath() {
        return TryGetPath(std::type_index(typeid(T)), ClassNameOf<T>());
    }
    // As TryGetPath, without a copy: the path stays in the table, valid until its row is replaced.
    static const std::string* FindPath(std::type_index type, std::string_view class_name);
    template <class T> static const std::string* FindPath() {
        return FindPath(std::type_index(typeid(T)), ClassNameOf<T>());
    }

    // Adds or replaces the row of a simple class name (with a warning when the path differs). Empty names or paths
    // are refused with an error.
    static bool Register(std::string class_name, std::string path);
    // Adds or replaces the class's own row, the same way; the class name is for the messages.
    static bool Register(std::type_index type, const std::string& class_name, std::string path);
    template <class T> static bool Register(std::string path) {
        return Register(std::type_index(typeid(T)), ClassNameOf<T>(), std::move(path));
    }

    // "InfoWindow" for windows::InfoWindow: the name without its namespaces and enclosing classes.
    static std::string SimpleName(std::string_view full_name);
    // Worked out once per class: windows are opened by class on every open.
    template <class T> static const std::string& ClassNameOf() {
        static const std::string name = SimpleName(foundation::TypeName<T>());
        return name;
    }

private:
    static Table& MutableTable();
    static std::unordered_map<std::type_index, std::string>& TypeRows();
};

} // namespace ui
