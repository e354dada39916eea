#pragma once

#include "engine/ui/event_system.h"
#include "foundation/game_hooks.h"
#include "hud/battle/battle_hud_services.h"
#include "hud/battle/in_game_content.h"
#include "hud/hud_content.h"
#include "hud/hud_controller.h"
#include "match/match_fixture.h"
#include "match/player_unit_upgrades.h"
#include "match/summon_controller.h"
#include "player/user_items.h"
#include "support/ui_driver.h"
#include "ui/abstract_window.h"
#include "ui/event_system_bridge.h"
#include "ui/floating_text.h"
#include "ui_views/views_hooks.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hud_test {

// Records the windows the battle buttons ask for.
class RecordingOpeners : public hud::IBattleWindowOpeners {
public:
    ui::AbstractWindow* MissionsWindow() override {
        opened.emplace_back("MissionsWindow");
        return nullptr;
    }
    ui::AbstractWindow* PauseWindow() override {
        opened.emplace_back("PauseWindow");
        return nullptr;
    }
    ui::AbstractWindow* MythicUnitsWindow(player::UserUnit* unit) override {
        opened.emplace_back(unit == nullptr ? "MythicUnitsWindow" : "MythicUnitsWindow unit");
        return nullptr;
    }
    std::vector<std::string> opened;
};

// A seeded battle of the match rules on a 1080 x 1920 screen with the real HUD root in front of it, built as the game
// builds it; texts are their keys followed by their parameters; floating texts rise in the HUD's top layer. Driven
// through the UI driver on the manual clock.
class BattleHudTest : public match_test::MatchFixture {
public:
    static constexpr const char* FLOATING_TEXT = "Prefabs/UI/FloatingText";

    explicit BattleHudTest(std::map<std::string, std::string> overrides = {}) : MatchFixture(std::move(overrides)) {
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        data->SetPlayerState(&players.PlayerState());
        auto& events = engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        ui::EventSystemBridge::Install(events);
        foundation::GameHooks& hooks = foundation::Hooks();
        hooks.localize = [](std::string_view key, const std::vector<std::string>& parameters) {
            std::string text(key);
            for (const std::string& parameter : parameters) {
                text += " " + parameter;
            }
            return text;
        };
        hooks.user_item_amount = [this](int item_id) -> std::optional<std::int64_t> {
            return user->Items()->Get(item_id);
        };
        hooks.hud_top_layer = [this]() -> engine::GameObject* { return hud != nullptr ? hud->HudTopLayer() : nullptr; };
        ui::FloatingText::RegisterTemplate(engine, FLOATING_TEXT);
        ui::FloatingText::SetDefaultTemplate([] { return std::string(FLOATING_TEXT); });
        ui_views::Hooks().player = &players;
        players.SetCurrentUser(user.get());

        hud::HudServices services;
        services.player = &players;
        services.playfield = &holder;
        services.windows = [this] { return controller; };
        services.battle_windows = &openers;
        hud = &hud::HUDController::Create(nullptr, std::move(services));
        driver.Frames(1);
    }
    ~BattleHudTest() override {
        foundation::Hooks() = foundation::GameHooks{};
        ui::FloatingText::SetDefaultTemplate(nullptr);
        ui_views::Hooks() = ui_views::ViewsHooks{};
    }

    // Builds the HUD as the load's completion does (the first battle does it when the test has not).
    void BuildHud() {
        if (!hud->IsBuilt()) {
            hud->InitHud();
            driver.Frames(1);
        }
    }
    // The battle half of the content and its view.
    engine::GameObject& InGame() const { return *hud->Content()->InGameContent(); }
    hud::InGameContent& Battle() const { return *InGame().GetComponent<hud::InGameContent>(); }

    // Starts the battle and lets a frame pass.
    battle::PlayfieldView& Start() {
        BuildHud();
        battle::PlayfieldView& view = StartMatch();
        driver.Frames(1);
        return view;
    }
    void EndMatch() {
        if (playfield != nullptr) {
            engine.Destroy(playfield->GetGameObject());
            playfield = nullptr;
        }
        holder.Set(nullptr);
        driver.Frames(1);
    }
    battle::PlayerComponent& Side() const { return playfield->Player(); }
    match::SummonController& Summons() const { return *Side().GetGameObject().GetComponent<match::SummonController>(); }
    match::PlayerUnitUpgrades& Upgrades() const {
        return *Side().GetGameObject().GetComponent<match::PlayerUnitUpgrades>();
    }
    int64_t Amount(const static_data::Item* item) const { return user->Items()->Get(item); }
    void SetAmount(const static_data::Item* item, int64_t amount) { user->Items()->Set(item->Id, amount); }
    const static_data::Item* WaveCoin() const { return data->Items().WaveCoin(); }
    const static_data::Item* SpecialCoin() const { return data->Items().WaveSpecialCoin(); }
    // The texts of the floating texts now in the HUD's top layer.
    std::vector<std::string> Floating() const {
        std::vector<std::string> texts;
        for (ui::FloatingText* text : engine.FindObjectsOfType<ui::FloatingText>(true)) {
            texts.push_back(text->Text());
        }
        return texts;
    }
    bool Floats(const std::string& text) const {
        const std::vector<std::string> texts = Floating();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    int CountLogs(const std::string& part) const {
        return static_cast<int>(std::count_if(
            logs.begin(), logs.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }

    RecordingOpeners openers;
    test_support::UiDriver driver{engine};
    hud::HUDController* hud = nullptr;
};

} // namespace hud_test
