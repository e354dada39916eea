#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/reactive_property.h"
#include "engine/tween.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "ui/basic_button.h"
#include "ui/item_drop_animated.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace static_data {
class Item;
}

namespace hud {

// A panel with the player's amount of one resource in kilo format, its icon blinking on every increase, and an
// optional add button. It is also where flying reward icons of the resource land. A window may lift it above itself
// (AddToWindow) and hand it back (AddBackToHud).
class ResourcePanel : public engine::Component, public ui::IItemDropAnimated {
public:
    static constexpr int WINDOW_SORT_ORDER = 200;
    static constexpr const char* TAG = "[ResourcePanel] ";

    float iconScaleMax = 1.2f;
    float iconScaleMin = 0.8f;
    float iconScaleTime = 0.5f;

    // Set on the template.
    void SetParts(engine::RichText* amount, ui::BasicButton* btn_add, engine::Image* icon);

    void OnItemDropArrival() override {}
    engine::Vector3 GetPositionGlobal() override;
    engine::Vector3 FloatingPosition();
    // The amount shown; null when there is no player.
    virtual const engine::ReadOnlyReactiveProperty<int64_t>* Property() = 0;
    virtual void SetAmount(float count, bool anim);
    virtual void SetButtonsNotClickable();
    void SetupButtonClicks(std::function<void()> on_click);
    void AppearTween(float icon_start, float icon_duration, float btn_start, float btn_duration);
    void AddToWindow();
    void AddBackToHud();

    engine::RichText* Amount() const { return m_amount.Get(); }
    engine::Image* IconImage() const { return m_icon.Get(); }
    ui::BasicButton* AddButton() const { return m_btn_add.Get(); }
    bool IsBlinking() const { return m_icon_blink_tween.IsActive(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    // Run at the end of the creation; kinds bind their clicks here.
    virtual void OnCreated() {}

private:
    engine::Handle<engine::RichText> m_amount;
    engine::Handle<ui::BasicButton> m_btn_add;
    engine::Handle<engine::Image> m_icon;
    engine::Handle<engine::GameObject> m_parent;
    int m_transform_index = 0;
    std::optional<float> m_last_x;
    engine::Sequence m_icon_blink_tween;
    engine::Sequence m_appear_seq;
    engine::Disposable m_property_sub;
};

// The first currency; its add button opens the shop while the shop is available.
class Money1Panel : public ResourcePanel {
public:
    const engine::ReadOnlyReactiveProperty<int64_t>* Property() override;

protected:
    void OnCreated() override;
};

// The second currency, the same way.
class Money2Panel : public ResourcePanel {
public:
    const engine::ReadOnlyReactiveProperty<int64_t>* Property() override;

protected:
    void OnCreated() override;
};

// The mythic stones; its add button opens the shop without asking.
class MythicPanel : public ResourcePanel {
public:
    const engine::ReadOnlyReactiveProperty<int64_t>* Property() override;

protected:
    void OnCreated() override;
};

// The energy "{now}/{max}" and the time to full energy, hidden when it is full; refreshed every second.
class EnergyPanel : public engine::Component {
public:
    void SetParts(engine::RichText* text, engine::RichText* time_left);
    void OnTimer();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::RichText> m_text;
    engine::Handle<engine::RichText> m_time_left;
    engine::Disposable m_timer;
};

// Any item's icon and the player's amount of it; the add button opens the shop.
class SomeResourcePanel : public engine::Component {
public:
    void SetParts(engine::RichText* amount, ui::BasicButton* btn_add, engine::Image* icon);
    void Init(const static_data::Item& item);

protected:
    void OnDestroy() override;

private:
    engine::Handle<engine::RichText> m_amount;
    engine::Handle<ui::BasicButton> m_btn_add;
    engine::Handle<engine::Image> m_icon;
    engine::Disposable m_sub;
};

// A row of item panels made from a template path, rebuilt by every Init.
class SomeResourcesPanel : public engine::Component {
public:
    void SetItemTemplate(std::string path) { m_item_template = std::move(path); }
    void Init(const std::vector<const static_data::Item*>& items);
    const std::vector<engine::Handle<SomeResourcePanel>>& Items() const { return m_items; }

private:
    std::string m_item_template;
    std::vector<engine::Handle<SomeResourcePanel>> m_items;
};

// The notice that there is no connection.
class NoConnectionPanel : public engine::Component {
public:
    void SetText(engine::RichText* text) { m_text = engine::Handle<engine::RichText>(text); }

protected:
    void Start() override;

private:
    engine::Handle<engine::RichText> m_text;
};

} // namespace hud
