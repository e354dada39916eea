/*
 * Builds the lobby's vertical road of wave rewards: a stack of stations, a tiled backdrop behind
 * it and a marker at the player's station. Waking creates the stations from the user's road
 * rewards, fits the scroll content to them and, a frame later, places the marker and the scroll. A
 * station draws itself from its reward record and redraws when the user's highest wave or rewarded
 * level changes. A claim goes from the station's button to the record; success starts the drops
 * and the monster's death and calls back into the road, which moves the marker and then notifies
 * its listeners, while failure only notifies them. Callbacks that can run late hold handles and
 * check them, since the view may be destroyed in the meantime.
 */
#include "hud/lobby/map_hud_view.h"

#include "battle/monster_view.h"
#include "core/abstract_animation_controller.h"
#include "core/animation_data.h"
#include "core/game_logger.h"
#include "engine/ease.h"
#include "engine/engine.h"
#include "engine/tween_shortcuts.h"
#include "engine/widgets/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_tweens.h"
#include "foundation/game_hooks.h"
#include "foundation/utils_timing.h"
#include "hud/hud_controller.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/lobby_windows.h"
#include "player/user_artifacts.h"
#include "player/user_data.h"
#include "player/user_road_rewards.h"
#include "player/user_units.h"
#include "static_data/item.h"
#include "static_data/static_data.h"
#include "static_data/wave.h"
#include "ui_views/drop_controller.h"
#include "ui_views/views_hooks.h"

#include <algorithm>
#include <cmath>

using core::GameLogger;

