/*
 * Drives tab selection through two callbacks, one for pages and one for buttons, which Init sets
 * before it binds the clicks. Clicks, indices and the default tab all end in the pointer overload
 * of OnTabSelected, which walks the tabs and tells the callbacks for each whether it is the
 * selected one.
 */
#include "ui/tab_pages.h"

#include "engine/game_object.h"
#include "ui/basic_button.h"

namespace ui {

void TabPages::Init(ButtonSelectFunction button_select, PageSelectFunction page_select, bool need_select) {
    m_button_select = button_select ? std::move(button_select) : ButtonSelectFunction(&TabPages::SetButtonSelected);
    m_page_select = page_select ? std::move(page_select) : PageSelectFunction(&TabPages::SetPageSelected);
    // The handlers capture this, so after Init the object must stay at its address for as long as
    // the buttons can be clicked.
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        if (BasicButton* button = m_tabs[i].Button.Get()) {
            // Tabs stay where they are in the vector once bound, so the index names the tab.
            button->SetOnClick([this, i] { OnTabSelected(&m_tabs[i]); });
        }
    }
    if (need_select) {
        OnTabSelected(m_default);
    }
}

void TabPages::OnTabSelected(int index) {
    const bool inside = index >= 0 && static_cast<size_t>(index) < m_tabs.size();
    OnTabSelected(inside ? &m_tabs[static_cast<size_t>(index)] : nullptr);
}

void TabPages::OnTabSelected(const Tab* tab) {
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        const Tab& x = m_tabs[i];
        // Compared by address: the pointer must come from m_tabs, and null matches no tab, which
        // deselects them all.
        const bool selected = &x == tab;
        const int index = static_cast<int>(i);
        if (m_page_select) {
            m_page_select(x.Page.Get(), selected, index);
        }
        if (m_button_select) {
            m_button_select(x.Button.Get(), selected, index);
        }
    }
}

void TabPages::SetButtonSelected(BasicButton* button, bool is_selected, int index) {
    (void)index;
    if (button != nullptr) {
        button->SetLock(is_selected, false);
    }
}

void TabPages::SetPageSelected(engine::GameObject* page, bool is_selected, int index) {
    (void)index;
    if (page != nullptr) {
        page->SetActive(is_selected);
    }
}

} // namespace ui
