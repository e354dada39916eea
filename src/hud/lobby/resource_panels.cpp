/*
 * Keeps the lobby's currency and energy displays in step with the player, and lets a currency
 * panel be lifted over the windows and put back. ResourcePanel gets its reactive amount from the
 * subclass's Property, subscribes in Awake and redraws through SetAmount; the Money1, Money2 and
 * Mythic panels supply the item and the shop click. EnergyPanel reads its values anew on a timer,
 * while SomeResourcesPanel builds its panels from a template for a list of items. Callbacks that
 * reach back into a panel hold handles, and OnDestroy disposes the subscriptions and the timer.
 */
#include "hud/lobby/resource_panels.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"
#include "engine/widgets/canvas.h"
#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_energy.h"
#include "player/user_items.h"
#include "static_data/item.h"
#include "static_data/static_data.h"
#include "ui/button_inner_scale_anim.h"
#include "ui/windows_controller.h"
#include "ui_views/icon_placer.h"
#include "ui_views/views_hooks.h"

#include <fmt/format.h>

using core::GameLogger;
using foundation::TextFormatting;

namespace hud {

namespace {

// The player's reactive amount of an item of the static data, or null.
const engine::ReadOnlyReactiveProperty<int64_t>* UserAmount(
    const static_data::Item* (static_data::Items::*which)() const) {
    // The parameter is a pointer to a getter of static_data::Items, so a panel picks its currency
    // by passing, for example, &static_data::Items::Money2. Null comes back without a player,
    // without the player's items or without static data, and callers have to expect it.
    player::PlayerContext* context = ui_views::Hooks().player;
    player::UserData* user = LobbyUser();
    const static_data::StaticData* data = context != nullptr ? context->Static() : nullptr;
    if (user == nullptr || user->Items() == nullptr || data == nullptr) {
        return nullptr;
    }
    return user->Items()->GetReactiveProperty((data->Items().*which)());
}

// With only_when_available set, a missing player counts as a closed shop and the click does
// nothing. Without it the tab is selected whatever IsShopAvailable says. Either way a current main
// screen is needed.
void OpenShop(bool only_when_available) {
    player::UserData* user = LobbyUser();
    if (only_when_available && (user == nullptr || !user->IsShopAvailable().Value())) {
        return;
    }
    if (MainScreen* screen = CurrentMainScreen()) {
        screen->SelectTab(MainScreen::TAB_SHOP, true);
    }
}

} // namespace

// --- ResourcePanel ---

void ResourcePanel::SetParts(engine::RichText* amount, ui::BasicButton* btn_add, engine::Image* icon) {
    m_amount = engine::Handle<engine::RichText>(amount);
    m_btn_add = engine::Handle<ui::BasicButton>(btn_add);
    m_icon = engine::Handle<engine::Image>(icon);
}

void ResourcePanel::Awake() {
    // The place in the HUD is noted before anything can move the panel, because AddBackToHud needs
    // it after AddToWindow has changed the parent. The index is the one at creation and is not
    // renewed later.
    m_parent = engine::Handle<engine::GameObject>(GetGameObject().Parent());
    m_transform_index = GetGameObject().SiblingIndex();
    // Null is a valid answer from Property: the panel then gets no live amount, but OnCreated
    // still runs and wires the button.
    if (const engine::ReadOnlyReactiveProperty<int64_t>* property = Property()) {
        engine::Handle<ResourcePanel> self(this);
        m_property_sub = property->Subscribe([self](const int64_t& value) {
            if (ResourcePanel* panel = self.Get()) {
                panel->SetAmount(static_cast<float>(value), true);
            }
        });
    }
    OnCreated();
}

void ResourcePanel::OnDestroy() {
    m_property_sub.Dispose();
}

engine::Vector3 ResourcePanel::GetPositionGlobal() {
    return FloatingPosition();
}

// Gives the icon's position, or the panel's own when there is no icon.
engine::Vector3 ResourcePanel::FloatingPosition() {
    engine::Image* icon = m_icon.Get();
    return icon != nullptr ? icon->GetTransform().Position() : GetTransform().Position();
}

void ResourcePanel::SetAmount(float count, bool anim) {
    if (engine::RichText* amount = m_amount.Get()) {
        amount->SetText(TextFormatting::ToKiloFormat(count));
    }
    engine::Image* icon = m_icon.Get();
    // The icon pulses only when the amount grows over a known earlier one. For the amounts 100,
    // 150, 120 the first is just recorded, the second pulses and the third changes the text alone.
    // A rise during a running pulse starts no second one, which would drive the same scale.
    if (anim && m_last_x && count > *m_last_x && !m_icon_blink_tween.IsActive() && icon != nullptr) {
        engine::Transform& transform = icon->GetTransform();
        m_icon_blink_tween = GetEngine().Tweens().CreateSequence();
        // The three steps take a quarter, a half and a quarter of iconScaleTime, so the pulse
        // lasts exactly that long, and the last one brings the icon back to scale 1.
        m_icon_blink_tween.Append(engine::DoScale(transform, iconScaleMax, 0.25f * iconScaleTime))
            .Append(engine::DoScale(transform, iconScaleMin, 0.5f * iconScaleTime))
            .Append(engine::DoScale(transform, 1.0f, 0.25f * iconScaleTime));
        m_icon_blink_tween.SetLink(GetGameObject());
    }
    // Recorded even when nothing was animated, so the next call compares with the amount now on
    // show.
    m_last_x = count;
}

void ResourcePanel::SetupButtonClicks(std::function<void()> on_click) {
    if (ui::BasicButton* button = m_btn_add.Get()) {
        button->SetOnClick(std::move(on_click));
    }
}

// Turns the add button into a mere display. The press animation component is destroyed, so a later
// SetupButtonClicks brings back the handler but neither the enabled state nor the animation.
void ResourcePanel::SetButtonsNotClickable() {
    ui::BasicButton* button = m_btn_add.Get();
    if (button == nullptr) {
        return;
    }
    button->SetOnClick(nullptr);
    button->SetEnabledState(false);
    if (auto* press = button->GetComponent<ui::ButtonInnerScaleAnim>()) {
        GetEngine().Destroy(*press);
    }
}

void ResourcePanel::AppearTween(float icon_start, float icon_duration, float btn_start, float btn_duration) {
    // An appearance still running is stopped first, or two sequences would scale the same icon and
    // button.
    m_appear_seq.Kill(false);
    engine::Image* icon = m_icon.Get();
    ui::BasicButton* button = m_btn_add.Get();
    m_appear_seq = GetEngine().Tweens().CreateSequence();
    if (icon != nullptr) {
        // Set to zero right away and not by the tween, so that the icon is already hidden during
        // the wait until icon_start. The button below is treated alike. Their start times are
        // independent: with an icon at 0 for 0.3 and a button at 0.2, the two overlap by 0.1.
        icon->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        m_appear_seq.Insert(icon_start,
                            engine::DoScale(icon->GetTransform(), 1.0f, icon_duration).SetEase(engine::Ease::OutCubic));
    }
    if (button != nullptr) {
        button->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        m_appear_seq.Insert(btn_start,
                            engine::DoScale(button->GetTransform(), 1.0f, btn_duration).SetEase(engine::Ease::OutCubic));
    }
    m_appear_seq.SetLink(GetGameObject());
}

void ResourcePanel::AddToWindow() {
    const auto& service = Lobby().window_service;
    // Both the service function and the controller it returns may be absent; the panel then stays
    // where it is and a warning is logged.
    ui::WindowsController* windows = service ? service() : nullptr;
    engine::GameObject* holder = windows != nullptr ? windows->Holder() : nullptr;
    if (holder == nullptr) {
        GameLogger::warning(std::string(TAG) + "no windows layer to lift the panel to");
        return;
    }
    GetGameObject().SetParent(holder, true);
    // An existing canvas is reused, so lifting the panel twice in a row does not add a second one.
    auto* canvas = GetComponent<engine::Canvas>();
    if (canvas == nullptr) {
        canvas = &GetGameObject().AddComponent<engine::Canvas>();
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(WINDOW_SORT_ORDER);
}

void ResourcePanel::AddBackToHud() {
    engine::GameObject* parent = m_parent.Get();
    if (parent == nullptr) {
        GameLogger::warning(std::string(TAG) + "the panel's place in the HUD is gone");
        return;
    }
    // The parent has to be set before the index, since a sibling index counts among the children
    // of the current parent.
    GetGameObject().SetParent(parent, true);
    GetGameObject().SetSiblingIndex(m_transform_index);
    // Takes away the canvas that AddToWindow put on, and with it the window sorting order. It
    // removes whichever canvas it finds, so a panel that needs one of its own would lose it here.
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        GetEngine().Destroy(*canvas);
    }
}

const engine::ReadOnlyReactiveProperty<int64_t>* Money1Panel::Property() {
    return UserAmount(&static_data::Items::Money1);
}

void Money1Panel::OnCreated() {
    SetupButtonClicks([] { OpenShop(true); });
}

const engine::ReadOnlyReactiveProperty<int64_t>* Money2Panel::Property() {
    return UserAmount(&static_data::Items::Money2);
}

void Money2Panel::OnCreated() {
    SetupButtonClicks([] { OpenShop(true); });
}

const engine::ReadOnlyReactiveProperty<int64_t>* MythicPanel::Property() {
    return UserAmount(&static_data::Items::Mythic);
}

// Unlike the two money panels, this one opens the shop tab without asking whether the shop is
// available.
void MythicPanel::OnCreated() {
    SetupButtonClicks([] { OpenShop(false); });
}

// --- EnergyPanel ---

void EnergyPanel::SetParts(engine::RichText* text, engine::RichText* time_left) {
    m_text = engine::Handle<engine::RichText>(text);
    m_time_left = engine::Handle<engine::RichText>(time_left);
}

void EnergyPanel::Awake() {
    if (player::PlayerContext* context = ui_views::Hooks().player) {
        engine::Handle<EnergyPanel> self(this);
        m_timer = context->SubscribeTimer(
            [self] {
                if (EnergyPanel* panel = self.Get()) {
                    panel->OnTimer();
                }
            },
            1000);
    }
    // Draws once right here, so the first display does not depend on when the timer first fires.
    OnTimer();
}

void EnergyPanel::OnDestroy() {
    m_timer.Dispose();
}

void EnergyPanel::OnTimer() {
    player::UserData* user = LobbyUser();
    const player::UserEnergy* energy = user != nullptr ? user->Energy() : nullptr;
    if (energy == nullptr) {
        return;
    }
    if (engine::RichText* text = m_text.Get()) {
        text->SetText(fmt::format("{}/{}", energy->Energy(), energy->MaxEnergy()));
    }
    engine::RichText* time_left = m_time_left.Get();
    if (time_left == nullptr) {
        return;
    }
    // The countdown label is active only while time is left; at 0 it is hidden and its old text
    // stays unchanged.
    const int64_t left = energy->TimeLeftForFullEnergy();
    time_left->GetGameObject().SetActive(left > 0);
    if (left > 0) {
        time_left->SetText(TextFormatting::GetNumericTime(left, false, true));
    }
}

// --- SomeResourcePanel(s) ---

void SomeResourcePanel::SetParts(engine::RichText* amount, ui::BasicButton* btn_add, engine::Image* icon) {
    m_amount = engine::Handle<engine::RichText>(amount);
    m_btn_add = engine::Handle<ui::BasicButton>(btn_add);
    m_icon = engine::Handle<engine::Image>(icon);
}

// May be called again for another item. The icon load's result and error handlers are both empty,
// so a failed load is passed over without a message from here.
void SomeResourcePanel::Init(const static_data::Item& item) {
    ui_views::IconPlacer::LoadFromAssets(m_icon.Get(), item.IconPath(), true, true, false)
        .Done([](const ui_views::IconPlacer::SpritePtr&) {}, [](const engine::Error&) {});
    // The former subscription has to end first, or the previous item's amount would go on writing
    // into the same label.
    m_sub.Dispose();
    player::UserData* user = LobbyUser();
    if (user != nullptr && user->Items() != nullptr) {
        if (const auto* property = user->Items()->GetReactiveProperty(&item)) {
            engine::Handle<SomeResourcePanel> self(this);
            m_sub = property->Subscribe([self](const int64_t& value) {
                SomeResourcePanel* panel = self.Get();
                engine::RichText* amount = panel != nullptr ? panel->m_amount.Get() : nullptr;
                if (amount != nullptr) {
                    amount->SetText(TextFormatting::ToKiloFormat(value));
                }
            });
        }
    }
    if (ui::BasicButton* button = m_btn_add.Get()) {
        button->SetOnClick([] { OpenShop(false); });
    }
}

void SomeResourcePanel::OnDestroy() {
    m_sub.Dispose();
}

// Rebuilds the whole list on each call: the panels made before are destroyed with their objects,
// then new ones are made in the order of the items.
void SomeResourcesPanel::Init(const std::vector<const static_data::Item*>& items) {
    for (const auto& made : m_items) {
        if (SomeResourcePanel* panel = made.Get()) {
            GetEngine().Destroy(panel->GetGameObject());
        }
    }
    m_items.clear();
    for (const static_data::Item* item : items) {
        engine::GameObject* object = item != nullptr ? GetEngine().Instantiate(m_item_template, &GetGameObject())
                                                     : nullptr;
        auto* panel = object != nullptr ? object->GetComponent<SomeResourcePanel>() : nullptr;
        // A null item, a failed instantiation or a template without the component adds no entry,
        // so m_items can be shorter than the list. Three items with a null in the middle give two
        // panels.
        if (panel == nullptr) {
            continue;
        }
        panel->Init(*item);
        m_items.emplace_back(panel);
    }
}

// The localized text is looked up once, at the start, and is not renewed here afterwards.
void NoConnectionPanel::Start() {
    if (engine::RichText* text = m_text.Get()) {
        text->SetText(foundation::Localize("no_connection"));
    }
}

} // namespace hud