namespace hud {

namespace {

// Gives 0 for a null object or one without a RectTransform, so callers can add up or compare
// heights without checking first.
float HeightOf(const engine::GameObject* object) {
    const auto* rect = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect != nullptr ? rect->Height() : 0.0f;
}

} // namespace

// --- MapHudItemView ---

void MapHudItemView::SetParts(const Parts& parts) {
    m_monster_container = engine::Handle<engine::GameObject>(parts.monster_container);
    m_title = engine::Handle<engine::RichText>(parts.title);
    m_reward = engine::Handle<ui_views::ItemCountView>(parts.reward);
    m_lock = engine::Handle<engine::GameObject>(parts.lock);
    m_wave_number = engine::Handle<engine::RichText>(parts.wave_number);
    m_hint = engine::Handle<ui::TextHint>(parts.hint);
    m_button = engine::Handle<ui::BasicButton>(parts.button);
    m_claim_button = engine::Handle<ui::ButtonText>(parts.claim_button);
}

// Keeps the address of the record, not a copy, so the record must outlive this view and stay where
// it is in memory. The callbacks are stored before anything can be clicked.
void MapHudItemView::Init(const player::UserRoadReward& road_reward, std::function<void()> on_get_reward,
                          std::function<void()> on_failed) {
    m_road_reward = &road_reward;
    m_on_get_reward = std::move(on_get_reward);
    m_on_failed = std::move(on_failed);
    const static_data::Wave& wave = road_reward.Wave();
    ShowMonster();
    if (ui_views::ItemCountView* reward = m_reward.Get()) {
        // A wave without a road reward passes null. Both handlers are empty: nothing here waits
        // for the icon or reacts to its failure.
        reward->SetItemCount(wave.RoadReward ? &*wave.RoadReward : nullptr)
            .Done([](const ui_views::ItemCountView::SpritePtr&) {}, [](const engine::Error&) {});
    }
    if (engine::RichText* title = m_title.Get()) {
        title->SetText(foundation::Localize("wave_reward"));
    }
    if (engine::RichText* number = m_wave_number.Get()) {
        // The number shown is one below the wave's id: the station of wave 5 reads "4".
        number->SetText(std::to_string(wave.Id - 1));
    }
    engine::Handle<MapHudItemView> self(this);
    if (ui::ButtonText* claim = m_claim_button.Get()) {
        claim->SetText(foundation::Localize("claim_btn"));
        claim->SetOnClick([self] {
            if (MapHudItemView* item = self.Get()) {
                item->OnClaim();
            }
        });
    }
    if (ui::BasicButton* button = m_button.Get()) {
        button->SetOnClick([self] {
            if (MapHudItemView* item = self.Get()) {
                item->OnStationClick();
            }
        });
    }
    // The first draw includes the monster container; the subscriptions below pass false and leave
    // it alone.
    UpdateState(true);
    if (player::UserData* current = LobbyUser()) {
        auto update = [self](const int32_t&) {
            if (MapHudItemView* item = self.Get()) {
                // A claim can change the rewarded level while the monster still has to play its
                // death, so this redraw must not hide the monster. OnClaim does that once the
                // animation has ended.
                item->UpdateState(false);
            }
        };
        // Both properties deliver their value at subscription; the state was drawn just above.
        m_subscriptions.Add(current->MaxWaveId().AsObservable().Skip(1).Subscribe(update));
        m_subscriptions.Add(current->WaveRoadRewardedLevel().AsObservable().Skip(1).Subscribe(update));
    }
}

// Puts the wave's monster into the container. A missing path or template costs only a warning: the
// station works without a monster, and OnClaim then skips the death animation.
void MapHudItemView::ShowMonster() {
    engine::GameObject* container = m_monster_container.Get();
    if (container == nullptr || m_road_reward == nullptr) {
        return;
    }
    const std::string path = m_road_reward->Wave().MonsterTemplatePath();
    if (path.empty() || !GetEngine().HasTemplate(path)) {
        GameLogger::warning(std::string(TAG) + "no monster view for the wave " +
                            std::to_string(m_road_reward->Wave().Id) + (path.empty() ? "" : " at " + path));
        return;
    }
    engine::GameObject* monster = GetEngine().Instantiate(path, container);
    if (monster == nullptr) {
        return;
    }
    monster->GetTransform().SetLocalScale({MONSTER_SCALE, MONSTER_SCALE, MONSTER_SCALE});
    // Kept so that OnClaim can find the animation controller under this object.
    m_monster = engine::Handle<engine::GameObject>(monster);
}

// Derives the whole look from two answers of the record. Claimed: no monster, lock or reward icon.
// Claimable: claim button and reward icon, no lock. Neither: lock and reward icon, no claim
// button. With update_monster false the monster container keeps its current visibility.
void MapHudItemView::UpdateState(bool update_monster) {
    if (m_road_reward == nullptr) {
        return;
    }
    const bool rewarded = m_road_reward->Rewarded();
    const bool can_get = m_road_reward->CanGetReward();
    if (engine::GameObject* container = m_monster_container.Get(); container != nullptr && update_monster) {
        container->SetActive(!rewarded);
    }
    if (engine::GameObject* lock = m_lock.Get()) {
        lock->SetActive(!rewarded && !can_get);
    }
    if (ui::ButtonText* claim = m_claim_button.Get()) {
        claim->GetGameObject().SetActive(can_get);
    }
    if (ui_views::ItemCountView* reward = m_reward.Get()) {
        reward->GetGameObject().SetActive(!rewarded);
    }
}

// Picks what a click opens by the kind of reward: a unit card its unit window, an artifact card
// its artifact window, anything else a text hint. A card branch returns even when its window fails
// to open, so an error is logged and no hint appears. Without a user or static data, cards fall
// through to the hint too.
void MapHudItemView::OnStationClick() {
    const static_data::Wave& wave = m_road_reward->Wave();
    const static_data::Item* item = wave.RoadReward ? wave.RoadReward->GetItem() : nullptr;
    if (item == nullptr) {
        return;
    }
    player::UserData* user = LobbyUser();
    const static_data::StaticData* data = LobbyStatic();
    if (item->IsUnitCard() && user != nullptr && user->Units() != nullptr && data != nullptr) {
        const static_data::Unit* unit = data->Units().Get(item->UnitId);
        player::UserUnit* record = unit != nullptr ? user->Units()->Get(*unit) : nullptr;
        ILobbyWindows* windows = Lobby().windows;
        // The last operand is the call that opens the window; the null checks before it must come
        // first, as it dereferences both.
        if (record == nullptr || windows == nullptr || windows->UnitInfoWindow(*record) == nullptr) {
            GameLogger::error(std::string(TAG) + "Failed to open UnitInfoWindow for the unit " +
                              std::to_string(item->UnitId));
        }
        return;
    }
    // An artifact id unknown to the static data skips this branch and gets the hint, whereas an
    // unknown unit above is logged as an error.
    if (item->IsArtifactCard() && user != nullptr && user->Artifacts() != nullptr && data != nullptr &&
        data->Artifacts().Get(item->ArtifactId) != nullptr) {
        player::UserArtifact* record = user->Artifacts()->Get(item->ArtifactId);
        ui_views::IArtifactInfoOpener* opener = ui_views::Hooks().artifact_info;
        if (record == nullptr || opener == nullptr || opener->Of(*record, false) == nullptr) {
            GameLogger::error(std::string(TAG) + "Failed to open ArtifactInfoWindow for the artifact " +
                              std::to_string(item->ArtifactId));
        }
        return;
    }
    ui::TextHint* hint = m_hint.Get();
    ui::BasicButton* button = m_button.Get();
    if (hint != nullptr && button != nullptr) {
        hint->Show(button->GetGameObject().GetTransform(), item->Name(), item->GetDescription());
    }
}

// Hides the claim button before asking for the reward, so a second click cannot send another
// request while the first is pending.
void MapHudItemView::OnClaim() {
    if (ui::ButtonText* claim = m_claim_button.Get()) {
        claim->GetGameObject().SetActive(false);
    }
    engine::Handle<MapHudItemView> self(this);
    // Copied out so the failure message can name the wave even if the view is gone by then.
    const int32_t wave_id = m_road_reward->Wave().Id;
    m_road_reward->GetReward().Done(
        [self](const std::vector<static_data::ItemCount>& items) {
            MapHudItemView* item = self.Get();
            if (item == nullptr) {
                return;
            }
            auto* hud = item->GetComponentInParent<HUDController>(true);
            if (ui_views::DropController* drops = hud != nullptr ? hud->DropController() : nullptr) {
                // The answer's counts may come unbound; the drops need their items.
                std::vector<static_data::ItemCount> bound = items;
                if (const static_data::StaticData* data = LobbyStatic()) {
                    for (static_data::ItemCount& entry : bound) {
                        if (entry.Static() == nullptr) {
                            entry.Bind(*data);
                        }
                    }
                }
                drops->DropItems(bound, engine::Vector3(0.0f, 0.0f, 0.0f), true, false);
            } else {
                GameLogger::warning(std::string(TAG) + "no reward drops: the road reward is not shown flying");
            }
            engine::GameObject* monster = item->m_monster.Get();
            auto* animation = monster != nullptr ? monster->GetComponentInChildren<core::AbstractAnimationController>()
                                                 : nullptr;
            // Without a monster or a controller the promise is already resolved, so the redraw
            // below does not wait for an animation.
            engine::Promise<void> death = animation != nullptr
                                              ? animation->Play(core::AnimationData(battle::MonsterView::DEATH), false)
                                              : engine::Promise<void>::Resolved();
            // The full redraw, which hides the monster container, waits until the death has
            // played.
            death.Done([self] {
                if (MapHudItemView* alive = self.Get()) {
                    alive->UpdateState(true);
                }
            });
            // Called without waiting for the death, so the road can start moving the marker while
            // the monster is still dying.
            if (item->m_on_get_reward) {
                item->m_on_get_reward();
            }
        },
        [self, wave_id](const engine::Error& error) {
            GameLogger::warning(std::string(TAG) + "the road reward of the wave " + std::to_string(wave_id) +
                                " was not paid: " + error.ToString());
            MapHudItemView* item = self.Get();
            if (item != nullptr && item->m_on_failed) {
                item->m_on_failed();
            }
        });
}

void MapHudItemView::OnDestroy() {
    m_subscriptions.Dispose();
}

// --- MapHudView ---

void MapHudView::SetParts(const Parts& parts) {
    m_scroll = engine::Handle<engine::ScrollRect>(parts.scroll);
    m_items_parent = engine::Handle<engine::GameObject>(parts.items_parent);
    m_back_parent = engine::Handle<engine::GameObject>(parts.back_parent);
    m_player = engine::Handle<engine::GameObject>(parts.player);
    m_item_template = parts.item_template;
    m_back_item_template = parts.back_item_template;
}

void MapHudView::Awake() {
    Build();
}

// Runs in a fixed order: stations, sorting, backdrop, content size, then the marker. The backdrop
// needs the stations' number and height, the content needs both stacks filled, and the marker
// needs final positions. Without a user or a parent no stations are made, but the remaining steps
// still run.
void MapHudView::Build() {
    player::UserData* user = LobbyUser();
    player::UserRoadRewards* road = user != nullptr ? user->RoadRewards() : nullptr;
    engine::GameObject* parent = m_items_parent.Get();
    engine::Handle<MapHudView> self(this);
    float item_height = 0.0f;
    if (road != nullptr && parent != nullptr) {
        const auto& all = road->All();
        // Walks the list backwards, so the last reward's station is instantiated first. The sort
        // below reorders only m_items, not the objects under the parent.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            engine::GameObject* made = GetEngine().Instantiate(m_item_template, parent);
            auto* view = made != nullptr ? made->GetComponent<MapHudItemView>() : nullptr;
            // Every station comes from the same template, so a failure ends the loop. The unusable
            // object is destroyed, and stations made earlier stay.
            if (view == nullptr) {
                GameLogger::error(std::string(TAG) + "no station view from " + m_item_template);
                if (made != nullptr) {
                    GetEngine().Destroy(*made);
                }
                break;
            }
            // Overwritten on each pass, so the last station's height stands for all of them when
            // the road's length is computed.
            item_height = HeightOf(made);
            view->Init(
                *it,
                [self] {
                    if (MapHudView* map = self.Get()) {
                        map->OnGetReward();
                    }
                },
                [self] {
                    if (MapHudView* map = self.Get()) {
                        map->m_on_reward_failed.OnNext();
                    }
                });
            m_items.emplace_back(view);
        }
    }
    // Puts the highest wave first, an order that the searches through m_items and Items() rely on.
    // Entries are dereferenced unchecked because each was stored just after its view was created
    // and initialised.
    std::stable_sort(m_items.begin(), m_items.end(), [](const auto& a, const auto& b) {
        return a->RoadReward()->Wave().Id > b->RoadReward()->Wave().Id;
    });
    BuildBackdrop(item_height * static_cast<float>(m_items.size()));

