#pragma once

#include "static_data/item_count.h"

#include <vector>

namespace static_data {
class Item;
}

namespace ui {
class AbstractWindow;
}

namespace ui_views {

// The reward windows of a claim. Each opens its window and returns it, or null when the window service refused it.
class ClaimedWindowOpeners {
public:
    virtual ~ClaimedWindowOpeners() = default;
    virtual ui::AbstractWindow* ClaimedMythicWindowOf(const static_data::Item& card) = 0;
    virtual ui::AbstractWindow* ClaimedOneWindowOf(const static_data::ItemCount& item_count) = 0;
    virtual ui::AbstractWindow* ClaimedManyWindowOf(const std::vector<static_data::ItemCount>& item_counts) = 0;
    virtual ui::AbstractWindow* ClaimedItemWindowOf(const std::vector<static_data::ItemCount>& item_counts) = 0;
};

} // namespace ui_views
