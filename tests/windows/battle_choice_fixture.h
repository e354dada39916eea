/*
 * Prepares a complete battle in which tests can open choice windows, click through them and decide
 * when adverts finish and requests are answered. The constructor connects the process-wide hooks,
 * the window templates and the request service to objects the fixture owns, and the destructor
 * disconnects them so that nothing points at a dead fixture. A test calls Start() before anything
 * that reads the playfield, then alternates clicks with frames. Requests stay pending in the fake
 * client until AnswerOldest() completes them, and that gap is where tests check what must not have
 * happened yet.
 */
#pragma once

#include "battle/player_component.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "core/assets_manager.h"
#include "core/build_settings.h"
#include "core/buttons_dictionary.h"
#include "engine/fake_http_client.h"
#include "engine/ui/event_system.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic_raycaster.h"
#include "foundation/game_hooks.h"
#include "match/match_fixture.h"
#include "match/summon_controller.h"
#include "network/query_manager.h"
#include "network/server_bank_pack.h"
#include "player/player_fixture.h"
#include "player/user_bank_packs.h"
#include "player/user_items.h"
#include "support/meta_fakes.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "ui/event_system_bridge.h"
#include "ui/floating_text.h"
#include "ui_views/views_hooks.h"
#include "windows/window_templates.h"
#include "windows_fixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace windows_test {

// Keeps every advert shown for the test to complete.
class RecordingAdvertising : public player_test::FakeAdvertising {
public:
    // The second callback is dropped, so a test can only complete an advert or leave it hanging.
    // Both vectors grow together: completes[i] belongs to shown[i].
    void ShowAdPoint(int32_t advert_id, std::function<void(const network::AdOptions&)> on_complete,
                     std::function<void()>) override {
        shown.push_back(advert_id);
        completes.push_back(std::move(on_complete));
    }
    std::vector<int32_t> shown;
    std::vector<std::function<void(const network::AdOptions&)>> completes;
};

// A seeded battle of the match rules on a 1080 x 1920 screen with the game's windows on the battle's window
// service, the request service on scripted HTTP and a recording advertising service; texts read "[key]". Driven
// through the UI driver on the manual clock.
class BattleChoiceTest : public match_test::MatchFixture {
public:
    static constexpr const char* FLOATING_TEXT = "Prefabs/UI/FloatingText";

    explicit BattleChoiceTest(std::map<std::string, std::string> overrides = {})
        : MatchFixture(std::move(overrides)) {
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        core::BuildSettings::SetGameType(core::GameTypeEnum::Game);
        test_support::AddWindowServiceDumps();
        data->SetPlayerState(&players.PlayerState());
        foundation::GameHooks& hooks = foundation::Hooks();
        // Parameters follow the key, each after a space: key "left" with parameter "2" reads
        // "[left] 2". Tests can thus look for labels by key, with no language data loaded.
        hooks.localize = [](std::string_view key, const std::vector<std::string>& parameters) {
            std::string text = "[" + std::string(key) + "]";
            for (const std::string& parameter : parameters) {
                text += " " + parameter;
            }
            return text;
        };
        // The amount is read at each call, so a later SetItems() is seen without setting the hook
        // again.
        hooks.user_item_amount = [this](int item_id) -> std::optional<std::int64_t> {
            return user->Items()->Get(item_id);
        };
        // It returns the member as it stands when called, which is null until the layer is created
        // a few lines below.
        hooks.hud_top_layer = [this]() -> engine::GameObject* { return top_layer; };
        core::AssetsManager::Create();
        auto& events = engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        ui::EventSystemBridge::Install(events);
        top_layer = &engine.CreateObject("Top");
        top_layer->AddComponent<engine::Canvas>();
        ui::FloatingText::RegisterTemplate(engine, FLOATING_TEXT);
        ui::FloatingText::SetDefaultTemplate([] { return std::string(FLOATING_TEXT); });
        ui_views::Hooks().player = &players;

        for (core::ButtonPrefab kind : core::ALL_BUTTON_PREFABS) {
            root.buttons.Set(kind, "Prefabs/Buttons/" + std::string(core::ButtonPrefabName(kind)));
        }
        // This follows the loop so that the dictionary passed in already has a path for each
        // button kind.
        windows::RegisterWindowTemplates(engine, root.buttons);
        root.controller = controller;
        windows::SetRoot(&root);

        auto client = std::make_unique<engine::FakeHttpClient>();
        // The pointer is taken before ownership moves to the engine; afterwards the unique_ptr is
        // empty.
        http = client.get();
        engine.SetHttpClient(std::move(client));
        request_context =
            std::make_unique<player_test::UserRequestContext>(engine.GetClock(), engine.Device(), players);
        // Fixed settings keep runs alike. The requests go to the fake client above, not to a real
        // server.
        network::QueryManagerSettings query_settings;
        query_settings.salt = "TestSalt0123abcd";
        query_settings.server = "http://127.0.0.1:8080/";
        query_settings.rnd_seed = 7;
        queries = std::make_unique<network::QueryManager>(engine, *request_context, query_settings);
        // Through this updater the "user" part of an answer reaches the player.
        queries->SetServerDataUpdater(&players.Updater());
        players.SetQueryManager(queries.get());
        players.SetRequestContext(request_context.get());
        players.SetAdvertising(&advertising);
        driver.Frames(1);
    }
    ~BattleChoiceTest() override {
        // The advertising, query manager and request context are members of this class and are
        // destroyed before the inherited player objects, so the pointers are cleared while both
        // sides still exist.
        players.SetAdvertising(nullptr);
        players.SetQueryManager(nullptr);
        players.SetRequestContext(nullptr);
        windows::SetRoot(nullptr);
        // The hooks set in the constructor capture this fixture and are global; left in place,
        // they would be called on a destroyed object by the next test.
        foundation::Hooks() = foundation::GameHooks{};
        ui::FloatingText::SetDefaultTemplate(nullptr);
        ui_views::Hooks() = ui_views::ViewsHooks{};
    }