    if (engine::ScrollRect* scroll = m_scroll.Get()) {
        if (engine::RectTransform* content = scroll->Content()) {
            // The stacks' heights are read right after this, so the layout has to be computed now
            // rather than at its usual time.
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
            // The content is as long as the longer of its stacks, so the scroll can reach every station.
            float length = 0.0f;
            for (const engine::GameObject* stack : {m_items_parent.Get(), m_back_parent.Get()}) {
                length = std::max(length, HeightOf(stack));
            }
            engine::Vector2 size = content->SizeDelta();
            size.y = length;
            content->SetSizeDelta(size);
        }
    }
    engine::Canvas::ForceUpdateCanvases(GetEngine());
    // Marker and scroll goals come from the stations' positions, so placing them waits a frame for
    // the layout to settle. A time of 0 puts them there without a visible move.
    foundation::Utils::NextFrame().Done([self] {
        if (MapHudView* map = self.Get()) {
            map->UpdatePlayerPosition(0.0f).Done();
        }
    });
}

// Covers a road of the given length with tiles. The first tile is made before the count is known,
// because its height is what the count is computed from; an empty road therefore still shows one
// tile.
void MapHudView::BuildBackdrop(float total) {
    engine::GameObject* parent = m_back_parent.Get();
    if (parent == nullptr) {
        return;
    }
    engine::GameObject* first = GetEngine().Instantiate(m_back_item_template, parent);
    if (first == nullptr) {
        GameLogger::error(std::string(TAG) + "no backdrop tile from " + m_back_item_template);
        return;
    }
    m_back_items.emplace_back(first);
    const float tile = HeightOf(first);
    // Guards the division below against a zero height.
    if (tile <= 0.0f) {
        GameLogger::error(std::string(TAG) + "the backdrop tile " + m_back_item_template +
                          " has no height: one tile is shown");
        return;
    }
    // One tile more than the road needs, so the backdrop runs past its end.
    const auto count = static_cast<std::size_t>(std::ceil(total / tile)) + 1;
    // For a road of 1000 and tiles of 300, 1000 / 300 rounds up to 4 and the spare makes 5, so
    // four tiles are added to the first.
    while (m_back_items.size() < count) {
        engine::GameObject* made = GetEngine().Instantiate(m_back_item_template, parent);
        // The vector would not grow after a failed instantiation, so without this exit the loop
        // would never end.
        if (made == nullptr) {
            break;
        }
        m_back_items.emplace_back(made);
    }
}

