/*
 * Describes in code the object trees a battle instantiates. Each registration stores a function
 * under a path; the function later receives a new object and adds its children and components, so
 * registering builds no objects. RegisterBattleTemplates registers the playfield, works out which
 * monsters need the slider bar, registers one template per monster prefab, and then adds the text,
 * effect and unit templates. The playfield and monster functions keep a reference to the engine,
 * so they are valid only while it lives.
 */
#include "battle/battle_templates.h"

#include "battle/explosion_animation.h"
#include "battle/health_bar_sprite_view.h"
#include "battle/health_bar_view.h"
#include "battle/monster_view.h"
#include "battle/monsters_path.h"
#include "battle/player_component.h"
#include "battle/playfield_objects.h"
#include "battle/playfield_view.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "battle/unit_templates.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "core/settings.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/animator_controller.h"
#include "engine/widgets/image.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite_renderer.h"
#include "static_data/monster.h"
#include "static_data/static_data.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace battle {

namespace {

// Fills one side's object: the side component first, then the monsters' path, then the unit cells.
// Both sides of the playfield go through here and differ only in their layout.
void BuildSide(engine::Engine& engine, engine::GameObject& side_object, const PlayfieldLayout::Side& layout) {
    side_object.AddComponent<PlayerComponent>();
    engine::GameObject& path_object = engine.CreateObject("Path", &side_object);
    int index = 0;
    for (const engine::Vector3& corner : layout.path) {
        // The index rises after use, so three corners give Point0, Point1 and Point2 in the
        // layout's order.
        engine::GameObject& point = engine.CreateObject("Point" + std::to_string(index++), &path_object);
        // Corners are relative to the path object, so moving the side moves its whole path along.
        point.GetTransform().SetLocalPosition(corner);
        point.AddComponent<MonstersPathPoint>();
    }
    // Added once all the points exist, so the component never sees a half-built path.
    path_object.AddComponent<MonstersPath>();
    engine::GameObject& cells_object = engine.CreateObject("Cells", &side_object);
    std::vector<UnitPositionView*> cells;
    for (const PlayfieldLayout::Cell& cell : layout.cells) {
        // The cell's id reaches the object only as its name; the vector below keeps the order of
        // the layout and does not sort by id.
        engine::GameObject& cell_object = engine.CreateObject(std::to_string(cell.id), &cells_object);
        cell_object.GetTransform().SetLocalPosition(cell.position);
        cells.push_back(&cell_object.AddComponent<UnitPositionView>());
    }
    cells_object.AddComponent<UnitPositionsView>().SetCells(std::move(cells));
}

} // namespace

// The bar kind and the decoration are captured by value at registration, so all monsters made from
// one registration are built alike. Changing either means registering the prefab again.
void RegisterMonsterTemplate(engine::Engine& engine, const std::string& prefab, bool slider_bar,
                             std::function<void(engine::GameObject&)> decorate) {
    engine.RegisterTemplate("Monsters/" + prefab, [&engine, slider_bar, decorate](engine::GameObject& object) {
        engine::GameObject& content = engine.CreateObject("Content", &object);
        (void)content;
        engine::GameObject& bar = engine.CreateObject("HealthBar", &object);
        // The offset is local, so the bar stays 0.8 units above the monster's origin as the
        // monster moves.
        bar.GetTransform().SetLocalPosition(engine::Vector3(0.0f, 0.8f, 0.0f));
        // At this point the bar is an empty object. Its parts and its own view follow below, so
        // MonsterView cannot rely on them at the moment it is added.
        object.AddComponent<MonsterView>();
        if (slider_bar) {
            engine::GameObject& slider = engine.CreateObject("Slider", &bar);
            slider.AddComponent<engine::RectTransform>();
            slider.AddComponent<engine::Slider>();
            engine::GameObject& fill = engine.CreateObject("Fill", &bar);
            fill.AddComponent<engine::RectTransform>();
            fill.AddComponent<engine::Image>();
            engine::GameObject& text = engine.CreateObject("Text", &bar);
            text.AddComponent<engine::RectTransform>();
            text.AddComponent<engine::RichText>();
            // The bar's view goes on after the slider, fill and text, so that all three already
            // stand beneath the bar.
            bar.AddComponent<HealthBarView>();
        } else {
            engine::GameObject& fill = engine.CreateObject("Fill", &bar);
            fill.AddComponent<engine::SpriteRenderer>();
            bar.AddComponent<HealthBarSpriteView>();
        }
        // Calling an empty std::function throws, and an empty one is the default, so it has to be
        // tested first.
        if (decorate) {
            decorate(object);
        }
    });
}

