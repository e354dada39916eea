#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/reactive_property.h"
#include "engine/widgets/rich_text.h"
#include "network/operations/user_set_operation.h"
#include "ui/abstract_window.h"
#include "ui/basic_button.h"
#include "ui/button_text.h"
#include "ui_views/player_panels.h"
#include "windows/quests_panels.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace static_data {
class Item;
}

namespace windows {

// A portrait that shows what it is given rather than following a player: the window's preview of a focused avatar
// or frame.
class PortraitPreview : public ui_views::PlayerPortraitPanel {
public:
    using PlayerPortraitPanel::SetAvatar;
    using PlayerPortraitPanel::SetFrame;
    using PlayerPortraitPanel::SetLevel;
};

// One avatar or frame of the list: its picture and name, locked while the player does not own it, with overlays for
// the focused and the selected element.
class PortraitElementView : public engine::Component {
public:
    using OnClick = std::function<void(PortraitElementView&)>;

    struct Parts {
        ui::BasicButton* button = nullptr;
        engine::RichText* name_text = nullptr;
        engine::GameObject* locked_overlay = nullptr;
        engine::GameObject* focused_overlay = nullptr;
        engine::GameObject* selected_overlay = nullptr;
        engine::GameObject* element_container = nullptr;
    };
    void SetParts(const Parts& parts);

    void Initialize(const static_data::Item& item, OnClick on_click);
    void SetLocked(bool locked);
    void SetFocused(bool focused);
    void SetSelected(bool selected);

    const static_data::Item* Item() const { return m_item; }
    ui::BasicButton* Button() const { return m_button.Get(); }
    bool IsLockedShown() const;
    bool IsFocusedShown() const;
    bool IsSelectedShown() const;

    static void Build(engine::GameObject& object);

protected:
    void OnDestroy() override;

private:
    engine::Handle<ui::BasicButton> m_button;
    engine::Handle<engine::RichText> m_name_text;
    engine::Handle<engine::GameObject> m_locked_overlay;
    engine::Handle<engine::GameObject> m_focused_overlay;
    engine::Handle<engine::GameObject> m_selected_overlay;
    engine::Handle<engine::GameObject> m_element_container;
    const static_data::Item* m_item = nullptr;
    OnClick m_on_click;
    engine::Disposable m_amount;
};

// The list of every avatar or every frame: the player focuses one by tapping it, sees it in the preview with its
// description and unlock progress, and makes it current with the window's select button.
class BaseChangePortraitPanel : public BasePanel {
public:
    static constexpr const char* TAG = "[ChangePortraitWindow] ";

    struct Parts {
        engine::RichText* item_description = nullptr;
        PortraitPreview* portrait_preview = nullptr;
        // The pattern inside the list; its copies are built from the template at view_template.
        PortraitElementView* portrait_view_prefab = nullptr;
        std::string view_template;
    };
    void SetParts(const Parts& parts);

    // The item type string listed.
    virtual std::string_view PortraitElementType() const = 0;
    // The view of the item the server keeps in use; null when none is listed.
    virtual PortraitElementView* GetSelectedPortraitElementFromServer() const = 0;
    virtual network::UserSet CreateSelectOperationResponse(int32_t id) const = 0;
    virtual void UpdatePreview();

    void Initialize();
    void SelectPortraitElement(PortraitElementView* view);
    void FocusPortraitElement(PortraitElementView* view);
    // Sends the focused element as the current one; on the answer the server's choice is selected.
    void SelectCurrent();

    const engine::ReadOnlyReactiveProperty<PortraitElementView*>& FocusedPortraitElement() const { return m_focused; }
    const engine::ReadOnlyReactiveProperty<PortraitElementView*>& SelectedPortraitElement() const {
        return m_selected;
    }
    // The listed views, in table order.
    const std::vector<PortraitElementView*>& Views() const { return m_views; }
    engine::RichText* ItemDescription() const { return m_item_description.Get(); }
    PortraitPreview* Preview() const { return m_portrait_preview.Get(); }