// Returns the stations still alive, highest wave first. The pointers are plain ones, so callers
// should not keep them beyond the stations' life.
std::vector<MapHudItemView*> MapHudView::Items() const {
    std::vector<MapHudItemView*> items;
    items.reserve(m_items.size());
    for (const auto& item : m_items) {
        if (MapHudItemView* view = item.Get()) {
            items.push_back(view);
        }
    }
    return items;
}

// Returns the first match in m_items, so with several claimable rewards it is the one of the
// highest wave; null when there is none.
MapHudItemView* MapHudView::GetAvailableRewardItem() const {
    for (const auto& item : m_items) {
        MapHudItemView* view = item.Get();
        if (view != nullptr && view->RoadReward() != nullptr && view->RoadReward()->CanGetReward()) {
            return view;
        }
    }
    return nullptr;
}

// Listeners hear of the reward only after the marker's move is over, or at once if there is no
// marker or no player station to move to.
void MapHudView::OnGetReward() {
    engine::Handle<MapHudView> self(this);
    UpdatePlayerPosition(REWARD_MOVE_TIME).Done([self] {
        if (MapHudView* map = self.Get()) {
            map->m_on_reward.OnNext();
        }
    });
}

// Moves the marker to the player's station and scrolls there over the same time. The returned
// promise follows the marker alone, not the scroll. With no player station, neither moves.
engine::Promise<void> MapHudView::UpdatePlayerPosition(float time) {
    MapHudItemView* player_item = nullptr;
    for (const auto& item : m_items) {
        MapHudItemView* view = item.Get();
        if (view != nullptr && view->RoadReward() != nullptr && view->RoadReward()->IsPlayerPosition()) {
            player_item = view;
            break;
        }
    }
    if (player_item == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    // Started before the marker is checked, so the road scrolls to the station even when there is
    // no marker.
    ScrollTo(player_item, time).Done();
    engine::GameObject* marker = m_player.Get();
    engine::GameObject* marker_parent = marker != nullptr ? marker->Parent() : nullptr;
    if (marker == nullptr || marker_parent == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    // The marker's end in its parent's space, so a scroll running at the same time does not move its goal.
    const engine::Vector3 end =
        marker_parent->GetTransform().InverseTransformPoint(player_item->GetGameObject().GetTransform().Position());
    // Ends a move still under way, so two tweens do not drive the marker at once.
    m_move_tween.Kill(false);
    engine::Promise<void> moved;
    m_move_tween =
        engine::DoLocalMove(marker->GetTransform(), end, time).SetLink(GetGameObject()).OnComplete([moved] {
            moved.Resolve();
        });
    return moved;
}

// Scrolls so that the given station lands at a fixed fraction of the viewport's height. A null
// view, one that is not in m_items, or a scroll without content resolves at once and moves
// nothing.
engine::Promise<void> MapHudView::ScrollTo(MapHudItemView* view, float time) {
    engine::ScrollRect* scroll = m_scroll.Get();
    engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    const bool ours = view != nullptr && std::any_of(m_items.begin(), m_items.end(),
                                                     [view](const auto& item) { return item.Get() == view; });
    if (!ours || content == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    const engine::Transform& space = scroll->GetGameObject().GetTransform();
    // Both heights are measured in the scroll's own space, so they can be combined directly.
    const float a = space.InverseTransformPoint(content->GetGameObject().GetTransform().Position()).y;
    const float b = space.InverseTransformPoint(view->GetGameObject().GetTransform().Position()).y;
    engine::RectTransform* viewport = scroll->Viewport();
    // Without a viewport the offset term becomes 0 and the goal is the origin of the scroll's
    // space.
    const float h = viewport != nullptr ? viewport->Height() : 0.0f;
    m_scroll_tween.Kill(false);
    engine::Promise<void> scrolled;
    // The content moves one for one with its anchored position: its shift brings the station to the goal.
    const float y = content->AnchoredPosition().y - a;
    // The content ends up shifted by VIEWPORT_OFFSET * h - b. With an anchored y of -100, a = 50
    // and b = 400, y is -150 and the goal is -500 plus the offset term: the content drops by 400,
    // bringing the station to the origin, and the offset then moves it to its place. The x goal is
    // 0, so a sideways displacement is removed as well.
    m_scroll_tween = engine::DoAnchorPos(*content, {0.0f, y + a - b + VIEWPORT_OFFSET * h}, time)
                         .SetEase(engine::Ease::InOutQuart)
                         .SetLink(GetGameObject())
                         .OnComplete([scrolled] { scrolled.Resolve(); });
    return scrolled;
}

// Closes both event streams. The station callbacks and the delayed marker placement check their
// handle to this view before using it.
void MapHudView::OnDestroy() {
    m_on_reward.Dispose();
    m_on_reward_failed.Dispose();
}

} // namespace hud
