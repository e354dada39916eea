#pragma once

#include "engine/object.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace ui {

class BasicButton;

// Binds a row of tab buttons to their pages: one tab is selected at a time (or none), its page shown and its button
// locked. A plain member of the window or panel that owns the tabs.
class TabPages {
public:
    struct Tab {
        engine::Handle<BasicButton> Button;
        engine::Handle<engine::GameObject> Page;
    };
    using ButtonSelectFunction = std::function<void(BasicButton* button, bool is_selected, int index)>;
    using PageSelectFunction = std::function<void(engine::GameObject* page, bool is_selected, int index)>;

    TabPages() = default;
    TabPages(std::vector<Tab> tabs, int default_tab_index) : m_tabs(std::move(tabs)), m_default(default_tab_index) {}

    // Empty functions take the standard ones (SetButtonSelected, SetPageSelected).
    void Init(ButtonSelectFunction button_select, PageSelectFunction page_select, bool need_select);
    void SelectTab(int index) { OnTabSelected(index); }
    // An index outside the tabs selects none.
    void OnTabSelected(int index);
    void OnTabSelected(const Tab* tab);
    static void SetButtonSelected(BasicButton* button, bool is_selected, int index);
    static void SetPageSelected(engine::GameObject* page, bool is_selected, int index);

    const std::vector<Tab>& Tabs() const { return m_tabs; }
    int DefaultIndex() const { return m_default; }
    void SetDefaultIndex(int index) { m_default = index; }
    const ButtonSelectFunction& ButtonSelect() const { return m_button_select; }
    void SetButtonSelect(ButtonSelectFunction select) { m_button_select = std::move(select); }
    const PageSelectFunction& PageSelect() const { return m_page_select; }
    void SetPageSelect(PageSelectFunction select) { m_page_select = std::move(select); }

private:
    std::vector<Tab> m_tabs;
    int m_default = 0;
    ButtonSelectFunction m_button_select;
    PageSelectFunction m_page_select;
};

} // namespace ui
