#pragma once

#include "foundation/type_name.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The table from window class to the path of its template. Rows are keyed by the class's simple name and looked
// up by the exact class: a subclass needs a row of its own. The built-in rows are there from the first use; the
// windows of later subsystems add theirs with Register. Main thread only.
class WindowsHolder {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    static const Table& Windows();

    // The path of the class's template, or none when the class has no row.
    static std::optional<std::string> TryGetPath(std::string_view class_name);
    template <class T> static std::optional<std::string> TryGetPath() { return TryGetPath(ClassNameOf<T>()); }

    // Adds a row, or replaces the class's row (with a warning when the path differs). Empty names or paths are
    // refused with an error.
    static bool Register(std::string class_name, std::string path);
    template <class T> static bool Register(std::string path) { return Register(ClassNameOf<T>(), std::move(path)); }

    // "InfoWindow" for windows::InfoWindow: the name without its namespaces and enclosing classes.
    static std::string SimpleName(std::string_view full_name);
    template <class T> static std::string ClassNameOf() { return SimpleName(foundation::TypeName<T>()); }

private:
    static Table& MutableTable();
};

} // namespace ui
