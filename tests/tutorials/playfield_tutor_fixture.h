#pragma once

#include "battle/damage_data.h"
#include "battle/monster_view.h"
#include "battle/playfield_view.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "battle/unit_view.h"
#include "core/assets_manager.h"
#include "core/base_prefabs.h"
#include "core/button_prefab.h"
#include "hud/battle_hud_fixture.h"
#include "network/server_user.h"
#include "static_data/unit.h"
#include "tutorials/playfield_tutor_controller_base.h"
#include "tutorials/playfield_tutor_factory.h"
#include "tutorials/tutor_root.h"
#include "tutorials/tutor_task_view.h"
#include "tutorials/tutor_templates.h"
#include "windows/window_templates.h"
#include "windows/windows_fixture.h"
#include "windows/windows_root.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tutorials_test {

// Four quiet waves (one monster each, far apart): the battle stays in its wave until a test moves it on.
inline const char* TUTOR_WAVES = R"({
  "1":{"id":1,"lvl":0,"mnstr":1,"def":0,"cnt":1,"int":0,"delay":100000,"stpnts":0},
  "2":{"id":2,"lvl":1,"mnstr":1,"def":0,"cnt":1,"int":0,"delay":100000,"stpnts":0},
  "3":{"id":3,"lvl":2,"mnstr":1,"def":0,"cnt":1,"int":0,"delay":100000,"stpnts":0},
  "4":{"id":4,"lvl":3,"mnstr":1,"def":0,"cnt":1,"int":0,"delay":100000,"stpnts":0}
})";

// A scripted tutorial battle started as the game starts one (StartGame with the player's tutorial step and the
// add_tutor hook), in front of the real battle HUD, with the game's windows on the battle's window service.
class PlayfieldTutorTest : public hud_test::BattleHudTest {
public:
    explicit PlayfieldTutorTest(std::map<std::string, std::string> overrides = {})
        : BattleHudTest(WithTutorWaves(std::move(overrides))) {
        with_bot = false;
        core::AssetsManager::Create();
        for (core::ButtonPrefab kind : core::ALL_BUTTON_PREFABS) {
            root.buttons.Set(kind, "Prefabs/Buttons/" + std::string(core::ButtonPrefabName(kind)));
        }
        windows::RegisterWindowTemplates(engine, root.buttons);
        root.controller = controller;
        windows::SetRoot(&root);
        tutor_prefabs = &engine.CreateObject("Prefabs").AddComponent<core::BasePrefabs>();
        tutorials::RegisterTutorTemplates(engine, *tutor_prefabs);
        tutor_root = std::make_unique<tutorials::HudTutorRoot>(hud, tutor_prefabs);
        tutorials::SetRoot(tutor_root.get());
    }
    ~PlayfieldTutorTest() override {
        // A script's clean-up runs when its battle goes and asks this fixture for the HUD: the battle goes while the
        // fixture is whole, not in a base's destructor.
        holder.Set(nullptr);
        engine.UnloadScene();
        engine.RunFrames(1);
        tutorials::SetRoot(nullptr);
        windows::SetRoot(nullptr);
    }

    static std::map<std::string, std::string> WithTutorWaves(std::map<std::string, std::string> overrides) {
        overrides.emplace("waves", TUTOR_WAVES);
        return overrides;
    }

    tutorials::PlayfieldTutorServices Services() {
        tutorials::PlayfieldTutorServices services;
        services.hud = [this] { return hud; };
        return services;
    }
    void SetTutor(int step) {
        const auto record = engine::json::ReadText<network::ServerUser>(
            R"({"info": {"uid": ")" + user->Uid() + R"(", "tutor": )" + std::to_string(step) + "}}");
        user->Update(&record);
    }
    void Own(const std::string& units) {
        const auto record = engine::json::ReadText<network::ServerUser>(R"({"units": )" + units + "}");
        user->Update(&record);
    }

