/*
 * Runs the window where the player picks an avatar or a frame, from building its widgets to
 * sending the choice to the server. Each tab is a panel that lists the items of one type and
 * tracks a focused and a selected element. A tap moves the focus and refreshes the preview; the
 * select button sends the focused item's id, and the selected mark is set again from the player's
 * data once the answer is applied. The window subscribes to both values of both panels to lock
 * their shared select button. SetParts has to run before Init, which reaches the widgets through
 * the stored handles.
 */
#include "windows/change_portrait_window.h"

#include "core/game_logger.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/game_hooks.h"
#include "network/query_manager.h"
#include "player/player_context.h"
#include "player/server_data_updater.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_portraits.h"
#include "static_data/item.h"
#include "static_data/items.h"
#include "static_data/player_level.h"
#include "static_data/static_data.h"
#include "ui/window_closer.h"
#include "ui_views/views_hooks.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

namespace windows {

namespace {

constexpr const char* TAG = BaseChangePortraitPanel::TAG;

// Read from the hooks on each call instead of being kept, so a callback that runs later, such as
// the answer in SelectCurrent, gets the context in place at that moment. Callers check the result
// for null.
player::PlayerContext* Player() {
    return ui_views::Hooks().player;
}

void SetText(const engine::Handle<engine::RichText>& text, const std::string& value) {
    if (engine::RichText* label = text.Get()) {
        label->SetText(value);
    }
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

// A missing overlay counts as not shown.
bool Shown(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* target = object.Get();
    return target != nullptr && target->ActiveSelf();
}

// Ownership is a count above zero in the player's items. Without an item, a user or an item store
// the answer is false, so elements show as locked and SelectCurrent refuses them.
bool Owns(const static_data::Item* item) {
    player::UserData* user = ui_views::CurrentUser();
    return item != nullptr && user != nullptr && user->Items() != nullptr && user->Items()->Get(item) > 0;
}

// The player's unlock progress of the item as "c" and "n"; "0" for each count the server never reported.
std::pair<std::string, std::string> Progress(const static_data::Item& item) {
    player::UserData* user = ui_views::CurrentUser();
    const network::Portrait* portrait =
        user != nullptr && user->Portraits() != nullptr ? user->Portraits()->GetPortraitById(item.Id) : nullptr;
    const int32_t current = portrait != nullptr ? portrait->CurrentCount.value_or(0) : 0;
    const int32_t required = portrait != nullptr ? portrait->RequiredCount.value_or(0) : 0;
    return {std::to_string(current), std::to_string(required)};
}

} // namespace

// Turns the raw pointers into handles. A part left null is allowed: the methods below check what
// Get() returns before using it.
void PortraitElementView::SetParts(const Parts& parts) {
    m_button = engine::Handle<ui::BasicButton>(parts.button);
    m_name_text = engine::Handle<engine::RichText>(parts.name_text);
    m_locked_overlay = engine::Handle<engine::GameObject>(parts.locked_overlay);
    m_focused_overlay = engine::Handle<engine::GameObject>(parts.focused_overlay);
    m_selected_overlay = engine::Handle<engine::GameObject>(parts.selected_overlay);
    m_element_container = engine::Handle<engine::GameObject>(parts.element_container);
}

// Binds the view to one item. It keeps the item's address, not a copy, so the static data has to
// outlive the view. The order lets it be called again: the old amount subscription goes first,
// then lock, overlays and click handler are set anew.
void PortraitElementView::Initialize(const static_data::Item& item, OnClick on_click) {
    m_item = &item;
    m_on_click = std::move(on_click);
    const std::string name = item.Name();
    // An item without a name is shown by its model id, so a ModelId of "fox" gives "@fox".
    SetText(m_name_text, name.empty() ? "@" + item.ModelId : name);
    ui_views::ShowPortraitPart(m_element_container.Get(), &item, TAG);
    // Drops the subscription to the previous item's amount, which would otherwise go on changing
    // the lock of a view that now shows another item.
    m_amount.Dispose();
    // The lock is set directly first, because the subscription below is made only when the user
    // has a reactive amount for this item.
    SetLocked(!Owns(&item));
    player::UserData* user = ui_views::CurrentUser();
    if (user != nullptr && user->Items() != nullptr) {
        if (const auto* amount = user->Items()->GetReactiveProperty(&item)) {
            // The callback holds a handle and not the bare view, so a change of the amount that
            // arrives after the view is gone does nothing. A count going from 0 to 1 removes the
            // lock while the window is open, and going back to 0 restores it.
            engine::Handle<PortraitElementView> self(this);
            m_amount = amount->Subscribe([self](const int64_t& count) {
                if (PortraitElementView* view = self.Get()) {
                    view->SetLocked(count <= 0);
                }
            });
        }
    }
    SetFocused(false);
    SetSelected(false);
    if (ui::BasicButton* button = m_button.Get()) {
        engine::Handle<PortraitElementView> self(this);
        button->SetOnClick([self] {
            PortraitElementView* view = self.Get();
            // The stored callback is looked up at the moment of the click, and an empty one is
            // skipped, since calling an empty std::function throws.
            if (view != nullptr && view->m_on_click) {
                view->m_on_click(*view);
            }
        });
    }
}

void PortraitElementView::SetLocked(bool locked) {
    Show(m_locked_overlay, locked);
}

void PortraitElementView::SetFocused(bool focused) {
    Show(m_focused_overlay, focused);
}

void PortraitElementView::SetSelected(bool selected) {
    Show(m_selected_overlay, selected);
}

bool PortraitElementView::IsLockedShown() const {
    return Shown(m_locked_overlay);
}

bool PortraitElementView::IsFocusedShown() const {
    return Shown(m_focused_overlay);
}

bool PortraitElementView::IsSelectedShown() const {
    return Shown(m_selected_overlay);
}

// Ends the amount subscription together with the view.
void PortraitElementView::OnDestroy() {
    m_amount.Dispose();
}

// Makes one list element on the given object. It serves both as the registered template that
// Populate instantiates and as the builder of the hidden pattern in BuildPanel, so the two have
// the same structure.
void PortraitElementView::Build(engine::GameObject& object) {
    frames::AddRect(object, {200.0f, 240.0f});
    object.AddComponent<engine::Image>();
    auto& press = object.AddComponent<engine::Button>();
    Parts parts;
    engine::GameObject& container = object.GetEngine().CreateObject("Element", &object);
    frames::AddRect(container, {160.0f, 160.0f}, {0.0f, 20.0f});
    parts.element_container = &container;
    parts.name_text = &frames::Label(object, "Name", {200.0f, 50.0f}, {0.0f, -95.0f});
    parts.locked_overlay = &frames::Mark(object, "Locked", {200.0f, 240.0f});
    parts.focused_overlay = &frames::Mark(object, "Focused", {200.0f, 240.0f});
    parts.selected_overlay = &frames::Mark(object, "Selected", {60.0f, 60.0f}, {70.0f, 90.0f});
    auto& button = object.AddComponent<ui::BasicButton>();
    button.SetButton(&press);
    parts.button = &button;
    object.AddComponent<PortraitElementView>().SetParts(parts);
}

void BaseChangePortraitPanel::SetParts(const Parts& parts) {
    m_item_description = engine::Handle<engine::RichText>(parts.item_description);
    m_portrait_preview = engine::Handle<PortraitPreview>(parts.portrait_preview);
    m_portrait_view_prefab = engine::Handle<PortraitElementView>(parts.portrait_view_prefab);
    m_view_template = parts.view_template;
}

// Fills the panel from the player's data. The level is handed to the preview once here and is not
// followed afterwards.
void BaseChangePortraitPanel::Initialize() {
    player::UserData* user = ui_views::CurrentUser();
    PortraitPreview* preview = m_portrait_preview.Get();
    if (preview != nullptr && user != nullptr && user->Level().Value() != nullptr) {
        preview->SetLevel(user->Level().Value());
    }
    // The list has to exist before the selection is looked up, because ViewOf searches m_views.
    // The focus then starts on the selected element, which also fills the preview. If the item in
    // use is not listed, both are null and the description is emptied.
    Populate();
    SelectPortraitElement(GetSelectedPortraitElementFromServer());
    FocusPortraitElement(m_selected.Value());
}

// Rebuilds the list with one view per item of the panel's type, owned or not; the lock overlay
// tells them apart. The pattern's parent is the list, so without a pattern there is nowhere to put
// views and the method stops before it changes anything.
void BaseChangePortraitPanel::Populate() {
    PortraitElementView* prefab = m_portrait_view_prefab.Get();
    engine::GameObject* list = prefab != nullptr ? prefab->GetGameObject().Parent() : nullptr;
    if (list == nullptr) {
        core::GameLogger::error(std::string(TAG) + "No portrait element pattern: nothing listed");
        return;
    }
    // Removes the views of an earlier call and keeps the pattern.
    for (PortraitElementView* view : frames::CopiesBeside(prefab)) {
        GetEngine().Destroy(view->GetGameObject());
    }
    // The vector and both properties hold plain pointers to the views just destroyed. They are
    // cleared here so that the next focus or selection does not call SetFocused or SetSelected on
    // a destroyed view.
    m_views.clear();
    m_focused.SetValue(nullptr);
    m_selected.SetValue(nullptr);
    player::PlayerContext* context = Player();
    const static_data::StaticData* data = context != nullptr ? context->Static() : nullptr;
    // Without static data the list stays empty, since the old views are already gone.
    if (data == nullptr) {
        return;
    }
    const std::vector<const static_data::Item*> items = data->Items().GetAllByType(PortraitElementType());
    m_views.reserve(items.size());
    engine::Handle<BaseChangePortraitPanel> self(this);
    for (const static_data::Item* item : items) {
        prefab->GetGameObject().SetActive(true);
        engine::GameObject* object = GetEngine().Instantiate(m_view_template, list);
        prefab->GetGameObject().SetActive(false);
        auto* view = object != nullptr ? object->GetComponent<PortraitElementView>() : nullptr;
        // One failed element ends the listing; the views added before it stay in m_views and
        // remain usable.
        if (view == nullptr) {
            core::GameLogger::error(std::string(TAG) + "No portrait element template " + m_view_template);
            return;
        }
        // A tap only moves the focus, for locked elements too, so the player can look at an item
        // and its progress before owning it. Ownership is checked later, in SelectCurrent.
        view->Initialize(*item, [self](PortraitElementView& clicked) {
            if (BaseChangePortraitPanel* panel = self.Get()) {
                panel->FocusPortraitElement(&clicked);
            }
        });
        m_views.push_back(view);
    }
}

PortraitElementView* BaseChangePortraitPanel::ViewOf(const static_data::Item* item) const {
    if (item == nullptr) {
        return nullptr;
    }
    for (PortraitElementView* view : m_views) {
        // Items are compared by address, so the item looked up has to be the same static data
        // object the list was built from, not an equal copy.
        if (view->Item() == item) {
            return view;
        }
    }
    return nullptr;
}

// Moves the selected overlay and nothing else: no request is sent and the focus stays where it is.
// Null clears the selection. Passing the element already selected is fine, as its overlay is
// hidden and then shown again.
void BaseChangePortraitPanel::SelectPortraitElement(PortraitElementView* view) {
    if (PortraitElementView* previous = m_selected.Value()) {
        previous->SetSelected(false);
    }
    // Notifies even when the value is unchanged, so the window works out the select button's lock
    // again when the server's answer names the element that was already selected.
    m_selected.SetValueAndForceNotify(view);
    if (view != nullptr) {
        view->SetSelected(true);
    }
}

// Moves the focused overlay in the same way, then refreshes the preview. UpdatePreview is virtual,
// so the avatar or frame panel also changes the picture.
void BaseChangePortraitPanel::FocusPortraitElement(PortraitElementView* view) {
    if (PortraitElementView* previous = m_focused.Value()) {
        previous->SetFocused(false);
    }
    m_focused.SetValueAndForceNotify(view);
    if (view != nullptr) {
        view->SetFocused(true);
    }
    UpdatePreview();
}

// Writes the description of the focused item with its unlock progress, or empties it when nothing
// is focused. The derived panels call this first and then set their own part of the preview.
void BaseChangePortraitPanel::UpdatePreview() {
    const PortraitElementView* focused = m_focused.Value();
    const static_data::Item* item = focused != nullptr ? focused->Item() : nullptr;
    if (item == nullptr) {
        SetText(m_item_description, std::string());
        return;
    }
    const auto [current, required] = Progress(*item);
    std::string description = item->GetDescription({current, required});
    if (description.empty()) {
        // With no description text, a ModelId of "fox" at 3 of 10 gives "@fox(3, 10)".
        description = "@" + item->ModelId + "(" + current + ", " + required + ")";
    }
    SetText(m_item_description, description);
}

// Sends a request only when the focused element differs from the selected one and the player owns
// it. These checks repeat the rule that locks the button, so a call from elsewhere is held to it
// as well. Nothing is marked as selected until the answer arrives.
void BaseChangePortraitPanel::SelectCurrent() {
    const PortraitElementView* focused = m_focused.Value();
    const static_data::Item* item = focused != nullptr ? focused->Item() : nullptr;
    if (item == nullptr || focused == m_selected.Value() || !Owns(item)) {
        return;
    }
    player::PlayerContext* context = Player();
    network::QueryManager* queries = context != nullptr ? context->Queries() : nullptr;
    if (queries == nullptr) {
        core::GameLogger::error(fmt::format("Failed to select portrait element: {0}", "no request service"));
        return;
    }
    engine::Handle<BaseChangePortraitPanel> self(this);
    queries->RequestPromise(std::make_shared<network::UserSetOperation>(CreateSelectOperationResponse(item->Id)), true)
        .Done(
            [self](const std::shared_ptr<const network::BaseApiResponse>& answer) {
                // The player's data is updated even if the panel has been destroyed in the
                // meantime. It has to come before the selection below, which reads the item in use
                // from that data.
                if (player::PlayerContext* current = Player()) {
                    current->Updater().Update(*answer);
                }
                if (BaseChangePortraitPanel* panel = self.Get()) {
                    panel->SelectPortraitElement(panel->GetSelectedPortraitElementFromServer());
                }
            },
            [](const engine::Error& error) {
                // A failure is only logged. Focus and selection stay as they were, so the player
                // can press the button again.
                core::GameLogger::error(fmt::format("Failed to select portrait element: {0}", error.ToString()));
            });
}

void BaseChangePortraitPanel::OnClose() {
    BasePanel::OnClose();
    // An element focused but not selected is dropped when the tab is left.
    FocusPortraitElement(m_selected.Value());
}

// Finds the view of the avatar in the player's data. It gives null without a user, or when that
// avatar has no view in this list.
PortraitElementView* AvatarChangePanel::GetSelectedPortraitElementFromServer() const {
    const player::UserData* user = ui_views::CurrentUser();
    return user != nullptr ? ViewOf(user->AvatarItem().Value()) : nullptr;
}

// The id goes into the second field and the third stays unset; FrameChangePanel does the reverse.
// The fields are filled by position, so swapping them would send an avatar id as a frame.
network::UserSet AvatarChangePanel::CreateSelectOperationResponse(int32_t id) const {
    return network::UserSet{std::string(), id, std::nullopt};
}

// Runs the shared description step, then gives the preview the focused avatar, or null when
// nothing is focused. The frame part of the preview is not touched.
void AvatarChangePanel::UpdatePreview() {
    BaseChangePortraitPanel::UpdatePreview();
    if (PortraitPreview* preview = Preview()) {
        const PortraitElementView* focused = FocusedPortraitElement().Value();
        preview->SetAvatar(focused != nullptr ? focused->Item() : nullptr);
    }
}

PortraitElementView* FrameChangePanel::GetSelectedPortraitElementFromServer() const {
    const player::UserData* user = ui_views::CurrentUser();
    return user != nullptr ? ViewOf(user->FrameItem().Value()) : nullptr;
}

network::UserSet FrameChangePanel::CreateSelectOperationResponse(int32_t id) const {
    return network::UserSet{std::string(), std::nullopt, id};
}

void FrameChangePanel::UpdatePreview() {
    BaseChangePortraitPanel::UpdatePreview();
    if (PortraitPreview* preview = Preview()) {
        const PortraitElementView* focused = FocusedPortraitElement().Value();
        preview->SetFrame(focused != nullptr ? focused->Item() : nullptr);
    }
}

void ChangePortraitWindow::SetParts(const Parts& parts) {
    m_avatars_tab = engine::Handle<ui::ButtonText>(parts.avatars_tab_button);
    m_frames_tab = engine::Handle<ui::ButtonText>(parts.frames_tab_button);
    m_select = engine::Handle<ui::ButtonText>(parts.select_button);
    m_avatar_panel = engine::Handle<AvatarChangePanel>(parts.avatar_change_panel);
    m_frame_panel = engine::Handle<FrameChangePanel>(parts.frame_change_panel);
    m_portrait = engine::Handle<ui_views::PlayerPortraitPanel>(parts.portrait);
    m_window_title = engine::Handle<engine::RichText>(parts.window_title);
}

// Init is passed along as a callback, so callers get the window from here and do not call Init
// themselves.
engine::Handle<ChangePortraitWindow> ChangePortraitWindow::Of() {
    return windows::Of<ChangePortraitWindow>(false, true, [](ChangePortraitWindow& window) { window.Init(); });
}

// Sets up texts, panels, click handlers and subscriptions, in an order that matters: the panels
// are filled before the window follows them, and a tab is opened last.
void ChangePortraitWindow::Init() {
    SetText(m_window_title, foundation::Localize(TITLE));
    if (ui::ButtonText* tab = m_avatars_tab.Get()) {
        tab->SetText(foundation::Localize(AVATARS));
    }
    if (ui::ButtonText* tab = m_frames_tab.Get()) {
        tab->SetText(foundation::Localize(FRAMES));
    }
    if (ui::ButtonText* select = m_select.Get()) {
        select->SetText(foundation::Localize(SELECT));
    }
    if (ui_views::PlayerPortraitPanel* portrait = m_portrait.Get()) {
        portrait->SetUser(ui_views::CurrentUser());
    }
    // Drops the subscriptions of an earlier Init before the panels are refilled, so a second call
    // neither doubles them nor reacts while the lists are being rebuilt.
    m_disposables.Clear();
    for (BaseChangePortraitPanel* panel : {PanelOf(Panel::Avatars), PanelOf(Panel::Frames)}) {
        if (panel != nullptr) {
            panel->Initialize();
        }
    }
    engine::Handle<ChangePortraitWindow> self(this);
    if (ui::ButtonText* tab = m_avatars_tab.Get()) {
        tab->SetOnClick([self] {
            if (ChangePortraitWindow* window = self.Get()) {
                window->ShowPanel(Panel::Avatars);
            }
        });
    }
    if (ui::ButtonText* tab = m_frames_tab.Get()) {
        tab->SetOnClick([self] {
            if (ChangePortraitWindow* window = self.Get()) {
                window->ShowPanel(Panel::Frames);
            }
        });
    }
    if (ui::ButtonText* select = m_select.Get()) {
        select->SetOnClick([self] {
            ChangePortraitWindow* window = self.Get();
            // The panel is looked up at the moment of the press, so a single handler serves
            // whichever tab is open.
            BaseChangePortraitPanel* panel = window != nullptr ? window->PanelOf(window->m_current_panel) : nullptr;
            if (panel != nullptr) {
                panel->SelectCurrent();
            }
        });
    }
    for (BaseChangePortraitPanel* panel : {PanelOf(Panel::Avatars), PanelOf(Panel::Frames)}) {
        if (panel != nullptr) {
            Follow(*panel);
        }
    }
    ShowPanel(Panel::Avatars);
}

// Keeps the select button's lock in step with one panel. The same callback is subscribed to both
// properties and ignores the value it is given, reading the current focus and selection instead.
void ChangePortraitWindow::Follow(BaseChangePortraitPanel& panel) {
    engine::Handle<ChangePortraitWindow> self(this);
    engine::Handle<BaseChangePortraitPanel> followed(&panel);
    // Either change of the panel decides the lock from the latest of both.
    auto update = [self, followed](PortraitElementView* const&) {
        ChangePortraitWindow* window = self.Get();
        const BaseChangePortraitPanel* source = followed.Get();
        ui::ButtonText* select = window != nullptr ? window->m_select.Get() : nullptr;
        if (select == nullptr || source == nullptr) {
            return;
        }
        const PortraitElementView* focused = source->FocusedPortraitElement().Value();
        // With A selected, focusing an owned B unlocks the button; once the server confirms B,
        // focus and selection are equal and it locks again. The null test has to stand before
        // Owns, which needs focused->Item().
        const bool locked = focused == source->SelectedPortraitElement().Value() || focused == nullptr ||
                            !Owns(focused->Item());
        select->SetLock(locked, false);
    };
    m_disposables.Add(panel.FocusedPortraitElement().Subscribe(update));
    m_disposables.Add(panel.SelectedPortraitElement().Subscribe(update));
}

// Opens one panel and closes the other, and records the choice for the select button. The tab
// button of the open panel is locked, and the other one is unlocked so the player can switch.
void ChangePortraitWindow::ShowPanel(Panel panel) {
    m_current_panel = panel;
    if (AvatarChangePanel* avatars = m_avatar_panel.Get()) {
        avatars->SetOpen(panel == Panel::Avatars);
    }
    if (FrameChangePanel* frames = m_frame_panel.Get()) {
        frames->SetOpen(panel == Panel::Frames);
    }
    if (ui::ButtonText* tab = m_avatars_tab.Get()) {
        tab->SetLock(panel == Panel::Avatars, false);
    }
    if (ui::ButtonText* tab = m_frames_tab.Get()) {
        tab->SetLock(panel == Panel::Frames, false);
    }
}

// Gives null when the panel's handle is empty, so callers check before use.
BaseChangePortraitPanel* ChangePortraitWindow::PanelOf(Panel panel) const {
    if (panel == Panel::Avatars) {
        return m_avatar_panel.Get();
    }
    return m_frame_panel.Get();
}

// The subscriptions end before the base class takes the window down.
void ChangePortraitWindow::OnDestroy() {
    m_disposables.Dispose();
    ui::AbstractWindow::OnDestroy();
}

namespace {

// A tab's list of elements with its pattern, the preview and the description, under the content.
template <class Panel> Panel& BuildPanel(engine::GameObject& content, const std::string& name) {
    engine::GameObject& area = content.GetEngine().CreateObject(name, &content);
    frames::AddRect(area, {1000.0f, 1300.0f}, {0.0f, -80.0f});
    engine::GameObject& preview_object = area.GetEngine().CreateObject("Preview", &area);
    frames::AddRect(preview_object, {300.0f, 300.0f}, {-300.0f, 480.0f});
    engine::GameObject& frame = frames::Box(preview_object, "Frame", {240.0f, 240.0f});
    engine::GameObject& avatar = frames::Box(preview_object, "Avatar", {200.0f, 200.0f});
    engine::RichText& level = frames::Label(preview_object, "Level", {80.0f, 50.0f}, {0.0f, -130.0f});
    auto& preview = preview_object.AddComponent<PortraitPreview>();
    // The parts are given by position: frame, avatar, level.
    preview.SetParts({&frame, &avatar, &level});
    BaseChangePortraitPanel::Parts parts;
    parts.portrait_preview = &preview;
    parts.item_description = &frames::Label(area, "Description", {560.0f, 240.0f}, {160.0f, 480.0f});
    engine::GameObject& list = area.GetEngine().CreateObject("Elements", &area);
    frames::AddRect(list, {960.0f, 900.0f}, {0.0f, -150.0f});
    auto& grid = list.AddComponent<engine::HorizontalLayoutGroup>();
    grid.SetSpacing(20.0f);
    grid.SetChildAlignment(engine::TextAnchor::UpperLeft);
    // The pattern has to be a direct child of the list, because Populate takes the pattern's
    // parent as the place for new views.
    engine::GameObject& pattern = area.GetEngine().CreateObject("PortraitElementView", &list);
    PortraitElementView::Build(pattern);
    // The pattern stays hidden, so it does not show up as an extra element without an item.
    pattern.SetActive(false);
    parts.portrait_view_prefab = pattern.GetComponent<PortraitElementView>();
    parts.view_template = ChangePortraitWindow::VIEW_TEMPLATE;
    auto& panel = area.AddComponent<Panel>();
    panel.SetParts(parts);
    return panel;
}

} // namespace

// Registers two templates: the list element, which Populate later instantiates by the name in
// VIEW_TEMPLATE, and the window itself. The element is registered only if its name is still free,
// so repeated calls do not register it twice.
void ChangePortraitWindow::RegisterTemplate(engine::Engine& engine) {
    if (!engine.HasTemplate(VIEW_TEMPLATE)) {
        engine.RegisterTemplate(VIEW_TEMPLATE, PortraitElementView::Build);
    }
    frames::RegisterWindowTemplate<ChangePortraitWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {1000.0f, 1700.0f}).content;
        Parts parts;
        parts.window_title = &frames::Label(content, "Title", {900.0f, 100.0f}, {0.0f, 780.0f});
        parts.portrait = &frames::PlayerPanel(content, "Portrait", {-250.0f, 640.0f});
        parts.avatars_tab_button = &frames::TextButton(content, "AvatarsTab", {150.0f, 660.0f});
        parts.frames_tab_button = &frames::TextButton(content, "FramesTab", {400.0f, 660.0f});
        parts.avatar_change_panel = &BuildPanel<AvatarChangePanel>(content, "Avatars");
        parts.frame_change_panel = &BuildPanel<FrameChangePanel>(content, "Frames");
        parts.select_button = &frames::TextButton(content, "Select", {0.0f, -760.0f});
        frames::CloseButton(content, {420.0f, 780.0f});
        // The window component is added last, when its parts exist and can be handed over in one
        // call.
        root.AddComponent<ChangePortraitWindow>().SetParts(parts);
    });
}

} // namespace windows
