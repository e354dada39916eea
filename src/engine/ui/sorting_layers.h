#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's sorting layers, drawn in list order (later layers over earlier ones). One table for the
// process, like the project setting it stands for; it starts as {"Default"}.
class SortingLayers {
public:
    static const std::vector<std::string>& Names();
    // Empty names and repeats are dropped (with a warning); "Default" is added at the front when missing.
    static void SetNames(std::vector<std::string> names);
    static void Reset();
    // The layer's place in the list. An unknown name counts as "Default" and is warned about once.
    static int IndexOf(std::string_view name);
};

} // namespace engine
