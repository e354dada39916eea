#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/observable.h"
#include "engine/subject.h"
#include "engine/tween.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/scroll_rect.h"
#include "ui/basic_button.h"
#include "ui/button_text.h"
#include "ui/text_hint.h"
#include "ui_views/item_count_view.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace player {
class UserRoadReward;
}

namespace hud {

// The template paths of a station of the wave road and of one backdrop tile of the road.
inline constexpr const char* MAP_HUD_ITEM_TEMPLATE = "Prefabs/UI/Lobby/MapHudItem";
inline constexpr const char* MAP_BACK_ITEM_TEMPLATE = "Prefabs/UI/Lobby/MapBackItem";

// One station of the wave road: the wave's monster, its road reward and number, and a lock, a claim button or
// nothing as the reward is locked, claimable or claimed. It follows the player's furthest wave and collected road
// level for its life.
class MapHudItemView : public engine::Component {
public:
    static constexpr const char* TAG = "[MapHudItemView] ";
    static constexpr float MONSTER_SCALE = 150.0f;

    struct Parts {
        engine::GameObject* monster_container = nullptr;
        engine::RichText* title = nullptr;
        ui_views::ItemCountView* reward = nullptr;
        engine::GameObject* lock = nullptr;
        engine::RichText* wave_number = nullptr;
        ui::TextHint* hint = nullptr; // optional
        ui::BasicButton* button = nullptr;
        ui::ButtonText* claim_button = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // Shows the reward; a claim calls on_get_reward as the received items start to drop, or on_failed when the
    // server refused it (the claim button then stays hidden until the next change of the road).
    void Init(const player::UserRoadReward& road_reward, std::function<void()> on_get_reward,
              std::function<void()> on_failed = {});
    // Monster (only on a full update) and reward while not collected, the lock while neither collected nor
    // claimable, the claim button while claimable.
    void UpdateState(bool update_monster);

    const player::UserRoadReward* RoadReward() const { return m_road_reward; }
    ui::ButtonText* ClaimButton() const { return m_claim_button.Get(); }
    ui_views::ItemCountView* RewardHint() const { return m_reward.Get(); }
    ui::BasicButton* Button() const { return m_button.Get(); }
    engine::GameObject* MonsterContainer() const { return m_monster_container.Get(); }
    engine::GameObject* Lock() const { return m_lock.Get(); }
    engine::RichText* WaveNumber() const { return m_wave_number.Get(); }
    ui::TextHint* Hint() const { return m_hint.Get(); }

protected:
    void OnDestroy() override;

private:
    void ShowMonster();
    void OnStationClick();
    void OnClaim();

    engine::Handle<engine::GameObject> m_monster_container;
    engine::Handle<engine::RichText> m_title;
    engine::Handle<ui_views::ItemCountView> m_reward;
    engine::Handle<engine::GameObject> m_lock;
    engine::Handle<engine::RichText> m_wave_number;
    engine::Handle<ui::TextHint> m_hint;
    engine::Handle<ui::BasicButton> m_button;
    engine::Handle<ui::ButtonText> m_claim_button;
    engine::Handle<engine::GameObject> m_monster;
    const player::UserRoadReward* m_road_reward = nullptr;
    std::function<void()> m_on_get_reward;
    std::function<void()> m_on_failed;
    engine::CompositeDisposable m_subscriptions;
};

// The home page's wave road: one station per road reward of the player, the highest wave on top, over a backdrop
// of tiles as long as the road, with the player's marker at the first uncollected station. After a claim the marker
// and the view move one station on in a second, then OnReward is raised.
class MapHudView : public engine::Component {
public:
    static constexpr const char* TAG = "[MapHudView] ";
    static constexpr float REWARD_MOVE_TIME = 1.0f;
    // Where in the viewport the player's station comes to stand, from its middle, in viewport heights.
    static constexpr float VIEWPORT_OFFSET = 0.25f;

    struct Parts {
        engine::ScrollRect* scroll = nullptr;
        // Children of the scroll content: the stations' and the backdrop's holders, and the marker.
        engine::GameObject* items_parent = nullptr;
        engine::GameObject* back_parent = nullptr;
        engine::GameObject* player = nullptr;
        std::string item_template = MAP_HUD_ITEM_TEMPLATE;
        std::string back_item_template = MAP_BACK_ITEM_TEMPLATE;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // Scrolls to the player's station and moves the marker onto it over `time` seconds; resolves when the move has
    // ended, at once when every reward is collected.
    engine::Promise<void> UpdatePlayerPosition(float time);
    // Brings the station to a quarter of the viewport above its middle; resolved at once for no station or one that
    // is not on this road.
    engine::Promise<void> ScrollTo(MapHudItemView* view, float time);
    // The claimable station with the highest wave, or null.
    MapHudItemView* GetAvailableRewardItem() const;

    // Raised once the marker has moved after a claim.
    engine::Observable<engine::Unit> OnReward() const { return m_on_reward.AsObservable(); }
    // Raised when the server refused a claim.
    engine::Observable<engine::Unit> OnRewardFailed() const { return m_on_reward_failed.AsObservable(); }

    // The stations, highest wave first.
    std::vector<MapHudItemView*> Items() const;
    std::size_t BackItemCount() const { return m_back_items.size(); }
    engine::GameObject* Player() const { return m_player.Get(); }
    engine::ScrollRect* Scroll() const { return m_scroll.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Build();
    void BuildBackdrop(float total);
    void OnGetReward();

    engine::Handle<engine::ScrollRect> m_scroll;
    engine::Handle<engine::GameObject> m_items_parent;
    engine::Handle<engine::GameObject> m_back_parent;
    engine::Handle<engine::GameObject> m_player;
    std::string m_item_template = MAP_HUD_ITEM_TEMPLATE;
    std::string m_back_item_template = MAP_BACK_ITEM_TEMPLATE;
    std::vector<engine::Handle<MapHudItemView>> m_items;
    std::vector<engine::Handle<engine::GameObject>> m_back_items;
    engine::Tween m_scroll_tween;
    engine::Tween m_move_tween;
    engine::Subject<engine::Unit> m_on_reward;
    engine::Subject<engine::Unit> m_on_reward_failed;
};

} // namespace hud
