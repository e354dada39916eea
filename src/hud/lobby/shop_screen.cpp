/*
 * Turns the player's bank packs into a page of group views and keeps the daily countdown on it.
 * Init draws once, then subscribes to a timer and to bank updates. Redraw throws the old views
 * away, lets Arrange work out groups and slots, and instantiates one view per group from the
 * template of its kind. The lookup and scroll methods read m_groups, the result of the last
 * Redraw. OnTimer writes the time left and, at zero, sends the refresh request, using
 * m_refresh_request to remember that one was sent. SetParts must run before Init, because Redraw
 * needs the content object and the template paths.
 */
#include "hud/lobby/shop_screen.h"

#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "hud/lobby/lobby_hooks.h"
#include "network/operations/bank_refresh_operation.h"
#include "player/player_context.h"
#include "player/user_bank_pack_item.h"
#include "player/user_bank_packs.h"
#include "player/user_data.h"
#include "static_data/static_data.h"
#include "ui_views/views_hooks.h"

#include <algorithm>
#include <fmt/format.h>

using core::GameLogger;

namespace hud {

namespace {

// Null without static data; KindForGroup then answers Ordinary for every key and Redraw leaves the
// timer where it stands.
const core::Settings* ShopSettings() {
    const static_data::StaticData* data = LobbyStatic();
    return data != nullptr ? data->Settings() : nullptr;
}

// Looked up anew on every call instead of being stored, so Redraw and OnTimer each handle a
// missing player themselves.
player::UserBankPacks* Packs() {
    player::UserData* user = LobbyUser();
    return user != nullptr ? user->BankPacks() : nullptr;
}

// Splits items by key in the order the keys first occur, keeping the items' order inside each part.
template <class Key>
std::vector<std::pair<int32_t, std::vector<const player::UserBankPackItem*>>>
SplitByFirstOccurrence(const std::vector<const player::UserBankPackItem*>& items, Key key) {
    // Keys 5, 2, 5, 0 give three parts: 5 with the first and third item, then 2, then 0. A map
    // ordered by key would lose this order. A part is created together with its first item, so no
    // part is ever empty.
    std::vector<std::pair<int32_t, std::vector<const player::UserBankPackItem*>>> parts;
    for (const player::UserBankPackItem* item : items) {
        const int32_t value = key(*item);
        auto it = std::find_if(parts.begin(), parts.end(), [value](const auto& part) { return part.first == value; });
        if (it == parts.end()) {
            parts.push_back({value, {item}});
        } else {
            it->second.push_back(item);
        }
    }
    return parts;
}

} // namespace

void ShopScreen::SetParts(const Parts& parts) {
    m_scroll = engine::Handle<engine::ScrollRect>(parts.scroll);
    m_content = engine::Handle<engine::GameObject>(parts.content);
    m_daily_shop_timer = engine::Handle<engine::RichText>(parts.daily_shop_timer);
    // The index is the numeric value of GroupKind, so a new kind also needs KIND_COUNT raised and
    // a path in Parts.
    for (int i = 0; i < KIND_COUNT; ++i) {
        m_templates[i] = parts.templates[i];
    }
}

void ShopScreen::Init() {
    SetInited();
    Redraw();
    // The callbacks hold a handle rather than this, so a call that comes after the screen is gone
    // finds null and does nothing.
    engine::Handle<ShopScreen> self(this);
    if (player::PlayerContext* context = ui_views::Hooks().player) {
        m_subscriptions.Add(context->SubscribeTimer(
            [self] {
                if (ShopScreen* screen = self.Get()) {
                    screen->OnTimer();
                }
            },
            1000));
    }
    if (player::UserBankPacks* packs = Packs()) {
        m_subscriptions.Add(packs->OnUpdate().Subscribe([self](const engine::Unit&) {
            if (ShopScreen* screen = self.Get()) {
                screen->Redraw();
            }
        }));
    }
}

void ShopScreen::OnDestroy() {
    m_subscriptions.Dispose();
}

std::vector<ShopScreen::Layout> ShopScreen::Arrange(const std::vector<const player::UserBankPackItem*>& packs) {
    std::vector<const player::UserBankPackItem*> listed;
    for (const player::UserBankPackItem* pack : packs) {
        // Packs with a Bookmark of zero or less never reach the page; a group made up only of such
        // packs gets no view.
        if (pack->Bookmark > 0) {
            listed.push_back(pack);
        }
    }
    auto groups = SplitByFirstOccurrence(listed, [](const player::UserBankPackItem& pack) { return pack.Group; });
    // A group's rank is the GroupSort of its first pack in input order, since the members are not
    // sorted until later. Groups of equal rank stay in the order in which they first occurred.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return a.second.front()->GroupSort < b.second.front()->GroupSort;
    });
    std::vector<Layout> layout;
    layout.reserve(groups.size());
    for (auto& [key, members] : groups) {
        // Sorting comes before the split by Unite, so each chain is already in Sort order and
        // takes its place from its lowest member.
        std::stable_sort(members.begin(), members.end(),
                         [](const player::UserBankPackItem* a, const player::UserBankPackItem* b) {
                             return a->Sort < b->Sort;
                         });
        Layout group{key, {}};
        for (const auto& [unite, chain] :
             SplitByFirstOccurrence(members, [](const player::UserBankPackItem& pack) { return pack.Unite; })) {
            // Zero means the pack belongs to no chain and keeps a slot of its own. All such packs
            // form one part: A(0), B(7), C(0), D(7) give the slots A, C and then a single one for
            // B and D.
            if (unite == 0) {
                group.slots.insert(group.slots.end(), chain.begin(), chain.end());
                continue;
            }
            // The first available pack in Sort order stands for the chain. With the first of three
            // unavailable the second is shown; with none available the last one fills the slot, so
            // a chain never vanishes.
            auto available = std::find_if(chain.begin(), chain.end(),
                                          [](const player::UserBankPackItem* pack) { return pack->IsAvailable(); });
            group.slots.push_back(available != chain.end() ? *available : chain.back());
        }
        layout.push_back(std::move(group));
    }
    return layout;
}