    // The view of the item; null when none is listed.
    PortraitElementView* ViewOf(const static_data::Item* item) const;

protected:
    void OnClose() override;

private:
    void Populate();

    engine::Handle<engine::RichText> m_item_description;
    engine::Handle<PortraitPreview> m_portrait_preview;
    engine::Handle<PortraitElementView> m_portrait_view_prefab;
    std::string m_view_template;
    std::vector<PortraitElementView*> m_views;
    engine::ReactiveProperty<PortraitElementView*> m_focused{nullptr};
    engine::ReactiveProperty<PortraitElementView*> m_selected{nullptr};
};

class AvatarChangePanel : public BaseChangePortraitPanel {
public:
    std::string_view PortraitElementType() const override { return "avatar"; }
    PortraitElementView* GetSelectedPortraitElementFromServer() const override;
    network::UserSet CreateSelectOperationResponse(int32_t id) const override;
    void UpdatePreview() override;
};

class FrameChangePanel : public BaseChangePortraitPanel {
public:
    std::string_view PortraitElementType() const override { return "frame"; }
    PortraitElementView* GetSelectedPortraitElementFromServer() const override;
    network::UserSet CreateSelectOperationResponse(int32_t id) const override;
    void UpdatePreview() override;
};

// The player's portrait: a tab of avatars and a tab of frames, and the select button that makes the focused one
// current.
class ChangePortraitWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TITLE = "change_portrait_title";
    static constexpr const char* AVATARS = "change_portrait_avatars";
    static constexpr const char* FRAMES = "change_portrait_frames";
    static constexpr const char* SELECT = "change_portrait_select";
    static constexpr const char* VIEW_TEMPLATE = "Windows/ChangePortraitWindow/PortraitElementView";

    enum class Panel { Avatars = 0, Frames = 1 };

    struct Parts {
        ui::ButtonText* avatars_tab_button = nullptr;
        ui::ButtonText* frames_tab_button = nullptr;
        ui::ButtonText* select_button = nullptr;
        AvatarChangePanel* avatar_change_panel = nullptr;
        FrameChangePanel* frame_change_panel = nullptr;
        ui_views::PlayerPortraitPanel* portrait = nullptr;
        engine::RichText* window_title = nullptr;
    };
    void SetParts(const Parts& parts);

    // Null when the window service refused it.
    static engine::Handle<ChangePortraitWindow> Of();
    void Init();
    void ShowPanel(Panel panel);

    Panel CurrentPanel() const { return m_current_panel; }
    ui::ButtonText* AvatarsTabButton() const { return m_avatars_tab.Get(); }
    ui::ButtonText* FramesTabButton() const { return m_frames_tab.Get(); }
    ui::ButtonText* SelectButton() const { return m_select.Get(); }
    AvatarChangePanel* AvatarPanel() const { return m_avatar_panel.Get(); }
    FrameChangePanel* FramePanel() const { return m_frame_panel.Get(); }

    static void RegisterTemplate(engine::Engine& engine);

protected:
    void OnDestroy() override;

private:
    BaseChangePortraitPanel* PanelOf(Panel panel) const;
    void Follow(BaseChangePortraitPanel& panel);

    engine::Handle<ui::ButtonText> m_avatars_tab;
    engine::Handle<ui::ButtonText> m_frames_tab;
    engine::Handle<ui::ButtonText> m_select;
    engine::Handle<AvatarChangePanel> m_avatar_panel;
    engine::Handle<FrameChangePanel> m_frame_panel;
    engine::Handle<ui_views::PlayerPortraitPanel> m_portrait;
    engine::Handle<engine::RichText> m_window_title;
    Panel m_current_panel = Panel::Avatars;
    engine::CompositeDisposable m_disposables;
};

} // namespace windows
