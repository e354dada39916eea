/*
 * Runs a cycle of hunt offers: Tick publishes the next monster when its time comes,
 * GenerateMonster takes the offer and spawns it, and the monster's death or escape schedules the
 * following one. The next offer time doubles as the state, since NO_OFFER_TIME holds Tick back
 * while an offer waits or a monster walks. The index only moves forward, so an entry of the
 * settings is offered at most once per Init.
 */
#include "match/hunting_component.h"

#include "battle/monster_view.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/wave_controller.h"
#include "core/game_logger.h"
#include "core/settings.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/monster.h"
#include "static_data/static_data.h"

#include <fmt/format.h>

namespace match {

void HuntingComponent::Init(battle::PlayerComponent& player) {
    m_player = &player;
    m_index = 0;
    m_current_hunt_monster.SetValue(nullptr);
    // m_player must be set before this line because Now reads it. Without a playfield no offer
    // comes until Init is called again.
    m_next_offer_time = player.Playfield() != nullptr
                            ? Now() + static_cast<float>(player.Playfield()->Settings().HuntStartDelay)
                            : NO_OFFER_TIME;
}

float HuntingComponent::Now() const {
    return m_player != nullptr && m_player->Playfield() != nullptr ? static_cast<float>(m_player->Playfield()->Now())
                                                                   : 0.0f;
}

void HuntingComponent::Tick(float) {
    if (m_player == nullptr || m_player->Playfield() == nullptr) {
        return;
    }
    battle::PlayfieldView& playfield = *m_player->Playfield();
    if (playfield.IsTutor() || Now() < m_next_offer_time) {
        return;
    }
    const auto& ids = playfield.Settings().HuntMonstersIds;
    // Ids missing from the table are skipped within one tick. The index stays on the offered entry
    // until GenerateMonster accepts it: if entry 1 is unknown, entry 2 is offered and the index
    // remains 2 until then.
    while (m_index < ids.size()) {
        const static_data::Monster* monster = playfield.Static().Monsters().Get(ids[m_index].Id);
        if (monster != nullptr) {
            m_current_hunt_monster.SetValue(monster);
            m_next_offer_time = NO_OFFER_TIME;
            return;
        }
        core::GameLogger::error(
            fmt::format("[HuntingComponent] Hunt monster {0} is not in the monsters table", ids[m_index].Id));
        ++m_index;
    }
    // The list is used up, so Tick stays idle from now on.
    m_next_offer_time = NO_OFFER_TIME;
}

battle::MonsterView* HuntingComponent::GenerateMonster() {
    const static_data::Monster* offered = m_current_hunt_monster.Value();
    if (offered == nullptr || m_player == nullptr || m_player->Playfield() == nullptr) {
        return nullptr;
    }
    battle::PlayfieldView& playfield = *m_player->Playfield();
    // The offer is withdrawn before the spawn, so it cannot be accepted twice; the local pointer
    // keeps the monster's data at hand.
    m_current_hunt_monster.SetValue(nullptr);
    ++m_index;
    battle::MonsterView* view =
        m_player->Path() != nullptr ? playfield.Wave().SpawnMonster(*m_player->Path(), *offered) : nullptr;
    if (view == nullptr) {
        core::GameLogger::error(fmt::format("[HuntingComponent] Hunt monster {0} could not be spawned", offered->Id));
        // With no monster there is no death or escape to continue the cycle, so the next offer is
        // scheduled here.
        ScheduleNextOffer();
        return nullptr;
    }
    // The deadline is a point on the battle clock, not a length: accepted at second 100 with a
    // duration of 30, it is 130.
    view->SetHuntToTime(Now() + static_cast<float>(playfield.Settings().HuntDuration));
    // The callbacks hold a handle rather than this, because the monster may outlive the component.
    engine::Handle<HuntingComponent> self(this);
    view->OnDead().Then([self, offered] {
        if (HuntingComponent* hunting = self.Get()) {
            hunting->OnHuntMonsterDied(*offered);
        }
    });
    // An escaped hunt monster never dies, so its escape schedules the next offer.
    view->OnEscaped().Then([self] {
        if (HuntingComponent* hunting = self.Get()) {
            hunting->ScheduleNextOffer();
        }
    });
    return view;
}

void HuntingComponent::ScheduleNextOffer() {
    if (m_player == nullptr || m_player->Playfield() == nullptr) {
        return;
    }
    m_next_offer_time = Now() + static_cast<float>(m_player->Playfield()->Settings().HuntPause);
}

void HuntingComponent::OnHuntMonsterDied(const static_data::Monster& monster) {
    if (m_player == nullptr || m_player->Playfield() == nullptr) {
        return;
    }
    battle::PlayfieldView& playfield = *m_player->Playfield();
    if (monster.Reward) {
        // Both sides are paid, whichever one accepted the hunt; a side without a user or items is
        // passed over.
        for (battle::PlayerComponent* side : {&playfield.Bot(), &playfield.Player()}) {
            if (side->User() != nullptr && side->User()->Items() != nullptr) {
                side->User()->Items()->AddItems(*monster.Reward);
            }
        }
    }
    ScheduleNextOffer();
}

} // namespace match
