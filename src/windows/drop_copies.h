#pragma once

#include "static_data/item_count.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace windows {

// An item cell of a reward list: the item's picture with its count under it.
void BuildDropItem(engine::GameObject& item);
// Registers BuildDropItem at the path, unless the engine has a template there already.
void RegisterDropItemTemplate(engine::Engine& engine, const std::string& path);

// One copy of the cell template under the parent showing the entry; null when the template made none.
engine::GameObject* AddDropCell(engine::GameObject& parent, const std::string& cell_template,
                                const static_data::ItemCount& entry);

// Shows a reward list after the pattern cell at pattern_path under the window: one copy of the cell template per
// entry, in order, under the pattern's parent; the pattern itself ends hidden (an empty list only hides it).
void ShowDropCopies(engine::GameObject& window, std::string_view pattern_path, const std::string& cell_template,
                    const std::vector<static_data::ItemCount>& drop);

} // namespace windows
