#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "static_data/item_count.h"
#include "ui/abstract_window.h"
#include "ui_views/claimed_window_openers.h"

#include <string>
#include <vector>

namespace static_data {
class Item;
}

namespace ui {
class ButtonText;
}

namespace windows {

// The windows of a claim. Each closes by its claim button, "Content/Claim"; the item and many-cards windows reveal
// their cells one after another and may not close before the last has shown.
class ClaimedItemWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TITLE = "claimed_item_window_reward";
    // Seconds per revealed item, and of the scroll to it.
    float ScaleAnimationTime = 1.0f;
    float ScrollAnimationTime = 1.0f;
    // The cell from which on the row scrolls to each revealed one (counted from 0).
    static constexpr std::size_t FIRST_SCROLLED = 4;

    // Null when the window service refused it.
    static engine::Handle<ClaimedItemWindow> Of(const std::vector<static_data::ItemCount>& items);
    // Takes the items out of the player's counts until the window closes.
    void Init(const std::vector<static_data::ItemCount>& items);

    // The revealed cells, in order.
    std::size_t Revealed() const { return m_revealed; }
    // How many times the row scrolled to a revealed cell.
    int Scrolls() const { return m_scrolls; }

protected:
    void OnClose() override;

private:
    void RevealNext();

    std::vector<static_data::ItemCount> m_items;
    std::vector<engine::Handle<engine::GameObject>> m_all;
    std::size_t m_revealed = 0;
    int m_scrolls = 0;
    bool m_taken = false;
};

class ClaimedManyWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TITLE = "claimed_window_title";
    float ScaleAnimationTime = 0.1f;
    float ScrollAnimationTime = 1.0f;

    static engine::Handle<ClaimedManyWindow> Of(const std::vector<static_data::ItemCount>& cards);
    void Init(const std::vector<static_data::ItemCount>& cards);

    std::size_t Revealed() const { return m_revealed; }

private:
    void RevealNext();

    std::vector<engine::Handle<engine::GameObject>> m_all;
    std::size_t m_revealed = 0;
};

class ClaimedMythicWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TITLE = "mythic_guardian_obtained";

    static engine::Handle<ClaimedMythicWindow> Of(const static_data::Item& card);
    virtual void Init(const static_data::Item& card);
};

class ClaimedOneWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TITLE = "claimed_window_title";

    static engine::Handle<ClaimedOneWindow> Of(const static_data::ItemCount& card);
    virtual void Init(const static_data::ItemCount& card);
};

// The drop controller's openers over these windows.
class ClaimedWindows : public ui_views::ClaimedWindowOpeners {
public:
    ui::AbstractWindow* ClaimedMythicWindowOf(const static_data::Item& card) override;
    ui::AbstractWindow* ClaimedOneWindowOf(const static_data::ItemCount& item_count) override;
    ui::AbstractWindow* ClaimedManyWindowOf(const std::vector<static_data::ItemCount>& item_counts) override;
    ui::AbstractWindow* ClaimedItemWindowOf(const std::vector<static_data::ItemCount>& item_counts) override;
};

void RegisterClaimedTemplates(engine::Engine& engine);

} // namespace windows