    // The battle, a frame later.
    battle::PlayfieldView& Start() {
        battle::PlayfieldView& view = StartMatch();
        driver.Frames(1);
        return view;
    }
    battle::PlayerComponent& Side() const { return playfield->Player(); }
    match::SummonController& Summon() const {
        return *Side().GetGameObject().GetComponent<match::SummonController>();
    }
    // The pointer is borrowed and goes stale once the window is destroyed, so ask again after each
    // step that may replace the window.
    ui::AbstractWindow* Current() const { return controller->CurrentScreen().Value().Get(); }
    template <class T> T* Open() const { return controller->GetOpenWindow<T>(); }
    // Static unit ids of the side's units, in stepping order.
    std::vector<int> FieldUnits() const {
        std::vector<int> ids;
        for (battle::UnitViewBase* unit : Side().GetAllUnits()) {
            // A unit without static data is listed as 0 rather than skipped, so the length is
            // still the number of units on the side.
            ids.push_back(unit->StaticUnit() != nullptr ? unit->StaticUnit()->Id : 0);
        }
        return ids;
    }
    // Every cell of the side taken by a test unit of that static unit.
    void FillCells(int unit_id) {
        // Afterwards the side has no empty cell left for a summon.
        for (battle::UnitPositionView* cell : Side().Positions()->All()) {
            Place(Side(), cell->Id(), unit_id);
        }
    }
    void SetItems(const std::string& items_json) {
        // The argument is only the inner object: {"2": 500} becomes a user record whose items hold
        // 500 of item 2.
        const network::ServerUser record =
            engine::json::ReadText<network::ServerUser>(R"({"items": )" + items_json + "}");
        user->Update(&record);
    }
    void AddPacks(const std::vector<network::ServerBankPack>& packs) {
        std::map<int32_t, network::ServerBankPack> all;
        for (const network::ServerBankPack& pack : packs) {
            // When two packs share an id, emplace keeps the first.
            all.emplace(pack.Id, pack);
        }
        user->BankPacks()->Update(all, std::nullopt);
    }
    int Sent(const std::string& action) const {
        int count = 0;
        for (const auto& entry : http->Requests()) {
            // The match is on raw text with no space after the colon, and a request counts once at
            // most.
            count += entry.request.body.find("\"action\":\"" + action + "\"") != std::string::npos ? 1 : 0;
        }
        return count;
    }
    void AnswerOldest(const std::string& body = R"({"user": {}})") {
        // A failure here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(http->CompleteOldest(engine::FakeHttpClient::Ok(body)));
        driver.Frames(1);
    }
    // Clicks the shown button labelled so; a failure when there is none.
    bool Press(const std::string& label) {
        engine::GameObject* text = driver.FindText(label);
        if (text == nullptr) {
            ADD_FAILURE() << "no button \"" << label << "\" on\n" << driver.ScreenDump();
            return false;
        }
        // The text sits on a child object, so the click goes to its parent, the button.
        return driver.Click(*text->Parent());
    }
    bool Paused(const std::string& tag) const {
        // This looks for one tag. The battle may still be paused under another, which IsPaused()
        // covers.
        const std::vector<std::string>& tags = playfield->PauseTags();
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    }

    test_support::UiDriver driver{engine};
    FakeRoot root;
    engine::GameObject* top_layer = nullptr;
    RecordingAdvertising advertising;
    engine::FakeHttpClient* http = nullptr;
    std::unique_ptr<player_test::UserRequestContext> request_context;
    // Declared after request_context because it refers to it: members are destroyed in reverse
    // order, so the manager goes first.
    std::unique_ptr<network::QueryManager> queries;
};

} // namespace windows_test
