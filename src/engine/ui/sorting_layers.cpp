/*
 * Keeps one process-wide list of layer names and turns a name into its place in that list.
 * SetNames cleans a new list before swapping it in, and IndexOf falls back to the default layer
 * for names it does not find.
 */
#include "engine/ui/sorting_layers.h"

#include "engine/engine.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {

constexpr const char* DEFAULT_LAYER = "Default";

struct Table {
    std::vector<std::string> names{DEFAULT_LAYER};
    // The transparent comparator lets IndexOf search with a string_view without building a string
    // first.
    std::set<std::string, std::less<>> warned;
};

Table& TheTable() {
    static Table table;
    return table;
}

void Warn(const std::string& message) {
    // Without a current engine the message is dropped, and the table works all the same.
    if (Engine* engine = Engine::Current()) {
        engine->LogWarning(message);
    }
}

} // namespace

const std::vector<std::string>& SortingLayers::Names() {
    return TheTable().names;
}

void SortingLayers::SetNames(std::vector<std::string> names) {
    std::vector<std::string> kept;
    for (std::string& name : names) {
        if (name.empty() || std::find(kept.begin(), kept.end(), name) != kept.end()) {
            Warn("[SortingLayers] dropped the " + std::string(name.empty() ? "empty" : "repeated") + " layer name \"" +
                 name + "\"");
            continue;
        }
        kept.push_back(std::move(name));
    }
    if (std::find(kept.begin(), kept.end(), DEFAULT_LAYER) == kept.end()) {
        kept.insert(kept.begin(), DEFAULT_LAYER);
    }
    TheTable().names = std::move(kept);
    // A name reported as unknown under the old list is reported again if the new one lacks it too.
    TheTable().warned.clear();
}

void SortingLayers::Reset() {
    TheTable() = Table{};
}

int SortingLayers::IndexOf(std::string_view name) {
    Table& table = TheTable();
    const auto& names = table.names;
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) {
        return static_cast<int>(it - names.begin());
    }
    if (table.warned.find(name) == table.warned.end()) {
        table.warned.emplace(name);
        Warn("[SortingLayers] unknown sorting layer \"" + std::string(name) + "\" drawn as \"Default\"");
    }
    // The search cannot fail, since SetNames and a fresh table both keep this layer. Its index
    // need not be 0: in {"Back", "Default"} it is 1.
    return static_cast<int>(std::find(names.begin(), names.end(), DEFAULT_LAYER) - names.begin());
}

} // namespace engine
