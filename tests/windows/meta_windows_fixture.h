#pragma once

#include "engine/fake_http_client.h"
#include "engine/json.h"
#include "network/query_manager.h"
#include "player/player_fakes.h"
#include "player/player_fixture.h"
#include "player_windows_fixture.h"
#include "windows/bank_store.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace windows_test {

// The lobby's claim windows over the current player: a request service on a fake HTTP client, a recording root of
// the player state (its claimed drops) and a recording store.
class MetaWindowsTest : public PlayerWindowsTest {
public:
    class RecordingStore : public windows::IBankStore {
    public:
        void MakePurchase(int32_t bank_pack_id, const std::string& product_id, const std::string&,
                          const std::map<std::string, std::string>&) override {
            purchases.emplace_back(bank_pack_id, product_id);
        }
        std::vector<std::pair<int32_t, std::string>> purchases;
    };

    explicit MetaWindowsTest(const std::map<std::string, std::string>& tables) : PlayerWindowsTest(tables) {
        auto client = std::make_unique<engine::FakeHttpClient>();
        http = client.get();
        engine.SetHttpClient(std::move(client));
        request_context = std::make_unique<player_test::UserRequestContext>(engine.GetClock(), engine.Device(), context);
        network::QueryManagerSettings settings;
        settings.salt = "TestSalt0123abcd";
        settings.server = "http://127.0.0.1:8080/";
        settings.rnd_seed = 7;
        queries = std::make_unique<network::QueryManager>(engine, *request_context, settings);
        queries->SetServerDataUpdater(&context.Updater());
        context.SetQueryManager(queries.get());
        context.SetRequestContext(request_context.get());
        context.SetRoot(&game_root);
        windows::SetBankStore(&store);
    }
    ~MetaWindowsTest() override {
        // The windows end before the player they show, as the game's reload closes them first.
        for (ui::AbstractWindow* window : engine.FindObjectsOfType<ui::AbstractWindow>()) {
            engine.Destroy(window->GetGameObject());
        }
        windows::SetBankStore(nullptr);
        context.SetRoot(nullptr);
        context.SetQueryManager(nullptr);
        context.SetRequestContext(nullptr);
    }

    // The requests sent, in order, as JSON (after their signature).
    std::vector<engine::json::Json> SentRequests() const {
        std::vector<engine::json::Json> sent;
        for (const auto& entry : http->Requests()) {
            sent.push_back(engine::json::Parse(entry.request.body.substr(32)));
        }
        return sent;
    }
    int Sent(const std::string& action) const {
        int count = 0;
        for (const engine::json::Json& request : SentRequests()) {
            count += request.value("action", std::string()) == action ? 1 : 0;
        }
        return count;
    }
    // Answers the oldest open request and lets a frame pass.
    void Reply(const std::string& body) {
        ASSERT_TRUE(http->CompleteOldest(engine::FakeHttpClient::Ok(body)));
        driver.Frames(1);
    }

    engine::FakeHttpClient* http = nullptr;
    std::unique_ptr<player_test::UserRequestContext> request_context;
    std::unique_ptr<network::QueryManager> queries;
    player_test::FakeRoot game_root;
    RecordingStore store;
};

} // namespace windows_test
