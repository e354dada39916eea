/*
 * Builds reward lists from item cells. BuildDropItem is registered as a template under a path, and
 * ShowDropCopies instantiates the template at its path once per entry, next to a pattern cell that
 * only marks the place. A template has to be registered at that path before a list is shown.
 */
#include "windows/drop_copies.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "ui_views/item_count_view.h"
#include "windows/window_frames.h"

namespace windows {

void BuildDropItem(engine::GameObject& item) {
    frames::AddRect(item, {140.0f, 140.0f});
    item.AddComponent<engine::Image>();
    engine::RichText& count = frames::Label(item, "Count", {160.0f, 50.0f}, {0.0f, -90.0f});
    item.AddComponent<ui_views::ItemCountView>().SetParts(item.GetComponent<engine::Image>(), &count);
}

void RegisterDropItemTemplate(engine::Engine& engine, const std::string& path) {
    if (!engine.HasTemplate(path)) {
        engine.RegisterTemplate(path, BuildDropItem);
    }
}

engine::GameObject* AddDropCell(engine::GameObject& parent, const std::string& cell_template,
                                const static_data::ItemCount& entry) {
    engine::GameObject* copy = parent.GetEngine().Instantiate(cell_template, &parent);
    if (auto* view = copy != nullptr ? copy->GetComponent<ui_views::ItemCountView>() : nullptr) {
        // The picture comes through a promise. Both handlers are empty, so a failed load leaves
        // the cell in the list and goes unreported here.
        view->SetItemCount(&entry).Done([](const ui_views::ItemCountView::SpritePtr&) {}, [](const engine::Error&) {});
    }
    return copy;
}

void ShowDropCopies(engine::GameObject& window, std::string_view pattern_path, const std::string& cell_template,
                    const std::vector<static_data::ItemCount>& drop) {
    engine::GameObject* pattern = window.Find(pattern_path);
    if (pattern == nullptr) {
        return;
    }
    if (!drop.empty() && pattern->Parent() != nullptr) {
        pattern->SetActive(true);
        for (const static_data::ItemCount& entry : drop) {
            AddDropCell(*pattern->Parent(), cell_template, entry);
        }
    }
    // Also reached with an empty list or a pattern without a parent, so the sample cell does not
    // pass for a reward.
    pattern->SetActive(false);
}

} // namespace windows