// The checks run in order, so if two settings held the same id, the earlier one would decide the
// kind.
ShopScreen::GroupKind ShopScreen::KindForGroup(int32_t key) const {
    const core::Settings* settings = ShopSettings();
    if (settings == nullptr) {
        return GroupKind::Ordinary;
    }
    if (key == settings->DailyShopResetGroupId) {
        return GroupKind::DailyReset;
    }
    if (key == settings->ArtifactMiningGroupId) {
        return GroupKind::Mining;
    }
    if (key == settings->StarterPackGroupId) {
        return GroupKind::StarterPacks;
    }
    return GroupKind::Ordinary;
}

void ShopScreen::Redraw() {
    for (Group& group : m_groups) {
        if (BankGroupAbstractView* view = group.view.Get()) {
            GetEngine().Destroy(view->GetGameObject());
        }
    }
    // Cleared before the early return below, so the lookups find no views from the previous draw
    // even when nothing new is made.
    m_groups.clear();
    engine::GameObject* content = m_content.Get();
    player::UserBankPacks* packs = Packs();
    if (content == nullptr || packs == nullptr) {
        GameLogger::warning(std::string(TAG) + "no player or no page content: the shop shows no packs");
        OnTimer();
        return;
    }
    std::vector<const player::UserBankPackItem*> all;
    all.reserve(packs->All().size());
    // The list holds the addresses of the bank's entries, so Arrange sorts and splits pointers
    // without copying packs.
    for (const auto& entry : packs->All()) {
        all.push_back(&entry.second);
    }
    const core::Settings* settings = ShopSettings();
    for (const Layout& group : Arrange(all)) {
        const GroupKind kind = KindForGroup(group.key);
        const std::string& path = m_templates[static_cast<int>(kind)];
        engine::GameObject* made = GetEngine().Instantiate(path, content);
        auto* view = made != nullptr ? made->GetComponent<BankGroupAbstractView>() : nullptr;
        // A failed group is skipped and the rest are still drawn; an object that lacks the view
        // component is destroyed so that it does not stay in the content.
        if (view == nullptr) {
            GameLogger::error(std::string(TAG) + "no bank group view from " + path);
            if (made != nullptr) {
                GetEngine().Destroy(*made);
            }
            continue;
        }
        made->SetActive(true);
        // Done inside the loop on purpose: the timer becomes last among the siblings that exist
        // now, just after the daily group was made, and not last on the finished page.
        if (settings != nullptr && group.key == settings->DailyShopGroupId) {
            if (engine::RichText* timer = m_daily_shop_timer.Get()) {
                timer->GetGameObject().SetAsLastSibling();
            }
        }
        // Entered in the list before its Init, so KindOf already knows the view while Init runs.
        // The title key carries the group id: 3 gives "bank_group_title_3".
        m_groups.push_back({engine::Handle<BankGroupAbstractView>(view), kind});
        view->Init(group.slots, foundation::Localize(fmt::format(GROUP_TITLE_KEY, group.key)));
    }
    // Forced once, after all groups are made and filled, so that a scroll started right after the
    // redraw measures the new positions.
    if (auto* rect = content->GetComponent<engine::RectTransform>()) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    // Run at once instead of at the next tick, so a bank update that brings a new countdown shows
    // it and clears the old request immediately.
    OnTimer();
}

