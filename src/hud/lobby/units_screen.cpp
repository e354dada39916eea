/*
 * Builds one card per summonable unit and keeps the cards filtered, grouped by ownership and
 * ordered. Init creates the cards, applies the starting filter and directions, and connects the
 * buttons. Clicks go through ApplyBookmark or ApplySort, which store the choice, update the button
 * and call Sort. Sort is the single place where the stored state becomes visible: it puts cards
 * under the right parent, hides the filtered ones, sets the sibling order and rebuilds the layout.
 * Ownership changes lead to Sort as well. SetParts must come before Init, since the template path,
 * parents and starting choices come from it.
 */
#include "hud/lobby/units_screen.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/transform.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/game_hooks.h"
#include "hud/lobby/lobby_hooks.h"
#include "player/user_data.h"
#include "player/user_unit.h"
#include "player/user_units.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"
#include "ui_views/unit_card_view.h"
#include "ui_views/views_hooks.h"

#include <algorithm>
#include <cmath>

using core::GameLogger;

namespace hud {

namespace {

// A card without a unit counts as not owned; the helpers below likewise fall back to not mythic,
// tier 0 and level 0, so sorting never has to deal with null.
bool Owned(const ui_views::UnitCardView& card) {
    const player::UserUnit* unit = card.Unit();
    return unit != nullptr && unit->IsOwned().Value();
}

bool Mythic(const ui_views::UnitCardView& card) {
    const player::UserUnit* unit = card.Unit();
    const static_data::UnitType* type = unit != nullptr ? unit->Data().GetUnitType() : nullptr;
    return type != nullptr && type->ModelId == static_data::UnitType::MYTHICAL;
}

// The tier is the Id of the unit's type, so the sort compares these ids as plain numbers.
int Tier(const ui_views::UnitCardView& card) {
    const player::UserUnit* unit = card.Unit();
    const static_data::UnitType* type = unit != nullptr ? unit->Data().GetUnitType() : nullptr;
    return type != nullptr ? type->Id : 0;
}

int Level(const ui_views::UnitCardView& card) {
    const player::UserUnit* unit = card.Unit();
    return unit != nullptr ? unit->Level().Value() : 0;
}

} // namespace

void UnitsScreen::SetParts(const Parts& parts) {
    m_scroll = engine::Handle<engine::ScrollRect>(parts.scroll);
    m_bookmark_all = engine::Handle<ui::ButtonText>(parts.bookmark_all);
    m_bookmark_mythic = engine::Handle<ui::ButtonText>(parts.bookmark_mythic);
    m_sort_tier = engine::Handle<ui_views::ButtonTextIcon>(parts.sort_tier);
    m_sort_level = engine::Handle<ui_views::ButtonTextIcon>(parts.sort_level);
    m_group_owned = engine::Handle<engine::GameObject>(parts.group_owned);
    m_group_not_owned = engine::Handle<engine::GameObject>(parts.group_not_owned);
    m_divider = engine::Handle<engine::RichText>(parts.divider);
    m_unit_template = parts.unit_template;
    // Only stored here; the buttons show these choices once Init passes them through ApplyBookmark
    // and ApplySort.
    m_bookmark = parts.bookmark;
    m_tier_sort = parts.tier_sort;
    m_level_sort = parts.level_sort;
}

void UnitsScreen::Init() {
    if (ui::ButtonText* button = m_bookmark_all.Get()) {
        button->SetText(foundation::Localize("bookmark_all"));
    }
    if (ui::ButtonText* button = m_bookmark_mythic.Get()) {
        button->SetText(foundation::Localize("bookmark_mythic"));
    }
    if (ui_views::ButtonTextIcon* button = m_sort_tier.Get()) {
        button->SetText(foundation::Localize("sort_tier"));
    }
    if (ui_views::ButtonTextIcon* button = m_sort_level.Get()) {
        button->SetText(foundation::Localize("sort_level"));
    }
    if (engine::RichText* divider = m_divider.Get()) {
        divider->SetText(foundation::Localize("not_owned"));
    }

    const static_data::StaticData* data = LobbyStatic();
    player::UserData* user = LobbyUser();
    player::UserUnits* units = user != nullptr ? user->Units() : nullptr;
    // Without a player the card loop is skipped, but the rest of Init still runs on an empty list,
    // so the buttons work and the page counts as inited.
    if (data == nullptr || units == nullptr) {
        GameLogger::warning(std::string(TAG) + "no player: the page shows no units");
    } else {
        // Subscribing reports the current flag value at once. Without this guard every new card
        // would re-sort the unfinished page, so 50 cards would cost 50 sorts instead of the single
        // one below.
        m_building = true;
        engine::Handle<UnitsScreen> self(this);
        for (const auto& [id, unit] : data->Units().All()) {
            if (!unit.CanSummonByUser()) {
                continue;
            }
            player::UserUnit* record = units->Get(unit);
            if (record == nullptr) {
                continue;
            }
            // The parent is chosen from ownership at creation, so the first Sort normally has no
            // card to move.
            engine::GameObject* group = record->IsOwned().Value() ? m_group_owned.Get() : m_group_not_owned.Get();
            engine::GameObject* made = group != nullptr ? GetEngine().Instantiate(m_unit_template, group) : nullptr;
            auto* card = made != nullptr ? made->GetComponent<ui_views::UnitCardView>() : nullptr;
            // Ends the loop instead of skipping one unit, because all cards share one template and
            // the next would most likely fail too. Cards made so far stay in use.
            if (card == nullptr) {
                GameLogger::error(std::string(TAG) + "no unit card from " + m_unit_template);
                break;
            }
            made->SetActive(true);
            card->Init(record);
            m_all.emplace_back(card);
            // A change of ownership re-sorts the whole page, since the card must also find its
            // place by tier and level among its new neighbours.
            m_subscriptions.Add(record->IsOwned().Subscribe([self](const bool&) {
                UnitsScreen* screen = self.Get();
                if (screen != nullptr && !screen->m_building) {
                    screen->PlaceByOwnership();
                    screen->Sort();
                }
            }));
        }
        m_building = false;
    }
    // All three calls pass false, so the state and the buttons are set first and the page is
    // sorted once instead of three times.
    ApplyBookmark(m_bookmark, false);
    ApplySort(SortType::TIER, m_tier_sort, false);
    ApplySort(SortType::LEVEL, m_level_sort, false);
    Sort();

    engine::Handle<UnitsScreen> self(this);
    if (ui_views::ButtonTextIcon* button = m_sort_tier.Get()) {
        button->SetOnClick([self] {
            if (UnitsScreen* screen = self.Get()) {
                // The direction is read at the moment of the click, so each click flips the
                // current one: DOWN becomes UP, and the next click brings DOWN back. The level
                // button works the same way and leaves the tier direction alone.
                screen->ApplySort(SortType::TIER,
                                  screen->m_tier_sort == SortDirection::DOWN ? SortDirection::UP : SortDirection::DOWN,
                                  true);
            }
        });
    }
    if (ui_views::ButtonTextIcon* button = m_sort_level.Get()) {
        button->SetOnClick([self] {
            if (UnitsScreen* screen = self.Get()) {
                screen->ApplySort(SortType::LEVEL,
                                  screen->m_level_sort == SortDirection::DOWN ? SortDirection::UP : SortDirection::DOWN,
                                  true);
            }
        });
    }
    if (ui::ButtonText* button = m_bookmark_all.Get()) {
        button->SetOnClick([self] {
            if (UnitsScreen* screen = self.Get()) {
                screen->ApplyBookmark(Bookmark::BOOKMARK_ALL, true);
            }
        });
    }
    if (ui::ButtonText* button = m_bookmark_mythic.Get()) {
        button->SetOnClick([self] {
            if (UnitsScreen* screen = self.Get()) {
                screen->ApplyBookmark(Bookmark::BOOKMARK_MYTHIC, true);
            }
        });
    }
    SetInited();
}

void UnitsScreen::Show() {
    // The base shows the page first; the layout is then rebuilt because cards may have been moved
    // or filtered while the page was hidden.
    MainScreenBase::Show();
    RebuildLayout();
}

void UnitsScreen::ApplyBookmark(Bookmark bookmark, bool need_sort) {
    m_bookmark = bookmark;
    if (ui::ButtonText* button = m_bookmark_all.Get()) {
        // The flag is true for the button whose filter is not in force, so after each call exactly
        // one of the two conditions holds.
        button->SetLock(bookmark != Bookmark::BOOKMARK_ALL, true);
    }
    if (ui::ButtonText* button = m_bookmark_mythic.Get()) {
        button->SetLock(bookmark != Bookmark::BOOKMARK_MYTHIC, true);
    }
    if (need_sort) {
        Sort();
    }
}

void UnitsScreen::ApplySort(SortType type, SortDirection direction, bool need_sort) {
    ui_views::ButtonTextIcon* button = type == SortType::TIER ? m_sort_tier.Get() : m_sort_level.Get();
    engine::Image* icon = button != nullptr ? button->Icon() : nullptr;
    if (icon != nullptr) {
        engine::Transform& transform = icon->GetTransform();
        engine::Vector3 scale = transform.LocalScale();
        // Only the sign of y changes, which turns the arrow over: 1 for DOWN, -1 for UP. The scale
        // is read first so that x and z keep their values. A missing button or icon skips this
        // step, yet the direction below is still stored.
        scale.y = direction == SortDirection::DOWN ? 1.0f : -1.0f;
        transform.SetLocalScale(scale);
    }
    (type == SortType::TIER ? m_tier_sort : m_level_sort) = direction;
    if (need_sort) {
        Sort();
    }
}

// Changes parents only and leaves the order to Sort, which has to follow. A card already under the
// right parent is not touched, and one whose target group is missing stays where it is.
void UnitsScreen::PlaceByOwnership() {
    engine::GameObject* owned = m_group_owned.Get();
    engine::GameObject* not_owned = m_group_not_owned.Get();
    for (const auto& handle : m_all) {
        ui_views::UnitCardView* card = handle.Get();
        engine::GameObject* group = card != nullptr ? (Owned(*card) ? owned : not_owned) : nullptr;
        if (group != nullptr && card->GetGameObject().Parent() != group) {
            card->GetGameObject().SetParent(group);
        }
    }
}

void UnitsScreen::Sort() {
    // Must come first: the sibling indexes set below count within one parent, so each card has to
    // be in its own group before it gets a number.
    PlaceByOwnership();
    std::vector<ui_views::UnitCardView*> owned;
    std::vector<ui_views::UnitCardView*> not_owned;
    for (const auto& handle : m_all) {
        ui_views::UnitCardView* card = handle.Get();
        if (card == nullptr) {
            continue;
        }
        // The filter only switches cards on and off. Hidden ones stay in m_all and under their
        // parent, so choosing the other bookmark brings them back without creating anything.
        const bool visible = m_bookmark == Bookmark::BOOKMARK_ALL || Mythic(*card);
        card->GetGameObject().SetActive(visible);
        if (visible) {
            (Owned(*card) ? owned : not_owned).push_back(card);
        }
    }
    const bool tier_down = m_tier_sort == SortDirection::DOWN;
    const bool level_down = m_level_sort == SortDirection::DOWN;
    // Level matters only within one tier. With tier DOWN and level UP, the (tier, level) pairs
    // (3,5), (1,9), (3,2) become (3,2), (3,5), (1,9).
    auto before = [tier_down, level_down](const ui_views::UnitCardView* a, const ui_views::UnitCardView* b) {
        if (Tier(*a) != Tier(*b)) {
            return tier_down ? Tier(*a) > Tier(*b) : Tier(*a) < Tier(*b);
        }
        if (Level(*a) != Level(*b)) {
            return level_down ? Level(*a) > Level(*b) : Level(*a) < Level(*b);
        }
        // Equal cards must compare false both ways, as std::stable_sort requires; they then keep
        // their order from m_all, so repeated sorts do not shuffle them.
        return false;
    };
    for (auto* part : {&owned, &not_owned}) {
        std::stable_sort(part->begin(), part->end(), before);
        // Indexes are given in ascending order, so a later move does not disturb the places
        // already set. If two of four owned cards are visible, they take 0 and 1 and the hidden
        // ones end up behind them.
        for (std::size_t i = 0; i < part->size(); ++i) {
            (*part)[i]->GetGameObject().SetSiblingIndex(static_cast<int>(i));
        }
    }
    // Comes after all moves and switches, so the content is measured once in its final state.
    RebuildLayout();
}

ui_views::UnitCardView* UnitsScreen::GetViewByUnit(const static_data::Unit* unit) const {
    if (unit == nullptr) {
        return nullptr;
    }
    for (const auto& handle : m_all) {
        ui_views::UnitCardView* card = handle.Get();
        // Compares addresses, not ids: the argument must be the very object the unit record refers
        // to, and a copy of it finds no card.
        if (card != nullptr && card->Unit() != nullptr && &card->Unit()->Data() == unit) {
            return card;
        }
    }
    return nullptr;
}

engine::Promise<void> UnitsScreen::ScrollTo(const static_data::Unit* unit) {
    ui_views::UnitCardView* card = GetViewByUnit(unit);
    return ScrollToMiddle(m_scroll.Get(),
                          card != nullptr ? card->GetGameObject().GetComponent<engine::RectTransform>() : nullptr);
}

// Does nothing without a scroll or its content, so Show and Sort may call it freely on a page set
// up without them.
void UnitsScreen::RebuildLayout() {
    engine::ScrollRect* scroll = m_scroll.Get();
    engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    if (content != nullptr) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    }
}

void UnitsScreen::OnDestroy() {
    // The callbacks are already harmless once the handle is empty; disposing also removes them
    // from the unit records, which may outlive the page.
    m_subscriptions.Dispose();
}

} // namespace hud
