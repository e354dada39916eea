#pragma once

#include "engine/disposable.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "hud/lobby/bank_group_abstract_view.h"
#include "hud/lobby/main_screen.h"
#include "player/server_action.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace player {
class UserBankPackItem;
}

namespace hud {

// The template paths of the shop page's four kinds of group; the game's windows register the real views there, the
// lobby a plain titled group where none is registered.
inline constexpr const char* BANK_GROUP_TEMPLATE = "Prefabs/UI/Lobby/Bank/BankGroupView";
inline constexpr const char* BANK_DAILY_RESET_GROUP_TEMPLATE = "Prefabs/UI/Lobby/Bank/BankDailyResetGroup";
inline constexpr const char* BANK_ARTIFACT_GROUP_TEMPLATE = "Prefabs/UI/Lobby/Bank/BankArtifactGroupView";
inline constexpr const char* BANK_PACKS_GROUP_TEMPLATE = "Prefabs/UI/Lobby/Bank/BankPacksGroupView";

// The shop page: the player's listed bank packs as one group view per shop group, in the groups' order, with the
// daily-reset, artifact-mining and starter-pack groups in their own kinds of view; chains of alternative packs take
// one slot. Counts down to the daily refresh and asks the server for it when the count reaches zero, one request at
// a time. Rebuilt on every bank update, also while hidden.
class ShopScreen : public MainScreenBase {
public:
    static constexpr const char* TAG = "[ShopScreen] ";
    static constexpr const char* GROUP_TITLE_KEY = "bank_group_title_{}";

    // The template of each kind of group.
    enum class GroupKind { Ordinary = 0, DailyReset = 1, Mining = 2, StarterPacks = 3 };
    static constexpr int KIND_COUNT = 4;

    struct Parts {
        engine::ScrollRect* scroll = nullptr;
        // The scroll content the groups are made in.
        engine::GameObject* content = nullptr;
        engine::RichText* daily_shop_timer = nullptr;
        // Template paths by GroupKind.
        std::string templates[KIND_COUNT];
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    void Init() override;
    void Redraw();
    void OnTimer();

    // The first group of kind T, or null.
    template <class T> T* FindGroup() const {
        for (const Group& group : m_groups) {
            if (auto* view = dynamic_cast<T*>(group.view.Get())) {
                return view;
            }
        }
        return nullptr;
    }
    // Scrolls the first group of kind T to the middle of the page in 1 s; resolved at once when there is none.
    template <class T> engine::Promise<void> ScrollToGroup() { return ScrollToView(FindGroup<T>()); }
    // The same for the first group made from the kind's template.
    engine::Promise<void> ScrollToKind(GroupKind kind);
    // The first group made from the mining template, or null.
    BankGroupAbstractView* ArtifactGroupView() const;

    // The group views of the last redraw, in layout order.
    std::vector<BankGroupAbstractView*> Groups() const;
    GroupKind KindOf(const BankGroupAbstractView& view) const;
    engine::RichText* DailyShopTimer() const { return m_daily_shop_timer.Get(); }
    // The slot lists of the listed packs, grouped and ordered as the page lays them out, with each group's id.
    struct Layout {
        int32_t key = 0;
        std::vector<const player::UserBankPackItem*> slots;
    };
    static std::vector<Layout> Arrange(const std::vector<const player::UserBankPackItem*>& packs);

protected:
    void OnDestroy() override;

private:
    struct Group {
        engine::Handle<BankGroupAbstractView> view;
        GroupKind kind = GroupKind::Ordinary;
    };

    engine::Promise<void> ScrollToView(BankGroupAbstractView* view);
    GroupKind KindForGroup(int32_t key) const;

    engine::Handle<engine::ScrollRect> m_scroll;
    engine::Handle<engine::GameObject> m_content;
    engine::Handle<engine::RichText> m_daily_shop_timer;
    std::string m_templates[KIND_COUNT];
    std::vector<Group> m_groups;
    std::optional<engine::Promise<player::Answer>> m_refresh_request;
    engine::CompositeDisposable m_subscriptions;
};

} // namespace hud