void RegisterEffectTemplate(engine::Engine& engine, const std::string& path) {
    // Built on the first call and then shared by all effect templates and their instances, which
    // is why it is const. Being static, it is also usable in the function below without a capture,
    // and it outlives the call that registers the template.
    static const std::shared_ptr<const engine::AnimatorController> states = [] {
        auto controller = std::make_shared<engine::AnimatorController>("stand-in effect");
        controller->AddState(ExplosionAnimation::IN, EFFECT_STATES.in, false);
        controller->AddState(ExplosionAnimation::IDLE, EFFECT_STATES.idle, false);
        controller->AddState(ExplosionAnimation::OUT, EFFECT_STATES.out, false);
        controller->AddState(ExplosionAnimation::EXPLOSION, EFFECT_STATES.explosion, false);
        return controller;
    }();
    engine.RegisterTemplate(path, [](engine::GameObject& object) {
        // The animator has its states before ExplosionAnimation arrives, so that component never
        // meets an animator without a controller.
        object.AddComponent<engine::Animator>().SetController(states);
        object.AddComponent<ExplosionAnimation>();
    });
}

void RegisterParticlesTemplate(engine::Engine& engine, const std::string& path) {
    engine.RegisterTemplate(path, [](engine::GameObject& object) {
        engine::ParticleSystem& particles = object.AddComponent<engine::ParticleSystem>();
        particles.Main().loop = false;
        particles.Main().duration = PARTICLES_DURATION;
    });
}

void RegisterBattleTemplates(engine::Engine& engine, const BattlePrefabPaths& paths,
                             const static_data::StaticData& static_data, const PlayfieldLayout& layout) {
    // The layout is copied into the function, since the caller's own may be gone by the time a
    // playfield is instantiated.
    engine.RegisterTemplate(paths.playfield, [&engine, layout](engine::GameObject& object) {
        BuildSide(engine, engine.CreateObject("PlayerSide", &object), layout.player);
        BuildSide(engine, engine.CreateObject("PartnerSide", &object), layout.partner);
        engine.CreateObject("Monsters", &object);
        engine::GameObject& player_parent = engine.CreateObject("PlayerBackParent", &object);
        engine.CreateObject("PlayerBack", &player_parent);
        engine::GameObject& partner_parent = engine.CreateObject("PartnerBackParent", &object);
        engine.CreateObject("PartnerBack", &partner_parent);
        // Added last, when both sides, the monsters container and the backs are already in the
        // tree.
        object.AddComponent<PlayfieldView>();
    });
    // Bosses and hunt monsters carry the slider bar, every other monster the sprite bar.
    std::set<std::int32_t> big;
    // The set holds monster ids, so a boss of several waves enters once. A BossId of 0 counts as
    // no boss.
    for (const auto& row : static_data.Waves().All()) {
        if (row.second.BossId != 0) {
            big.insert(row.second.BossId);
        }
    }
    // Settings may be absent; then only the wave bosses get the slider bar.
    if (const core::Settings* settings = static_data.Settings()) {
        for (const core::Settings::HuntMonster& hunt : settings->HuntMonstersIds) {
            big.insert(hunt.Id);
        }
    }
    std::set<std::string> prefabs;
    for (const auto& row : static_data.Monsters().All()) {
        // Monsters may share a prefab. The insert succeeds only for the first row that names it,
        // and that row settles which bar the template gets; rows without a prefab register
        // nothing.
        if (!row.second.Prefab.empty() && prefabs.insert(row.second.Prefab).second) {
            RegisterMonsterTemplate(engine, row.second.Prefab, big.count(row.first) != 0);
        }
    }
    engine.RegisterTemplate(paths.life_change_text,
                            [](engine::GameObject& object) { object.AddComponent<LifeChangeText>(); });
    engine.RegisterTemplate(paths.drop_on_playfield,
                            [](engine::GameObject& object) { object.AddComponent<PlayfieldDropLabel>(); });
    // The list holds addresses to spare copies of the two path strings.
    for (const std::string* effect : {&paths.stan_effect, &paths.defence_decrease_effect}) {
        RegisterEffectTemplate(engine, *effect);
    }
    UnitTemplates::Default().Register(engine, paths);
}

} // namespace battle
