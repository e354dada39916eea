#pragma once

#include "engine/disposable.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/scroll_rect.h"
#include "hud/lobby/main_screen.h"
#include "ui/button_text.h"
#include "ui_views/price_buttons.h"

#include <string>
#include <vector>

namespace static_data {
class Unit;
}

namespace ui_views {
class UnitCardView;
}

namespace hud {

// The units page: a card for every unit the player can summon, owned ones above the divider and the rest below,
// filtered (all or mythic only) and ordered by tier, then level, each in the direction the player toggles. Cards move
// to the upper group the moment their unit is owned.
class UnitsScreen : public MainScreenBase {
public:
    static constexpr const char* TAG = "[UnitsScreen] ";

    enum class Bookmark { BOOKMARK_ALL = 0, BOOKMARK_MYTHIC = 1 };
    enum class SortType { TIER = 0, LEVEL = 1 };
    enum class SortDirection { UP = 0, DOWN = 1 };

    struct Parts {
        engine::ScrollRect* scroll = nullptr;
        ui::ButtonText* bookmark_all = nullptr;
        ui::ButtonText* bookmark_mythic = nullptr;
        ui_views::ButtonTextIcon* sort_tier = nullptr;
        ui_views::ButtonTextIcon* sort_level = nullptr;
        engine::GameObject* group_owned = nullptr;
        engine::GameObject* group_not_owned = nullptr;
        engine::RichText* divider = nullptr;
        std::string unit_template;
        // The starting filter and directions.
        Bookmark bookmark = Bookmark::BOOKMARK_ALL;
        SortDirection tier_sort = SortDirection::DOWN;
        SortDirection level_sort = SortDirection::DOWN;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    void Init() override;
    void Show() override;
    void ApplyBookmark(Bookmark bookmark, bool need_sort);
    void ApplySort(SortType type, SortDirection direction, bool need_sort);
    void Sort();

    // The first card of that unit, or null.
    ui_views::UnitCardView* GetViewByUnit(const static_data::Unit* unit) const;
    // Scrolls the card of that unit to the middle of the page in 1 s; resolved at once when the unit has no card.
    engine::Promise<void> ScrollTo(const static_data::Unit* unit);

    const std::vector<engine::Handle<ui_views::UnitCardView>>& All() const { return m_all; }
    Bookmark CurrentBookmark() const { return m_bookmark; }
    SortDirection TierSort() const { return m_tier_sort; }
    SortDirection LevelSort() const { return m_level_sort; }
    ui::ButtonText* BookmarkAllButton() const { return m_bookmark_all.Get(); }
    ui::ButtonText* BookmarkMythicButton() const { return m_bookmark_mythic.Get(); }
    ui_views::ButtonTextIcon* SortTierButton() const { return m_sort_tier.Get(); }
    ui_views::ButtonTextIcon* SortLevelButton() const { return m_sort_level.Get(); }
    engine::GameObject* GroupOwned() const { return m_group_owned.Get(); }
    engine::GameObject* GroupNotOwned() const { return m_group_not_owned.Get(); }

protected:
    void OnDestroy() override;

private:
    void PlaceByOwnership();
    void RebuildLayout();

    engine::Handle<engine::ScrollRect> m_scroll;
    engine::Handle<ui::ButtonText> m_bookmark_all;
    engine::Handle<ui::ButtonText> m_bookmark_mythic;
    engine::Handle<ui_views::ButtonTextIcon> m_sort_tier;
    engine::Handle<ui_views::ButtonTextIcon> m_sort_level;
    engine::Handle<engine::GameObject> m_group_owned;
    engine::Handle<engine::GameObject> m_group_not_owned;
    engine::Handle<engine::RichText> m_divider;
    std::string m_unit_template;
    std::vector<engine::Handle<ui_views::UnitCardView>> m_all;
    Bookmark m_bookmark = Bookmark::BOOKMARK_ALL;
    SortDirection m_tier_sort = SortDirection::DOWN;
    SortDirection m_level_sort = SortDirection::DOWN;
    // While the cards are made, the ownership flags' first values sort nothing.
    bool m_building = false;
    engine::CompositeDisposable m_subscriptions;
};

} // namespace hud
