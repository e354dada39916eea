#pragma once

#include "engine/component.h"
#include "engine/disposable.h"

#include <cstdint>
#include <string>

namespace battle {

class PlayfieldView;
class UnitGroupBase;
class UnitGroupView;

// A unit group's range indicator with its sell button: the circle shows the group's attack range while the group
// is selected; the sell button (local player's groups, normal battles only) sells one unit per press.
class AttackCollider : public engine::Component {
public:
    static constexpr const char* SELL_TEXT_KEY = "sell_unit";

    void SetRadius(float radius);
    float Radius() const { return m_radius; }
    bool IsIndicatorVisible() const { return m_indicator_visible; }
    void SetIndicatorVisible(bool visible);
    // The selection of the playfield's unit selector changed (the collider follows the selector found among the
    // playfield's children from its start on).
    void OnSelected(const UnitGroupBase* selected);
    bool IsSellPanelVisible() const { return m_sell_panel_visible; }
    bool IsSellButtonVisible() const { return m_sell_button_visible; }
    const std::string& SellText() const { return m_sell_text; }
    const std::string& SellCountText() const { return m_sell_count_text; }
    std::int32_t SellItemId() const { return m_sell_item_id; }
    // Refreshes the button from the group's first unit.
    void RefreshSellButton();
    // The button's click: sells the group's first unit; hides the indicator when none is left.
    void Sell();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    UnitGroupView* m_group = nullptr;
    PlayfieldView* m_playfield = nullptr;
    float m_radius = 0.0f;
    bool m_indicator_visible = false;
    bool m_sell_panel_visible = false;
    bool m_sell_button_visible = false;
    std::string m_sell_text;
    std::string m_sell_count_text;
    std::int32_t m_sell_item_id = 0;
    engine::Disposable m_added_subscription;
    engine::Disposable m_selection_subscription;
};

} // namespace battle
