#pragma once

#include "battle/monster_view.h"
#include "battle/playfield_objects.h"
#include "core/instance_pool.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace battle {

// The object pools of one playfield. Monsters are keyed by their monster's Prefab and made from the template
// "Monsters/" + key under the monsters container; effects are keyed by their template path and made under the
// playfield; damage texts come from one template. A pool is made on first use. Every pooled object goes with the
// playfield.
class PlayfieldPoolManager {
public:
    PlayfieldPoolManager(engine::GameObject& playfield, engine::GameObject& monsters_container,
                         std::string life_change_text_template);

    // Null (with an error log) when the template is missing or lacks a MonsterView.
    MonsterView* RentMonster(const std::string& key);
    void ReturnMonster(const std::string& key, MonsterView& view);
    BattleEffect* RentEffect(const std::string& effect_template);
    void ReturnEffect(const std::string& effect_template, BattleEffect& effect);
    // The pool's own copy of the template name, which lives as long as this manager: for callbacks that return an
    // effect later and should not copy the name.
    const std::string& EffectTemplateName(const std::string& effect_template);
    LifeChangeText* RentDamageText();
    void ReturnDamageText(LifeChangeText& text);

    std::size_t WaitingMonsters(const std::string& key) const;

private:
    engine::Handle<engine::GameObject> m_playfield;
    engine::Handle<engine::GameObject> m_monsters_container;
    std::map<std::string, std::unique_ptr<core::InstancePool<MonsterView>>, std::less<>> m_monsters;
    using EffectPools = std::map<std::string, std::unique_ptr<core::InstancePool<BattleEffect>>, std::less<>>;
    // The pool of that template, made at its first use.
    EffectPools::iterator EffectPool(const std::string& effect_template);

    EffectPools m_effects;
    core::InstancePool<LifeChangeText> m_damage_texts;
};

} // namespace battle