    // Starts the battle of the tutorial step through the battle's own start with the hook installed; a frame passes
    // when `frame`.
    template <class T = tutorials::PlayfieldTutorControllerBase> T& StartTutor(int step, bool frame = true) {
        BuildHud();
        SetTutor(step);
        battle::BattleContext context = MatchContext();
        context.hooks.add_tutor = tutorials::MakeAddTutorHook(Services());
        bool started = false;
        battle::PlayfieldView::StartGame(context).Then([&] { started = true; });
        EXPECT_TRUE(started);
        playfield = holder.Get();
        if (frame) {
            driver.Frames(1);
        }
        auto* tutor = dynamic_cast<T*>(playfield->TutorController());
        EXPECT_NE(tutor, nullptr);
        return *tutor;
    }

    // Summons through the side's summon rules; the static unit ids that came.
    std::vector<int> SummonIds(int count) {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) {
            battle::UnitView* unit = Summons().Summon();
            ids.push_back(unit != nullptr && unit->StaticUnit() != nullptr ? unit->StaticUnit()->Id : 0);
        }
        return ids;
    }
    // The player's drag from one cell to another, settled.
    bool Drag(battle::UnitPositionView& from, battle::UnitPositionView& to) {
        auto* tutor = dynamic_cast<const match::TutorRules*>(playfield->TutorController());
        if (tutor != nullptr && !tutor->CanMoveFromTo(from, to)) {
            return false;
        }
        const bool moved = Side().Positions()->Drag(from, to);
        driver.Advance(2.0);
        return moved;
    }
    battle::UnitPositionView& Cell(int id) const { return *Side().Positions()->GetById(id); }
    battle::UnitPositionView* CellOf(int unit_id) const {
        for (battle::UnitViewBase* unit : Side().GetAllUnits()) {
            if (unit->StaticUnit() != nullptr && unit->StaticUnit()->Id == unit_id && unit->Group() != nullptr) {
                return unit->Group()->Position();
            }
        }
        return nullptr;
    }
    // Spawns a monster of the current wave and kills it.
    void KillWaveMonster(int count = 1) {
        for (int i = 0; i < count; ++i) {
            playfield->Wave().SpawnWaveMonster();
        }
        const std::vector<battle::MonsterView*> living = playfield->Wave().Monsters();
        for (battle::MonsterView* monster : living) {
            battle::DamageData hit;
            hit.Damage = 1e9f;
            hit.IsCurrentPlayer = true;
            hit.DamageType = battle::DamageType::Physical;
            monster->Attack(hit);
        }
    }
    void ToWave(int index) {
        while (playfield->Wave().CurrentWaveIndex().Value() < index) {
            playfield->Wave().NextWave();
        }
    }
    // The six controls the scripts hide, active or not, in the order mythic, upgrades, gamble, speed-up, missions,
    // settings.
    std::vector<bool> SixControlsActive() const {
        hud::InGameContent& content = Battle();
        const engine::Component* controls[] = {content.MythicButton(),       content.UpgradesButton(),
                                               content.SummonByTypeButton(), content.GetSpeedUpButton(),
                                               content.BtnMissions(),        content.BtnSettings()};
        std::vector<bool> active;
        for (const engine::Component* control : controls) {
            active.push_back(control != nullptr && control->GetGameObject().ActiveSelf());
        }
        return active;
    }
    int64_t WaveCoins() const { return Side().WaveCoin(); }
    int64_t SpecialCoins() const { return Side().WaveSpecialCoin(); }
    void EndBattleObjects() {
        engine.Destroy(playfield->GetGameObject());
        playfield = nullptr;
        holder.Set(nullptr);
        driver.Frames(1);
    }

    // The task line's text, or "<none>" without one.
    static std::string TaskText() {
        tutorials::TutorTaskView* task = tutorials::TutorTaskView::Instance();
        return task != nullptr && task->Text() != nullptr ? task->Text()->Text() : "<none>";
    }

    windows_test::FakeRoot root;
    core::BasePrefabs* tutor_prefabs = nullptr;
    std::unique_ptr<tutorials::HudTutorRoot> tutor_root;
};

} // namespace tutorials_test
