/*
 * Holds the table of the game's units and turns each row into engine templates. GameRows builds
 * the rows once for Default, and Register walks them, handing each to RegisterUnit, which
 * registers the projectiles and effects first and then the unit itself. The registered builders
 * run when an object is made from a path, so they carry their own copies of the row data and share
 * only the engine and the type marks. The child names and components they set up are the ones
 * UnitView looks for in Awake and Init.
 */
#include "battle/unit_templates.h"

#include "battle/attack_collider.h"
#include "battle/battle_templates.h"
#include "battle/battle_context.h"
#include "battle/bullet_view.h"
#include "battle/mana_bar_view.h"
#include "battle/playfield_objects.h"
#include "battle/skill_coins_when_summon.h"
#include "battle/unit_group_view.h"
#include "battle/unit_view.h"
#include "battle/weapon_abstract_view.h"
#include "battle/weapon_ranged_view.h"
#include "battle/weapon_registry.h"
#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/sprite_renderer.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"

namespace battle {

namespace {

using M = BulletMoveType;

// Every shot built here turns along its motion, and its duration defaults to BulletView's constant
// instead of the 0.2 set in the struct.
BulletTemplate Shot(std::string key, BulletMoveType move = M::LINE, float duration = BulletView::DEFAULT_DURATION) {
    return BulletTemplate{std::move(key), move, duration, true};
}

// Fills all but particle_effects and coins_when_summon_skill, which stay empty and 0; Particles
// and the loop in GameRows set those for the few rows that need them.
UnitTemplate Row(std::string code, std::string weapon, std::int32_t skill,
                 std::vector<std::pair<std::string, std::int32_t>> extra = {}, std::vector<BulletTemplate> bullets = {},
                 std::vector<std::string> effects = {}) {
    UnitTemplate row;
    row.code = std::move(code);
    row.weapon = std::move(weapon);
    row.skill_model_id = skill;
    row.extra_skills = std::move(extra);
    row.bullets = std::move(bullets);
    row.effects = std::move(effects);
    return row;
}

// The stand-in rarity marks, one sprite a unit type, shared by every unit template.
std::shared_ptr<const TypeIndicatorSprites> TypeMarks() {
    // The lambda runs on the first call only, so all units point to one map. Its keys are unit
    // type codes, the same codes UnitView::ShowTypeIndicator looks up.
    static const std::shared_ptr<const TypeIndicatorSprites> marks = [] {
        auto sprites = std::make_shared<TypeIndicatorSprites>();
        for (std::string_view code : static_data::UnitType::Range) {
            std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(nullptr, engine::Rect{0.0f, 0.0f, 24.0f, 24.0f});
            sprite->SetName("TypeIndicator" + std::string(code));
            sprites->emplace(std::string(code), std::move(sprite));
        }
        return sprites;
    }();
    return marks;
}

// Takes and returns the row by value, so it can wrap a Row call inside the table below.
UnitTemplate Particles(UnitTemplate row, std::vector<std::string> effects) {
    row.particle_effects = std::move(effects);
    return row;
}

std::vector<UnitTemplate> GameRows() {
    // For example, the unit_21 row leads to "Units/unit_21", "Bullets/unit_21/bullet",
    // "Bullets/unit_21/skill_bullet" and "Effects/unit_21/skill_effect". In the unit_31 row,
    // ExtraSkillId("chain") gives 312, and any other name gives 0. Codes should stay unique,
    // because Get stops at the first match.
    std::vector<UnitTemplate> rows = {
        Row("unit_11", "WeaponUnit11", 111, {}, {Shot("bullet")}),
        Row("unit_12", "WeaponUnit12", 121, {}, {Shot("bullet", M::BEZIER, 0.3f)}),
        Row("unit_13", "WeaponUnit13", 131),
        Row("unit_15", "WeaponUnit15", 151),
        Particles(Row("unit_21", "WeaponUnit21", 211, {}, {Shot("bullet"), Shot("skill_bullet", M::BEZIER, 0.3f)}),
                  {"skill_effect"}),
        Row("unit_22", "WeaponUnit22", 221, {}, {Shot("bullet", M::BEZIER, 0.3f)}, {"stun_effect"}),
        Row("unit_23", "WeaponUnit23", 231),
        Row("unit_24", "WeaponUnit24", 241, {}, {Shot("bullet", M::BEZIER, 0.3f)}, {"stun_effect"}),
        Row("unit_25", "WeaponUnit25", 251),
        Row("unit_31", "WeaponUnit31", 311, {{"chain", 312}}, {}, {"skill_effect", "chain_effect"}),
        Row("unit_32", "WeaponUnit32", 321, {}, {Shot("bullet", M::BEZIER, 0.3f)}, {"stun_effect"}),
        Row("unit_33", "WeaponUnit33", 331, {{"common_piercing", 332}}),
        Row("unit_34", "WeaponUnit34", 341, {{"skill2", 342}}, {Shot("bullet"), Shot("skill2_bullet", M::BEZIER, 0.3f)},
            {"skill2_explosion"}),
        Row("unit_35", "WeaponUnit35", 351, {{"bird_strike", 352}, {"speed_increase", 353}},
            {Shot("bullet"), Shot("bird_strike_bullet", M::LINE, 0.3f)}),
        Row("unit_36", "WeaponUnit36", 361, {{"slash", 362}}),
        Row("unit_37", "WeaponUnit37", 371, {{"skill2", 372}},
            {Shot("bullet"), Shot("skill_bullet"), Shot("skill2_bullet", M::BEZIER, 0.3f)},
            {"skill_explosion", "skill2_explosion"}),
        Row("unit_41", "WeaponUnit41", 411, {{"ult", 412}},
            {Shot("bullet"), Shot("skill_bullet"), Shot("skill2_bullet", M::BEZIER, 0.3f)},
            {"skill2_explosion", "skill_ult_explosion"}),
        Row("unit_42", "WeaponUnit42", 421, {{"ult", 422}},
            {Shot("bullet", M::BEZIER, 0.3f), Shot("skill_bullet", M::BEZIER, 0.3f), Shot("ult_bullet")},
            {"skill_explosion", "ult_skill_explosion"}),
        Row("unit_43", "WeaponUnit43", 431, {{"ult", 432}}, {}, {"ult_expl"}),
        Row("unit_44", "WeaponUnit44", 441, {{"ult", 442}}, {}, {"ult_expl"}),
        Row("unit_45", "WeaponUnit45", 451, {{"storm", 452}}, {Shot("bullet")}, {"gale_explosion", "storm_explosion"}),
        Row("unit_46", "WeaponUnit46", 461, {{"ult", 462}}, {Shot("bullet"), Shot("skill_bullet")},
            {"skill_bullet_expl"}),
        Row("unit_47", "WeaponUnit47", 471, {{"ult", 472}},
            {Shot("bullet", M::LINE_PIERCING), Shot("skill_bullet", M::LINE_PIERCING, 0.3f)}, {"skill_explosion"}),
        Row("unit_51", "WeaponUnit51", 511, {{"ult", 512}, {"hammer", 513}, {"range", 514}}, {},
            {"ult_skill_explosion"}),
        Row("unit_52", "WeaponUnit52", 521, {{"ult", 522}, {"ice_flower", 523}}, {Shot("bullet", M::BEZIER, 0.3f)},
            {"ult_skill_explosion", "ice_flower", "snow_storm"}),
        Row("unit_55", "WeaponUnit55", 551, {{"ult", 552}, {"attack_inc", 553}}, {Shot("bullet")},
            {"skill_explosion", "ult_skill_explosion"}),
        Row("unit_57", "WeaponUnit57", 571, {{"ult", 572}}, {}, {"ult_explosion"}),
        Row("unit_58", "WeaponUnit58", 581, {{"ult", 582}}, {Shot("bullet"), Shot("ult_bullet"), Shot("skill_bullet")},
            {"skill_bullet_expl"}),
        Row("unit_68", std::string(WeaponRegistry::PLAIN_RANGED), 0, {}, {Shot("bullet")}),
    };
    // Row has no parameter for this id, so it is set once the table exists. A value above 0 is
    // what makes RegisterUnit add the coin skill component.
    for (UnitTemplate& row : rows) {
        if (row.code == "unit_15") {
            row.coins_when_summon_skill = 153;
        }
    }
    return rows;
}

} // namespace

const UnitTemplates& UnitTemplates::Default() {
    // Built on first use and kept until the program ends, so pointers that Get returns from this
    // table stay valid as long.
    static const UnitTemplates table(GameRows());
    return table;
}

const UnitTemplate* UnitTemplates::Get(std::string_view code) const {
    for (const UnitTemplate& row : m_rows) {
        if (row.code == code) {
            return &row;
        }
    }
    return nullptr;
}

// Matches static units to rows by ModelId. An empty result means every static unit has a row; the
// check only reports and registers nothing.
std::vector<std::string> UnitTemplates::Missing(const static_data::StaticData& static_data) const {
    std::vector<std::string> missing;
    for (const auto& row : static_data.Units().All()) {
        if (Get(row.second.ModelId) == nullptr) {
            core::GameLogger::error("[UnitTemplates] No unit template for " + row.second.ModelId);
            missing.push_back(row.second.ModelId);
        }
    }
    return missing;
}

// The unit itself goes to the given path, while its projectiles and effects go to paths made from
// row.code. The two differ for the universal units: the ranged one is registered at the configured
// path, its projectile at "Bullets/universal_ranged/bullet".
void UnitTemplates::RegisterUnit(engine::Engine& engine, const UnitTemplate& row, const std::string& path) {
    for (const BulletTemplate& bullet : row.bullets) {
        const std::string bullet_path = row.BulletPath(bullet.key);
        // The projectile and its path are captured by value, because the row may be a temporary,
        // as it is for the universal units, and is gone by the time an object is built.
        engine.RegisterTemplate(bullet_path, [bullet, bullet_path](engine::GameObject& object) {
            object.AddComponent<BulletView>().Configure(bullet, bullet_path);
        });
    }
    for (const std::string& effect : row.effects) {
        RegisterEffectTemplate(engine, row.EffectPath(effect));
    }
    for (const std::string& effect : row.particle_effects) {
        RegisterParticlesTemplate(engine, row.EffectPath(effect));
    }
    // A unit whose model is unknown here takes the plain weapon of its attack type: melee without projectiles.
    const auto attack_type =
        row.bullets.empty() ? static_data::UnitAttackType::MELEE : static_data::UnitAttackType::RANGED;
    // The row is copied for the same reason, but the engine is held by reference and must outlive
    // the registered template.
    engine.RegisterTemplate(path, [&engine, row, attack_type](engine::GameObject& object) {
        // UnitView::Awake finds "Content" and "TypeIndicator" by these names, so both children,
        // and the indicator's renderer, are made before the UnitView is added. A renamed child
        // would leave the unit without facing or without its rarity mark.
        engine.CreateObject("Content", &object);
        engine::GameObject& indicator = engine.CreateObject("TypeIndicator", &object);
        indicator.GetTransform().SetLocalPosition(engine::Vector3(-0.4f, -0.4f, 0.0f));
        indicator.AddComponent<engine::SpriteRenderer>();
        object.AddComponent<UnitView>().SetTypeIndicatorSprites(TypeMarks());
        // The mana bar above the unit; it shows itself only for a weapon with a mana-driven skill.
        engine::GameObject& mana = engine.CreateObject("ManaBar", &object);
        mana.GetTransform().SetLocalPosition(engine::Vector3(0.0f, -0.6f, 0.0f));
        engine.CreateObject("Fill", &mana).AddComponent<engine::SpriteRenderer>();
        mana.AddComponent<ManaBarView>();
        // The weapon, and any skill component that belongs to the unit, must sit on the object
        // before UnitView::Init runs, since Init collects them once and keeps the pointers.
        WeaponRegistry::AddWeapon(object, row.weapon, attack_type).Configure(row);
        if (row.coins_when_summon_skill > 0) {
            object.AddComponent<SkillCoinsWhenSummon>().Configure(row);
        }
    });
}

void UnitTemplates::Register(engine::Engine& engine, const BattlePrefabPaths& paths) const {
    for (const UnitTemplate& row : m_rows) {
        RegisterUnit(engine, row, row.TemplatePath());
    }
    // With no projectiles this row resolves to the melee attack type, while the ranged one below
    // lists a plain shot and so resolves to ranged. Both use skill id 0 and no further skills.
    RegisterUnit(engine, Row("universal_melee", std::string(WeaponRegistry::PLAIN_MELEE), 0),
                 paths.universal_unit_melee);
    RegisterUnit(engine, Row("universal_ranged", std::string(WeaponRegistry::PLAIN_RANGED), 0, {}, {Shot("bullet")}),
                 paths.universal_unit_ranged);
    // The collider child is created before the group view is added, so it already exists when that
    // component starts.
    engine.RegisterTemplate(paths.unit_group, [&engine](engine::GameObject& object) {
        engine::GameObject& collider = engine.CreateObject("AttackCollider", &object);
        collider.AddComponent<AttackCollider>();
        object.AddComponent<UnitGroupView>();
    });
    // An empty template is enough here: UnitView::Appear makes the object, places and scales it,
    // and destroys it when the unit is shown.
    engine.RegisterTemplate(paths.unit_summon_particles, [](engine::GameObject&) {});
    // Only the paths are used; the keys of the two maps play no part in the registration.
    for (const auto* effects : {&paths.merge_particles, &paths.upgrade_particles}) {
        for (const auto& [code, path] : *effects) {
            RegisterParticlesTemplate(engine, path);
        }
    }
}

} // namespace battle
