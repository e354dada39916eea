/*
 * Lends out and takes back monsters, effects and damage texts for one playfield. Monster and
 * effect pools sit in maps by key and are created on demand by whichever call needs them first,
 * while the single damage text pool is built with the manager. A view must come back under the key
 * it was rented with, since the key alone picks the pool.
 */
#include "battle/playfield_pool_manager.h"

#include "core/game_logger.h"
#include "engine/game_object.h"

#include <utility>

namespace battle {

PlayfieldPoolManager::PlayfieldPoolManager(engine::GameObject& playfield, engine::GameObject& monsters_container,
                                           std::string life_change_text_template)
    : m_playfield(&playfield), m_monsters_container(&monsters_container),
      m_damage_texts(std::move(life_change_text_template), &playfield) {}

MonsterView* PlayfieldPoolManager::RentMonster(const std::string& key) {
    auto found = m_monsters.find(key);
    if (found == m_monsters.end()) {
        found = m_monsters
                    .emplace(key, std::make_unique<core::InstancePool<MonsterView>>("Monsters/" + key,
                                                                                    m_monsters_container.Get()))
                    .first;
    }
    // The pool stays in the map even when Rent gives null, so a later request for the same key
    // asks it again and logs again.
    MonsterView* view = found->second->Rent();
    if (view == nullptr) {
        core::GameLogger::error("[PlayfieldPoolManager] No monster template Monsters/" + key);
    }
    return view;
}

void PlayfieldPoolManager::ReturnMonster(const std::string& key, MonsterView& view) {
    auto found = m_monsters.find(key);
    // A return may also be the first use of a key, so the pool is made here in the same way as
    // when renting.
    if (found == m_monsters.end()) {
        found = m_monsters
                    .emplace(key, std::make_unique<core::InstancePool<MonsterView>>("Monsters/" + key,
                                                                                    m_monsters_container.Get()))
                    .first;
    }
    found->second->Return(view);
}

PlayfieldPoolManager::EffectPools::iterator PlayfieldPoolManager::EffectPool(const std::string& effect_template) {
    auto found = m_effects.find(effect_template);
    if (found == m_effects.end()) {
        found = m_effects
                    .emplace(effect_template,
                             std::make_unique<core::InstancePool<BattleEffect>>(effect_template, m_playfield.Get()))
                    .first;
    }
    return found;
}

BattleEffect* PlayfieldPoolManager::RentEffect(const std::string& effect_template) {
    return EffectPool(effect_template)->second->Rent();
}

void PlayfieldPoolManager::ReturnEffect(const std::string& effect_template, BattleEffect& effect) {
    auto found = EffectPool(effect_template);
    // An effect may have been attached to another object, such as a monster; moving it back under
    // the playfield keeps it from sharing that object's fate while it waits. The handle is empty
    // once the playfield is gone, and the move is then skipped.
    if (engine::GameObject* playfield = m_playfield.Get()) {
        effect.GetGameObject().SetParent(playfield, false);
    }
    found->second->Return(effect);
}

const std::string& PlayfieldPoolManager::EffectTemplateName(const std::string& effect_template) {
    // The reference stays valid because map nodes do not move on insertion and no pool is erased
    // here.
    return EffectPool(effect_template)->first;
}

LifeChangeText* PlayfieldPoolManager::RentDamageText() {
    return m_damage_texts.Rent();
}

void PlayfieldPoolManager::ReturnDamageText(LifeChangeText& text) {
    m_damage_texts.Return(text);
}

std::size_t PlayfieldPoolManager::WaitingMonsters(const std::string& key) const {
    auto found = m_monsters.find(key);
    // Looks up without creating, so asking about an unused key gives 0 and leaves the map
    // unchanged.
    return found == m_monsters.end() ? 0 : found->second->Count();
}

} // namespace battle
