/*
 * Runs a stack of units from the first one created to the group's removal. CreateUnit builds a
 * unit under the group's object and lists it, Remove takes one off the list, and both then lay out
 * the stack and have the side update its unit count. A merge and a sale are built on these two
 * steps. SetPosition links group and cell at once, after which a timer and Update share the m_move
 * fields to carry the group there. Awake has to find the side and playfield first, since creating
 * and selling units stop without them.
 */
#include "battle/unit_group_view.h"

#include "battle/abilities_controller.h"
#include "battle/attack_collider.h"
#include "battle/battle_event_log.h"
#include "battle/lock_component.h"
#include "battle/particles_view.h"
#include "battle/player_component.h"
#include "battle/playfield_tutor_controller_base.h"
#include "battle/playfield_view.h"
#include "battle/unit_data_in_game.h"
#include "battle/unit_position_view.h"
#include "battle/unit_view.h"
#include "core/game_logger.h"
#include "core/sound_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "static_data/item.h"
#include "static_data/items.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

namespace battle {

// Side and playfield are looked up among the parents, so the object must already hang under its
// side, which is where CreateUnitGroup instantiates it. Lock() is called for its effect alone: the
// lock component then exists from the start.
void UnitGroupView::Awake() {
    m_side = GetComponentInParent<PlayerComponent>(true);
    m_playfield = GetComponentInParent<PlayfieldView>(true);
    m_collider = GetComponentInChildren<AttackCollider>(true);
    Lock();
}

// The downcast holds because AppendUnit, which fills the list, takes a UnitView. An index past the
// end gives null.
UnitView* UnitGroupView::UnitAt(std::size_t index) const {
    return index < m_units.size() ? static_cast<UnitView*>(m_units[index]) : nullptr;
}

// Both points are taken into the playfield's local space, so its scale does not change the result:
// on a field scaled by 2, world points 4 apart are 2 apart. Without a playfield the plain world
// distance is used.
float UnitGroupView::PlayfieldDistance(engine::Vector3 from, engine::Vector3 to) const {
    if (m_playfield == nullptr) {
        return engine::Vector3::Distance(from, to);
    }
    const engine::Transform& field = m_playfield->GetTransform();
    return engine::Vector3::Distance(field.InverseTransformPoint(from), field.InverseTransformPoint(to));
}

const static_data::UnitType* UnitGroupView::UnitType() const {
    if (m_units.empty() || m_units.front()->StaticUnit() == nullptr) {
        return nullptr;
    }
    return m_units.front()->StaticUnit()->GetUnitType();
}

// A type without a merge type ends the chain: three such units simply stay together.
bool UnitGroupView::CanMerge() const {
    const static_data::UnitType* type = UnitType();
    return m_units.size() == MAX_COUNT_IN_GROUP && type != nullptr && type->MergeType() != nullptr;
}

bool UnitGroupView::CanAddUnit(const static_data::Unit& unit) const {
    if (m_units.empty()) {
        return true;
    }
    // With a maximum of 3 this refuses from the third unit on; groups of one or two go on to the
    // kind check.
    if (m_units.size() > MAX_COUNT_IN_GROUP - 1) {
        return false;
    }
    // Units are compared by address, so `unit` must be the static data's own row; an equal copy
    // would not match.
    return std::any_of(m_units.begin(), m_units.end(),
                       [&unit](const UnitViewBase* view) { return view->StaticUnit() == &unit; });
}

// Subscribers are called with the unit already in the list, but in CreateUnit still before Sort
// and UpdateCollider have run.
void UnitGroupView::AppendUnit(UnitView& unit) {
    m_units.push_back(&unit);
    m_on_unit_added.OnNext(&unit);
}

// The remaining units keep their order, so the next one becomes the front unit that type, merge
// and collider read. A unit that is not in the list changes nothing.
void UnitGroupView::EraseUnit(UnitView& unit) {
    m_units.erase(std::remove(m_units.begin(), m_units.end(), &unit), m_units.end());
}

// Capacity and kind are not checked here. PlaceUnitOn asks CanAddUnit first, and TryMerge empties
// the group before it calls.
UnitView* UnitGroupView::CreateUnit(const static_data::Unit& unit) {
    if (m_side == nullptr || m_playfield == nullptr) {
        core::GameLogger::error("[UnitGroupView] A group outside a side cannot create unit " + unit.ModelId);
        return nullptr;
    }
    auto data = std::make_unique<UnitDataInGame>(*m_side, unit);
    engine::Engine& engine = GetEngine();
    std::string path = unit.TemplatePath();
    // A unit without a template of its own falls back to a universal one; every attack type other
    // than MELEE takes the ranged one.
    if (!engine.HasTemplate(path)) {
        const BattlePrefabPaths& paths = m_playfield->Paths();
        path = unit.AttackType == static_data::UnitAttackType::MELEE ? paths.universal_unit_melee
                                                                     : paths.universal_unit_ranged;
    }
    engine::GameObject* object = engine.Instantiate(path, &GetGameObject());
    UnitView* view = object != nullptr ? object->GetComponent<UnitView>() : nullptr;
    if (view == nullptr) {
        core::GameLogger::error("[UnitGroupView] No unit template for " + unit.ModelId + " (" + path + ")");
        // The object may exist and only lack a UnitView; it is destroyed so that no stray child
        // stays under the group.
        if (object != nullptr) {
            engine.Destroy(*object);
        }
        return nullptr;
    }
    // Init comes before AppendUnit because the subscribers, and UpdateCollider through StaticUnit,
    // read the unit's data. The local pointer is empty after the move, so the back link is set
    // through view->Data().
    view->Init(std::move(data), *this);
    view->Data()->SetUnitView(view);
    AppendUnit(*view);
    Sort();
    UpdateCollider();
    m_side->UpdateUnitsCount(view);
    return view;
}

// The effect is found by the ModelId of the unit's type in a list of pairs of code and path. An
// empty list means no effects and is passed over silently, while a filled list without this type
// is logged.
void UnitGroupView::ShowTypeEffect(bool merge, UnitView& unit) {
    if (m_playfield == nullptr || unit.StaticUnit() == nullptr || unit.StaticUnit()->GetUnitType() == nullptr) {
        return;
    }
    const auto& effects = merge ? m_playfield->Paths().merge_particles : m_playfield->Paths().upgrade_particles;
    if (effects.empty()) {
        return;
    }
    const std::string& code = unit.StaticUnit()->GetUnitType()->ModelId;
    auto found =
        std::find_if(effects.begin(), effects.end(), [&code](const auto& entry) { return entry.first == code; });
    if (found == effects.end()) {
        core::GameLogger::warning("[UnitGroupView] No " + std::string(merge ? "merge" : "upgrade") +
                                  " effect for unit type \"" + code + "\"");
        return;
    }
    // The merge effect stands on the group, an upgrade effect on its unit; each frees itself when it has finished.
    engine::GameObject& parent = merge ? GetGameObject() : unit.GetGameObject();
    if (ParticlesView* effect = ParticlesView::Create(parent, found->second)) {
        effect->FreeWhenCompleted();
    }
}

// Replaces a full stack by a single unit of its merge type. The tutor controller, if there is one,
// may name the result; otherwise it is drawn from the static units of that type. Sound, effect and
// battle record follow only when the new unit was really created.
engine::Promise<void> UnitGroupView::TryMerge() {
    if (!CanMerge() || m_playfield == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    // Type, static unit and count are read before the loop below: once the group is empty,
    // UnitType() returns null and front() is no longer valid.
    const static_data::UnitType* merge_type = UnitType()->MergeType();
    const static_data::Unit* merged = m_units.front()->StaticUnit();
    const std::size_t merged_count = m_units.size();
    // Remove erases the front unit from the list, so each pass shortens it and the loop ends.
    // Iterating over m_units instead would break, as the list changes underneath.
    while (!m_units.empty()) {
        Remove(*static_cast<UnitView*>(m_units.front()), true);
    }
    const static_data::Unit* next = nullptr;
    if (PlayfieldTutorControllerBase* tutor = m_playfield->TutorController()) {
        next = tutor->GetMergeUnit(*merge_type);
    }
    if (next == nullptr) {
        std::vector<const static_data::Unit*> candidates;
        for (const auto& row : m_playfield->Static().Units().All()) {
            if (row.second.GetUnitType() == merge_type) {
                // Stores the address of the table's row, not a copy, because CanAddUnit later
                // compares static units by address.
                candidates.push_back(&row.second);
            }
        }
        if (candidates.empty()) {
            core::GameLogger::error("[UnitGroupView] No unit of type \"" + merge_type->ModelId + "\" to merge into");
            return engine::Promise<void>::Resolved();
        }
        next =
            candidates[static_cast<std::size_t>(m_playfield->Random().Range(0, static_cast<int>(candidates.size())))];
    }
    UnitView* created = CreateUnit(*next);
    if (created != nullptr) {
        // Only a merge on the current player's side is heard; the effect below is shown for both
        // sides.
        if (m_side != nullptr && m_side->IsCurrentPlayer()) {
            if (core::SoundManager* sound = m_playfield->Sound()) {
                sound->UnitMerge();
            }
        }
        ShowTypeEffect(true, *created);
        if (m_playfield->Recording() && m_side != nullptr) {
            const char* side = PlayfieldView::SideName(*m_side);
            const std::string from = merged != nullptr ? merged->ModelId : std::string();
            const std::int32_t cell = Position() != nullptr ? Position()->Id() : 0;
            // The first text is a run of JSON members without the outer braces, the second a
            // readable line. A merge of three units on cell 5 gives "count":3 and "cell":5; a
            // group without a cell records 0.
            m_playfield->Record(side, "merge",
                                fmt::format(R"("units":{},"count":{},"result":{},"cell":{})",
                                            BattleEventLog::Quoted(from), merged_count,
                                            BattleEventLog::Quoted(next->ModelId), cell),
                                fmt::format("{} merge {} x{} into {} on {}", side, from, merged_count, next->ModelId,
                                            cell));
        }
    }
    return engine::Promise<void>::Resolved();
}

// With destroy_unit false the unit is only detached and stays alive, for a caller that still needs
// it. With true, the caller must not use `unit` afterwards.
void UnitGroupView::Remove(UnitView& unit, bool destroy_unit) {
    EraseUnit(unit);
    // The qualified name calls the base's version directly, with no virtual dispatch, and reaches
    // it although UnitView has a SetGroup of its own that takes a move time.
    unit.UnitViewBase::SetGroup(nullptr);
    if (destroy_unit) {
        if (unit.Data() != nullptr) {
            unit.Data()->Dispose();
        }
        GetEngine().Destroy(unit.GetGameObject());
    }
    Sort();
    if (m_side != nullptr) {
        m_side->UpdateUnitsCount(nullptr);
    }
}

void UnitGroupView::SellUnit(UnitView& unit) {
    if (m_side == nullptr || m_playfield == nullptr) {
        return;
    }
    PlayerComponent& side = *m_side;
    PlayfieldView& playfield = *m_playfield;
    // The type is read while the unit still exists; Remove destroys it, but the reward further
    // down depends on the type.
    const static_data::UnitType* type = unit.StaticUnit() != nullptr ? unit.StaticUnit()->GetUnitType() : nullptr;
    // The side is told before the removal, so its handler still sees the unit alive and in its
    // group.
    side.OnUnitSold(unit);
    Remove(unit, true);
    // The drops start from the group's position, which remains valid after the sold unit is gone.
    const engine::Vector3 at = GetTransform().Position();
    if (type != nullptr && type->SellReward) {
        const static_data::ItemCount& reward = *type->SellReward;
        const static_data::Items& items = playfield.Static().Items();
        const static_data::Item* item = reward.GetItem();
        // Only the two wave currencies are credited here. A reward of another item adds nothing to
        // the side in this method, though its drop is still shown.
        if (item != nullptr && item == items.WaveCoin()) {
            side.AddWaveCoins(static_cast<float>(reward.Count));
        } else if (item != nullptr && item == items.WaveSpecialCoin()) {
            side.AddWaveSpecialCoins(static_cast<float>(reward.Count));
        }
        playfield.ShowItemCountDrop(reward, at);
    }
    if (core::SoundManager* sound = playfield.Sound()) {
        sound->UnitSell();
    }
    // This coin comes on top of the type's reward and also for types without one. The comparison
    // is inclusive, so a draw equal to the ability's value wins.
    if (playfield.DrawUnitChance(nullptr) <= playfield.Abilities().AddWaveSpecialCoinWhenSellChance.Value()) {
        side.AddWaveSpecialCoins(1.0f);
        if (const static_data::Item* special = playfield.Static().Items().WaveSpecialCoin()) {
            playfield.ShowItemCountDrop(special->CreateItemCount(1), at);
        }
    }
}

// List order decides the place: a single unit stands in the centre, two side by side, three in a
// triangle with the first on top. If the first of three leaves, the second becomes index 0 and
// goes from (0.3, -0.3) to (-0.3, 0).
void UnitGroupView::Sort() {
    static constexpr std::array<engine::Vector3, 2> TWO = {engine::Vector3(-0.3f, 0.0f, 0.0f),
                                                           engine::Vector3(0.3f, 0.0f, 0.0f)};
    static constexpr std::array<engine::Vector3, 3> THREE = {
        engine::Vector3(0.0f, 0.3f, 0.0f), engine::Vector3(0.3f, -0.3f, 0.0f), engine::Vector3(-0.3f, -0.3f, 0.0f)};
    for (std::size_t i = 0; i < m_units.size() && i < MAX_COUNT_IN_GROUP; ++i) {
        engine::Vector3 at = engine::Vector3::Zero();
        if (m_units.size() == 2) {
            at = TWO[i];
        } else if (m_units.size() == 3) {
            at = THREE[i];
        }
        m_units[i]->GetTransform().SetLocalPosition(at);
    }
}

// One radius serves the whole stack because its units are of the same kind. An empty group gets
// radius 0.
void UnitGroupView::UpdateCollider() {
    if (m_collider == nullptr) {
        return;
    }
    const static_data::Unit* first = m_units.empty() ? nullptr : m_units.front()->StaticUnit();
    m_collider->SetRadius(first != nullptr ? first->AttackRange : 0.0f);
}

// Only the new cell is linked. The cell left behind still points to this group until the caller
// clears it or puts another group there, as MoveUnitGroup does.
engine::Promise<void> UnitGroupView::SetPosition(UnitPositionView& position, float move_time) {
    // Both links are set before the walk, so the target cell already counts as taken while the
    // group is on its way.
    SetPositionLink(&position);
    position.SetUnitGroup(this);
    const engine::Vector3 target = position.GetTransform().Position();
    if (move_time == 0.0f || m_playfield == nullptr) {
        GetTransform().SetPosition(target);
        return engine::Promise<void>::Resolved();
    }
    Lock().Lock(LockComponent::SET_POSITION_KEY);
    for (UnitViewBase* base : m_units) {
        auto* unit = static_cast<UnitView*>(base);
        unit->MoveAnimation();
        unit->UpdateDirection(target);
    }
    m_moving = true;
    m_move_from = GetTransform().Position();
    m_move_to = target;
    m_move_start = m_playfield->Now();
    // move_time is the time per unit of playfield distance, not for the whole walk: a distance of
    // 2 at 0.25 takes 0.5.
    m_move_duration = static_cast<double>(PlayfieldDistance(m_move_from, target)) * static_cast<double>(move_time);
    engine::Promise<void> done;
    // The timer can fire after the group was destroyed, so the callback holds a handle instead of
    // `this`.
    engine::Handle<UnitGroupView> self(this);
    m_playfield->Timers().Schedule(m_move_duration, [self, done] {
        if (UnitGroupView* group = self.Get()) {
            group->m_moving = false;
            // Sets the exact target, since the last Update may have run a little before the end of
            // the walk.
            group->GetTransform().SetPosition(group->m_move_to);
            group->Lock().Unlock(LockComponent::SET_POSITION_KEY);
            for (UnitViewBase* base : group->m_units) {
                static_cast<UnitView*>(base)->IdleAnimation();
            }
        }
        // Resolved even when the group is gone; otherwise whatever waits for the walk would hang.
        done.Resolve();
    });
    return done;
}

void UnitGroupView::Update() {
    if (!m_moving || m_playfield == nullptr) {
        return;
    }
    // The share of the walk that has passed: started at 10 with duration 0.5, a time of 10.25
    // gives 0.5, which is halfway. A zero duration counts as finished, which avoids dividing by
    // zero. The clamp below holds the group on the target if a frame comes before the timer.
    const double t = m_move_duration > 0.0 ? (m_playfield->Now() - m_move_start) / m_move_duration : 1.0;
    GetTransform().SetPosition(
        engine::Vector3::Lerp(m_move_from, m_move_to, static_cast<float>(std::clamp(t, 0.0, 1.0))));
}

void UnitGroupView::Dispose() {
    if (UnitPositionView* position = Position()) {
        // The cell is cleared only if it still points here; by now it may hold another group,
        // which must keep its place.
        if (position->UnitGroup() == this) {
            position->SetUnitGroup(nullptr);
        }
    }
    SetPositionLink(nullptr);
    GetEngine().Destroy(GetGameObject());
}

} // namespace battle