void ShopScreen::OnTimer() {
    player::UserBankPacks* packs = Packs();
    // A missing bank counts as zero time left: the text is still written, but the return below
    // keeps a request from being sent.
    const int64_t left = packs != nullptr ? packs->DailyTimeLeft() : 0;
    if (engine::RichText* timer = m_daily_shop_timer.Get()) {
        timer->SetText(foundation::TextFormatting::GetNumericTime(left, true, true));
    }
    if (packs == nullptr) {
        return;
    }
    if (left > 0) {
        // A new countdown runs: its end may ask again.
        m_refresh_request.reset();
        return;
    }
    // One request at a time; after a failure the next tick asks again; after an answer that left the time at zero
    // nothing more is asked until a new countdown has started.
    if (m_refresh_request && !m_refresh_request->IsRejected()) {
        return;
    }
    player::PlayerContext* context = ui_views::Hooks().player;
    if (context == nullptr) {
        return;
    }
    m_refresh_request = player::RequestAndApply(*context, std::make_shared<network::BankRefreshOperation>());
    // Success needs no work here, because the page redraws through the OnUpdate subscription.
    // Neither handler captures the screen, so an answer may arrive after it is destroyed.
    m_refresh_request->Done([](const player::Answer&) {},
                            [](const engine::Error& error) {
                                GameLogger::warning(std::string(TAG) + "the daily refresh failed: " +
                                                    error.ToString());
                            });
}

BankGroupAbstractView* ShopScreen::ArtifactGroupView() const {
    for (const Group& group : m_groups) {
        if (group.kind == GroupKind::Mining && group.view) {
            return group.view.Get();
        }
    }
    return nullptr;
}

std::vector<BankGroupAbstractView*> ShopScreen::Groups() const {
    std::vector<BankGroupAbstractView*> views;
    for (const Group& group : m_groups) {
        // Views destroyed since the last redraw are left out, so the result can be shorter than
        // m_groups.
        if (BankGroupAbstractView* view = group.view.Get()) {
            views.push_back(view);
        }
    }
    return views;
}

// Compares addresses. A view that is not on the page also yields Ordinary, so the result does not
// prove that the view belongs here.
ShopScreen::GroupKind ShopScreen::KindOf(const BankGroupAbstractView& view) const {
    for (const Group& group : m_groups) {
        if (group.view.Get() == &view) {
            return group.kind;
        }
    }
    return GroupKind::Ordinary;
}

engine::Promise<void> ShopScreen::ScrollToKind(GroupKind kind) {
    for (const Group& group : m_groups) {
        // Matches the kind recorded when the template was chosen, not the class of the view,
        // unlike ScrollToGroup.
        if (group.kind == kind && group.view) {
            return ScrollToView(group.view.Get());
        }
    }
    return engine::Promise<void>::Resolved();
}

engine::Promise<void> ShopScreen::ScrollToView(BankGroupAbstractView* view) {
    return ScrollToMiddle(m_scroll.Get(),
                          view != nullptr ? view->GetGameObject().GetComponent<engine::RectTransform>() : nullptr);
}

} // namespace hud
