/*
 * Drives the lobby against a scripted server. Requests go through a real query manager into a fake
 * HTTP client, where they wait until Reply() answers the oldest one; the answer's user data then
 * reaches the player through the context's updater, and the open views follow. Time moves only
 * when a test asks for it, with Second() stepping the clock and the frames together. Derived
 * fixtures pass in their own tables, usually built on ShopTables().
 */
#pragma once

#include "engine/fake_http_client.h"
#include "hud/lobby/shop_screen.h"
#include "lobby_fixture.h"
#include "network/query_manager.h"
#include "player/player_fixture.h"
#include "player/user_bank_packs.h"

#include <fmt/format.h>
#include <memory>

namespace lobby_test {

// The lobby with the request service on scripted HTTP and the shop's group settings: group 10 the daily-reset
// group, 20 the mining group, 30 the starter packs, 40 the daily shop (its countdown stands behind it).
class ShopTest : public LobbyTest {
public:
    ShopTest() : ShopTest(ShopTables()) {}
    explicit ShopTest(const std::map<std::string, std::string>& tables) : LobbyTest(tables) {
        auto client = std::make_unique<engine::FakeHttpClient>();
        // The engine takes ownership of the client in the next line, so the plain pointer is taken
        // first. It is valid as long as the engine keeps that client.
        http = client.get();
        engine.SetHttpClient(std::move(client));
        request_context = std::make_unique<player_test::UserRequestContext>(engine.GetClock(), engine.Device(), context);
        network::QueryManagerSettings settings;
        settings.salt = "TestSalt0123abcd";
        settings.server = "http://127.0.0.1:8080/";
        // A fixed seed keeps the manager's random values the same from run to run.
        settings.rnd_seed = 7;
        queries = std::make_unique<network::QueryManager>(engine, *request_context, settings);
        queries->SetServerDataUpdater(&context.Updater());
        context.SetQueryManager(queries.get());
        context.SetRequestContext(request_context.get());
    }
    ~ShopTest() override {
        // The query manager and the request context are members of this class and are destroyed
        // before the base's context, so the context must let go of both first.
        context.SetQueryManager(nullptr);
        context.SetRequestContext(nullptr);
    }

    static std::map<std::string, std::string> ShopTables() {
        auto tables = Tables();
        tables["sett"] = R"({"energy_level_start": {"id": 3, "cnt": 5}, "recruit_cost": {"id": 4, "cnt": 10},
 "daily_shop_reset_group_id": 10, "artifact_mining_group_id": 20, "starter_pack_group_id": 30,
 "daily_shop_group_id": 40, "starter_pack_1": 301, "starter_pack_2": 302,
 "energy_for_advert_pack_id": 501, "energy_for_money_pack_id": 502})";
        return tables;
    }

    int64_t Now() const { return clock->UtcNowMs() / 1000; }
    // The packs (a JSON object of records by id) and the daily shop's refresh time.
    void SetPacks(const std::string& packs, int64_t daily_time = 0) {
        // A daily_time of 0 means an hour from now, which the countdown shows as "01:00:00". Pass
        // a time close to Now() to reach the refresh within a few seconds.
        ApplyUser(fmt::format(R"({{"bank_packs": {}, "bank_data": {{"daily_shop": {{"tm": {}}}}}}})", packs,
                              daily_time != 0 ? daily_time : Now() + 3600));
    }
    hud::ShopScreen& Shop() { return *Lobby()->ShopScreen(); }
    void OpenShop() { Lobby()->SelectTab(hud::MainScreen::TAB_SHOP, false); }
    // A second of the clock and of the frames.
    void Second() {
        // The clock goes first, so that whatever ticks during the frames already reads the new
        // time.
        clock->AdvanceMs(1000);
        driver.Advance(1.0);
    }
    std::vector<std::string> SentActions() const {
        std::vector<std::string> actions;
        for (const auto& entry : http->Requests()) {
            // The first 32 characters of a request body are not part of the JSON and have to be
            // cut off before parsing. A request without an action counts as an empty string.
            actions.push_back(engine::json::Parse(entry.request.body.substr(32)).value("action", std::string()));
        }
        return actions;
    }
    int CountSent(const std::string& action) const {
        const auto actions = SentActions();
        return static_cast<int>(std::count(actions.begin(), actions.end(), action));
    }
    void Reply(const std::string& body) {
        // Fails when no request is waiting. The assertion leaves only this function, so the
        // calling test goes on. The frame afterwards lets the views work through the answer.
        ASSERT_TRUE(http->CompleteOldest(engine::FakeHttpClient::Ok(body)));
        driver.Frames(1);
    }

    engine::FakeHttpClient* http = nullptr;
    std::unique_ptr<player_test::UserRequestContext> request_context;
    std::unique_ptr<network::QueryManager> queries;
};

} // namespace lobby_test
