/*
 * Presents received items: first as a chain of reward windows, then as icons that fly to a
 * currency panel. Public drop methods turn world points into the top layer's local space and lead
 * to SpawnItemInner, which reports the start to the player's items, starts the tween and records
 * the icon in m_floating. When the tween completes, FinishFloatingItem removes the record, reports
 * the finish and destroys the icon. Fake drops and clips use the same tween but are never
 * recorded, so they do not touch the player's items. Late callbacks check m_alive before using the
 * controller.
 */
#include "ui_views/drop_controller.h"

#include "core/game_logger.h"
#include "core/sound_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/tween_manager.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/image.h"
#include "foundation/game_hooks.h"
#include "foundation/utils_effects.h"
#include "foundation/utils_tween.h"
#include "network/server_drop.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/item.h"
#include "static_data/item_count_extension.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"
#include "ui/abstract_window.h"
#include "ui/item_drop_animated.h"
#include "ui_views/claimed_window_openers.h"
#include "ui_views/icon_placer.h"
#include "ui_views/item_count_view.h"
#include "ui_views/views_hooks.h"

#include <cmath>
#include <limits>
#include <memory>

namespace ui_views {

namespace {

using core::GameLogger;

// Compared with a squared length, so it matches points within about 0.00001 of the origin: x =
// 0.000001 squares to 1e-12 and counts as zero.
constexpr float ZERO_EPSILON = 1e-10f;

// The type is compared by address with the game data's own mythical entry. The null check on the
// type matters, because two missing types would otherwise compare equal and make the card mythic.
bool IsMythicCard(const static_data::Item& item) {
    if (!item.IsUnitCard()) {
        return false;
    }
    const static_data::Unit* unit = item.GetUnit();
    const static_data::StaticData* data = item.Static();
    return unit != nullptr && data != nullptr && unit->GetUnitType() != nullptr &&
           unit->GetUnitType() == data->UnitTypes().Mythical();
}

// Waits for the window's close; a window the service refused fails the step.
engine::Promise<void> WaitClose(ui::AbstractWindow* window, const char* what) {
    if (window == nullptr) {
        return engine::Promise<void>::Rejected(engine::Error("WindowRefused", std::string(what) + " did not open"));
    }
    return window->ClosePromise();
}

// A failure of the window's close promise is logged and the chain goes on; a refused window ends it.
engine::Promise<void> WaitCloseLogged(ui::AbstractWindow* window, const char* what, std::string log_prefix) {
    if (window == nullptr) {
        return WaitClose(window, what);
    }
    // The handler turns a failed close into a normal result, so the windows queued after this one
    // still open.
    return window->ClosePromise().Catch([log_prefix](const engine::Error& error) {
        GameLogger::error(log_prefix + error.ToString());
    });
}

// Steps call this when they run, not when the chain is built, so they see the openers that are
// registered at that moment.
ClaimedWindowOpeners* Openers() {
    return Hooks().claimed;
}

engine::Promise<void> MissingOpeners() {
    return engine::Promise<void>::Rejected(engine::Error("NoWindows", "no claimed windows"));
}

} // namespace

DropController::DropController(IDropHud& hud, player::PlayerContext& player, std::string drop_item_template)
    : m_hud(hud), m_player(player), m_drop_item_template(std::move(drop_item_template)) {}

// Destroying m_alive expires the weak pointers held by pending window steps and tweens, which then
// leave the controller alone.
DropController::~DropController() = default;

// Sorts the items into four groups and shows them one window after another. Two mythic cards,
// three other unit cards and one plain item give two mythic windows, one window for the three
// cards, one item window, and then the plain item's flying icon. A null list resolves at once. A
// refused window skips the remaining steps; the closing Catch logs the error, so the returned
// promise still resolves.
engine::Promise<void> DropController::ShowClaimed(const std::vector<static_data::ItemCount>* item_counts) {
    if (item_counts == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    std::vector<static_data::ItemCount> unique = static_data::ItemCountExtension::GetUniqueItemCounts(*item_counts);
    // A server answer's counts come unbound to the game data: bound here, an artifact card shows as a card (and
    // with its icon), not as a plain item of no known kind.
    if (const static_data::StaticData* data = m_player.Static()) {
        for (static_data::ItemCount& entry : unique) {
            if (entry.Static() == nullptr) {
                entry.Bind(*data);
            }
        }
    }
    // The groups are read by steps that run long after this method has returned, so the steps
    // share ownership of them instead of referring to locals.
    auto mythic = std::make_shared<std::vector<static_data::ItemCount>>();
    auto common = std::make_shared<std::vector<static_data::ItemCount>>();
    auto artifacts = std::make_shared<std::vector<static_data::ItemCount>>();
    auto plain = std::make_shared<std::vector<static_data::ItemCount>>();
    for (const static_data::ItemCount& entry : unique) {
        const static_data::Item* item = entry.GetItem();
        // The order of the tests matters: a mythic card is also a unit card and would land in the
        // common group if that test came first. An entry whose item is unknown falls through to
        // the plain group.
        if (item != nullptr && IsMythicCard(*item)) {
            mythic->push_back(entry);
        } else if (item != nullptr && item->IsUnitCard()) {
            common->push_back(entry);
        } else if (item != nullptr && item->IsArtifactCard()) {
            artifacts->push_back(entry);
        } else {
            plain->push_back(entry);
        }
    }

    // Builds a step for one group of cards. The returned function decides when it runs: an empty
    // group passes straight on, one card gets the single window, and two or more share the other.
    auto cards_step = [](std::shared_ptr<std::vector<static_data::ItemCount>> cards) {
        return [cards]() -> engine::Promise<void> {
            if (cards->empty()) {
                return engine::Promise<void>::Resolved();
            }
            ClaimedWindowOpeners* openers = Openers();
            if (openers == nullptr) {
                return MissingOpeners();
            }
            if (cards->size() == 1) {
                return WaitCloseLogged(openers->ClaimedOneWindowOf(cards->front()), "ClaimedOneWindow",
                                       "[ShowClaimedCards] Error showing single card: ");
            }
            return WaitCloseLogged(openers->ClaimedManyWindowOf(*cards), "ClaimedManyWindow",
                                   "[ShowClaimedCards] Error showing multiple cards: ");
        };
    };

    engine::Promise<void> chain = engine::Promise<void>::Resolved();
    // Each Then waits for the promise of the step before it, so a mythic window opens only after
    // the previous one has closed. Unlike the card steps, a failure of its close promise is not
    // caught here and ends the chain.
    for (size_t i = 0; i < mythic->size(); ++i) {
        chain = chain.Then([mythic, i]() -> engine::Promise<void> {
            ClaimedWindowOpeners* openers = Openers();
            const static_data::Item* item = (*mythic)[i].GetItem();
            if (openers == nullptr || item == nullptr) {
                return MissingOpeners();
            }
            return WaitClose(openers->ClaimedMythicWindowOf(*item), "ClaimedMythicWindow");
        });
    }
    // The controller may be destroyed while a window is still open, so the last step tests this
    // before it touches any member.
    std::weak_ptr<char> alive = m_alive;
    return chain.Then(cards_step(common))
        .Then(cards_step(artifacts))
        .Then([plain]() -> engine::Promise<void> {
            if (plain->empty()) {
                return engine::Promise<void>::Resolved();
            }
            ClaimedWindowOpeners* openers = Openers();
            if (openers == nullptr) {
                return MissingOpeners();
            }
            return WaitCloseLogged(openers->ClaimedItemWindowOf(*plain), "ClaimedItemWindow",
                                   "[ShowClaimedItems] Error showing items: ");
        })
        .Then([this, alive, plain] {
            if (!alive.expired() && !plain->empty()) {
                // The zero start stands for no given point; ZeroStart replaces it with the
                // position of the HUD's content. Only plain items fly, the cards having had their
                // windows.
                DropItems(*plain, engine::Vector3{0.0f, 0.0f, 0.0f}, true, false);
            }
        })
        .Catch([](const engine::Error& error) { GameLogger::error("[ShowClaimed] Error occurred: " + error.ToString()); });
}

// Treats a start at the world origin as not given and uses the content's position instead. Without
// content the point is returned unchanged.
engine::Vector3 DropController::ZeroStart(engine::Vector3 from) const {
    if (from.x * from.x + from.y * from.y + from.z * from.z < ZERO_EPSILON) {
        if (engine::GameObject* content = m_hud.Content()) {
            return content->GetTransform().Position();
        }
    }
    return from;
}

// Icons are children of the top layer and are moved by local position, so world points must pass
// through here once. Without a top layer the point comes back as it was.
engine::Vector3 DropController::ToLocal(engine::Vector3 world) const {
    engine::GameObject* top = m_hud.TopLayer();
    return top != nullptr ? top->GetTransform().InverseTransformPoint(world) : world;
}

void DropController::DropItems(const std::vector<static_data::ItemCount>& item_counts, engine::Vector3 from_world,
                               bool need_up, bool /*money_piles*/) {
    // Resolved once for the whole list, so the icons share one start even though each may fly to a
    // different panel.
    const engine::Vector3 from = ZeroStart(from_world);
    for (const static_data::ItemCount& entry : item_counts) {
        DropItem(entry, from, GetTargetPosition(entry.GetItem()), need_up, false);
    }
}

void DropController::DropItems(const std::vector<network::ServerDrop>* server_drops, engine::Vector3 from_world,
                               bool need_up) {
    if (server_drops == nullptr) {
        return;
    }
    const engine::Vector3 from = ZeroStart(from_world);
    for (const network::ServerDrop& drop : *server_drops) {
        // A drop without an item list is skipped, and the others still fly.
        if (drop.Items) {
            DropItems(*drop.Items, from, need_up, false);
        }
    }
}

void DropController::DropItem(const static_data::ItemCount& item_count, engine::Vector3 from_world,
                              engine::Vector3 to_world, bool need_up, bool bonus, bool /*money_piles*/) {
    // ZeroStart must come before ToLocal: it recognises the origin in world space, and a converted
    // point would generally no longer be zero.
    const engine::Vector3 from = ToLocal(ZeroStart(from_world));
    const engine::Vector3 to = ToLocal(to_world);
    const static_data::Item* item = item_count.GetItem();
    GameLogger::debug(std::string(TAG) + " Dropped " + (item != nullptr ? item->Name() : std::string("none")) +
                      "; count = " + std::to_string(item_count.Count));
    SpawnItemInner(item_count, from, to, need_up, bonus);
}

void DropController::DropItem(const static_data::ItemCount& item_count, engine::Vector3 from_world, bool need_up,
                              bool bonus, bool money_piles) {
    DropItem(item_count, from_world, GetTargetPosition(item_count.GetItem()), need_up, bonus, money_piles);
}

// Takes the start literally, unlike DropItem: a start at the world origin is not replaced by the
// content's position.
void DropController::DropFromWorld(const static_data::ItemCount& item_count, engine::Vector3 from_world,
                                   engine::Vector3 to_world, bool need_up, bool bonus) {
    SpawnItemInner(item_count, ToLocal(from_world), ToLocal(to_world), need_up, bonus);
}

void DropController::DropFromWorld(const static_data::ItemCount& item_count, engine::Vector3 from_world, bool need_up,
                                   bool bonus) {
    DropFromWorld(item_count, from_world, GetTargetPosition(item_count.GetItem()), need_up, bonus);
}

// Flies an object the caller already has instead of creating one from the template. The object is
// not moved under the top layer here, although its positions are in that layer's space. It is
// recorded like any other drop and destroyed when it arrives.
void DropController::DropItemsWithTransform(const static_data::ItemCount& item_count, engine::GameObject& transform,
                                            engine::Vector3 from_world, bool need_up) {
    const engine::Vector3 from = ToLocal(from_world);
    const engine::Vector3 to = ToLocal(GetTargetPosition(item_count.GetItem()));
    const static_data::Item* item = item_count.GetItem();
    GameLogger::debug(std::string(TAG) + " Dropped " + (item != nullptr ? item->Name() : std::string("none")) +
                      "; count = " + std::to_string(item_count.Count));
    SpawnItemInner(item_count, &transform, from, to, need_up);
}

// Flies a copy of the icon for show only: nothing is reported to the player's items, nothing is
// recorded in m_floating, and the target panel is not told of the arrival. Without a top layer an
// empty sequence is returned.
engine::Sequence DropController::DropFakeItems(engine::Image& icon, engine::Vector3 from_world,
                                               engine::Vector3 to_world, bool need_up) {
    engine::GameObject* top = m_hud.TopLayer();
    if (top == nullptr) {
        return {};
    }
    engine::Image* copy = IconPlacer::SpawnIcon(&icon, *top);
    return TweenItem(copy->GetGameObject(), ToLocal(from_world), ToLocal(to_world), need_up, true, 0.0f, 1.0f,
                     std::nullopt, true);
}

// Moves the given object itself, not a copy, under the top layer and flies it as a fake. The
// completed tween destroys it, so the caller must not count on the clip afterwards.
engine::Promise<void> DropController::DropClip(engine::GameObject& clip, engine::Vector3 from_world,
                                               engine::Vector3 to_world, bool need_up) {
    engine::GameObject* top = m_hud.TopLayer();
    const engine::Vector3 from = ToLocal(from_world);
    const engine::Vector3 to = ToLocal(to_world);
    if (top != nullptr) {
        clip.SetParent(top, true);
    }
    return foundation::Utils::ToPromise(TweenItem(clip, from, to, need_up, true, 0.0f, 1.0f, std::nullopt, true));
}

// Items with the MONEY2 model go to the second panel; everything else, a null item included, goes
// to the first.
ui::IItemDropAnimated* DropController::GetTargetObj(const static_data::Item* item) {
    if (item != nullptr && item->ModelId == static_data::Item::MONEY2) {
        return m_hud.Money2Panel();
    }
    return m_hud.Money1Panel();
}

engine::Vector3 DropController::GetTargetPosition(const static_data::Item* item) {
    ui::IItemDropAnimated* target = GetTargetObj(item);
    // Without a panel the target is the world origin.
    return target != nullptr ? target->GetPositionGlobal() : engine::Vector3{0.0f, 0.0f, 0.0f};
}

// Adds up the counts of one item that are still in the air: two icons carrying 5 and 3 give 8.
// Matching is by item id, and fake drops are not included because they have no record.
float DropController::GetDroppedItemsCount(const static_data::Item* item) const {
    float sum = 0.0f;
    if (item == nullptr) {
        return sum;
    }
    for (const Floating& entry : m_floating) {
        if (entry.item_count.ItemId == item->Id) {
            sum += static_cast<float>(entry.item_count.Count);
        }
    }
    return sum;
}

void DropController::DropText(const std::string& text) {
    if (engine::GameObject* content = m_hud.Content()) {
        foundation::Utils::ShowFloatingText(*content, text, false);
    }
}

ItemCountViewWithName* DropController::CreateDropItemCount(const static_data::ItemCount& item_count, bool bonus) {
    engine::GameObject* top = m_hud.TopLayer();
    if (top == nullptr) {
        return nullptr;
    }
    engine::GameObject* object = top->GetEngine().Instantiate(m_drop_item_template, top);
    ItemCountViewWithName* view = object != nullptr ? object->GetComponent<ItemCountViewWithName>() : nullptr;
    if (view == nullptr) {
        if (object != nullptr) {
            // A template without the expected component has already produced an object, which must
            // be removed or it would stay on the top layer.
            top->GetEngine().Destroy(*object);
        }
        GameLogger::error(std::string(TAG) + " No drop icon template " + m_drop_item_template);
        return nullptr;
    }
    view->SetItemCount(&item_count, std::nullopt);
    if (bonus) {
        if (engine::RichText* name = view->ItemName()) {
            name->SetText(foundation::Localize("bonus"));
        }
    } else {
        view->DisableItemName();
    }
    return view;
}

void DropController::SpawnItemInner(const static_data::ItemCount& item_count, engine::Vector3 from, engine::Vector3 to,
                                    bool need_up, bool bonus) {
    // The hook, when set, decides which camera counts; otherwise the engine's main camera does.
    // With no camera the method leaves before creating an icon or reporting a start.
    const auto& main_camera = foundation::Hooks().main_camera;
    if ((main_camera ? main_camera() : engine::Camera::Main()) == nullptr) {
        return;
    }
    ItemCountViewWithName* view = CreateDropItemCount(item_count, bonus);
    SpawnItemInner(item_count, view != nullptr ? &view->GetGameObject() : nullptr, from, to, need_up);
}

void DropController::SpawnItemInner(const static_data::ItemCount& item_count, engine::GameObject* icon,
                                    engine::Vector3 from, engine::Vector3 to, bool need_up) {
    // Tested before OnDropStart, so a failed icon does not leave a started drop that no arrival
    // could finish.
    if (icon == nullptr) {
        return;
    }
    player::UserData* user = m_player.CurrentUser();
    if (user != nullptr && user->Items() != nullptr) {
        user->Items()->OnDropStart(item_count);
    }
    engine::Sequence sequence = TweenItem(*icon, from, to, need_up, true, 0.0f, 1.0f, std::nullopt, false);
    // Recorded after the tween is made because the record holds its sequence. The completion looks
    // the record up by icon, so it has to run after this line.
    m_floating.push_back({engine::Handle<engine::GameObject>(icon), item_count, sequence});
}

void DropController::PlaySound(bool moving) const {
    if (core::SoundManager* sound = m_player.Sound()) {
        if (moving) {
            sound->DropMoving();
        } else {
            sound->Drop();
        }
    }
}

engine::Sequence DropController::TweenItem(engine::GameObject& clone, engine::Vector3 from, engine::Vector3 to,
                                           bool need_up, bool need_rand_time, float randomize_spawn, float speed_up,
                                           std::optional<engine::Vector3> bezier_control_point, bool is_fake) {
    // This is the sound of the drop appearing; the moving sound is started by TweenTransform when
    // the flight begins.
    PlaySound(false);
    engine::Sequence sequence = TweenTransform(clone, m_hud.Content(), from, to, need_up, need_rand_time,
                                               randomize_spawn, speed_up, bezier_control_point, std::nullopt,
                                               m_player.Sound());
    // The sequence can outlast both the controller and the icon. The weak pointer guards the first
    // and the handle the second, and FinishFloatingItem accepts the null of a lost icon.
    std::weak_ptr<char> alive = m_alive;
    engine::Handle<engine::GameObject> icon(&clone);
    sequence.OnComplete([this, alive, icon, is_fake] {
        if (!alive.expired()) {
            FinishFloatingItem(icon.Get(), !is_fake);
        }
    });
    return sequence;
}

// Point of a quadratic curve: t = 0 gives the start and t = 1 the end. Halfway the weights are a
// quarter, a half and a quarter, so start 0, control 100 and end 0 give 50; the curve bends
// towards the control point without reaching it.
engine::Vector3 DropController::Bezier2(engine::Vector3 start, engine::Vector3 control, engine::Vector3 end, float t) {
    const float u = 1.0f - t;
    return engine::Vector3{u * u * start.x + 2.0f * t * u * control.x + t * t * end.x,
                           u * u * start.y + 2.0f * t * u * control.y + t * t * end.y,
                           u * u * start.z + 2.0f * t * u * control.z + t * t * end.z};
}

// Builds the motion from its arguments alone: with need_up, a short burst away from the start and
// a rest, then in either case the flight to the target. The points are local to the clone's parent
// and are flattened to z = 0. The clone is put at the start at once, before the sequence runs.
engine::Sequence DropController::TweenTransform(engine::GameObject& clone, engine::GameObject* link, engine::Vector3 from,
                                                engine::Vector3 to, bool need_up, bool need_rand_time,
                                                float randomize_spawn, float speed_up,
                                                std::optional<engine::Vector3> bezier_control_point,
                                                std::optional<float> custom_duration,
                                                core::SoundManager* sound) {
    engine::Engine& engine = clone.GetEngine();
    engine::Random& random = engine.GetRandom();
    from.z = 0.0f;
    to.z = 0.0f;
    clone.GetTransform().SetLocalPosition(from);
    engine::Vector3 first_to = from;
    engine::Sequence sequence = engine.Tweens().CreateSequence();
    if (link != nullptr) {
        sequence.SetLink(*link);
    }
    if (randomize_spawn > 0.0f) {
        // Scatters the point where the flight begins; a value of 50 moves each axis by up to 50
        // either way. With need_up the burst below picks its own landing point and replaces this
        // one.
        first_to = engine::Vector3{from.x + random.Range(-randomize_spawn, randomize_spawn),
                                   from.y + random.Range(-randomize_spawn, randomize_spawn), 0.0f};
    }
    engine::Handle<engine::GameObject> icon(&clone);
    if (need_up) {
        // The burst lands up to 200 to either side and up to 200 below the start, while its
        // control point lies 100 to 300 above the midpoint, so the icon hops up and falls. From
        // (0, 0) to (100, -100) the midpoint is (50, -50), which puts the control's y between 50
        // and 250.
        first_to = engine::Vector3{from.x + random.Range(-200.0f, 200.0f), from.y + random.Range(-200.0f, 0.0f), 0.0f};
        const engine::Vector3 control{(from.x + first_to.x) / 2.0f + random.Range(-100.0f, 100.0f),
                                      (from.y + first_to.y) / 2.0f + random.Range(100.0f, 300.0f), 0.0f};
        // A given custom duration wins, then a random time around the standard one, then the
        // standard time itself.
        const float duration = custom_duration ? *custom_duration
                               : need_rand_time
                                   ? random.Range(DROP_ITEM_UP_TIME - DROP_ITEM_UP_RND_AMPLITUDE,
                                                  DROP_ITEM_UP_TIME + DROP_ITEM_UP_RND_AMPLITUDE)
                                   : DROP_ITEM_UP_TIME;
        // The getter and setter of the tween share this progress value, which must outlive the
        // method, hence the shared pointer.
        auto t = std::make_shared<float>(0.0f);
        auto burst = engine.Tweens().To([t] { return *t; },
                                        [t, icon, from, control, first_to](float value) {
                                            *t = value;
                                            // The icon may be destroyed in the middle of the
                                            // tween, so it is looked up on every update.
                                            if (engine::GameObject* alive = icon.Get()) {
                                                alive->GetTransform().SetLocalPosition(
                                                    Bezier2(from, control, first_to, value));
                                            }
                                        },
                                        1.0f, duration);
        // The random delay keeps icons dropped together from jumping in step.
        burst.SetDelay(random.Range(0.0f, MAX_DROP_LAY_TIME));
        sequence.Append(burst);
    }
    engine::Vector3 control;
    if (bezier_control_point) {
        control = *bezier_control_point;
    } else {
        const float screen_height = static_cast<float>(engine.Device().screen_height);
        // Without a given control point the path arches over the midpoint by a tenth to a fifth of
        // the screen height: 100 to 200 on a screen 1000 high.
        control = engine::Vector3{(first_to.x + to.x) / 2.0f,
                                  (first_to.y + to.y) / 2.0f + screen_height / random.Range(5.0f, 10.0f), 0.0f};
    }
    control.z = 0.0f;
    float duration = need_rand_time
                         ? random.Range(DROP_ITEM_TIME - DROP_ITEM_RND_AMPLITUDE, DROP_ITEM_TIME + DROP_ITEM_RND_AMPLITUDE)
                         : DROP_ITEM_TIME;
    // A factor of 2 halves the flight time. Zero is left out to avoid a division by zero and keeps
    // the normal duration.
    if (std::fabs(speed_up) > std::numeric_limits<float>::epsilon()) {
        duration /= speed_up;
    }
    auto t = std::make_shared<float>(0.0f);
    auto flight = engine.Tweens().To([t] { return *t; },
                                     [t, icon, first_to, control, to](float value) {
                                         *t = value;
                                         if (engine::GameObject* alive = icon.Get()) {
                                             alive->GetTransform().SetLocalPosition(Bezier2(first_to, control, to, value));
                                         }
                                     },
                                     1.0f, duration);
    // The flight starts slowly and speeds up towards the panel.
    flight.SetEase(engine::Ease::InQuad);
    if (need_up) {
        // After the burst the icon rests where it landed for a random time before it flies off;
        // without a burst there is no rest.
        flight.SetDelay(random.Range(MIN_DROP_LAY_TIME, MAX_DROP_LAY_TIME));
    }
    if (sound != nullptr) {
        engine::Handle<core::SoundManager> sound_handle(sound);
        // Tied to the start of the flight, not of the sequence, so the sound waits for the burst
        // to end. The handle covers a sound manager that is gone by then.
        flight.OnStart([sound_handle] {
            if (core::SoundManager* alive = sound_handle.Get()) {
                alive->DropMoving();
            }
        });
    }
    // Appended after the burst, which ends at first_to, the very point where the flight begins, so
    // the path has no jump between them.
    sequence.Append(flight);
    return sequence;
}

// Ends one icon, whether its tween completed or DisableFloating cut it short. A recorded icon has
// its sequence killed and its target panel told of the arrival; OnDropFinish is called only when
// do_finish_actions is set. An icon without a record, such as a fake drop or a clip, is simply
// destroyed.
void DropController::FinishFloatingItem(engine::GameObject* icon, bool do_finish_actions) {
    if (icon == nullptr) {
        return;
    }
    for (auto it = m_floating.begin(); it != m_floating.end(); ++it) {
        if (it->icon.Get() != icon) {
            continue;
        }
        // The record is moved out and erased before anything else is called, so the code below
        // does not depend on the list, and a nested call for the same icon would find no record.
        // The erase also invalidates the iterator, which is why the loop must end with the break.
        Floating entry = std::move(*it);
        m_floating.erase(it);
        entry.sequence.Kill(false);
        if (do_finish_actions) {
            player::UserData* user = m_player.CurrentUser();
            if (user != nullptr && user->Items() != nullptr) {
                user->Items()->OnDropFinish(entry.item_count);
            }
        }
        if (ui::IItemDropAnimated* target = GetTargetObj(entry.item_count.GetItem())) {
            target->OnItemDropArrival();
        }
        break;
    }
    icon->GetEngine().Destroy(*icon);
}

void DropController::DisableFloating() {
    // The handles are copied first because FinishFloatingItem erases from m_floating, which would
    // break a loop running over it.
    std::vector<engine::Handle<engine::GameObject>> icons;
    icons.reserve(m_floating.size());
    for (const Floating& entry : m_floating) {
        icons.push_back(entry.icon);
    }
    for (const auto& icon : icons) {
        if (engine::GameObject* alive = icon.Get()) {
            // Passing false leaves out OnDropFinish, while the panel still gets its arrival call.
            FinishFloatingItem(alive, false);
        }
    }
    // Removes the records whose icons were already gone and were therefore passed over above.
    m_floating.clear();
}

void DropController::Free() {
    DisableFloating();
}

} // namespace ui_views
