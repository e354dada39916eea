/*
 * Drives a ServerLogs object through its public calls and checks which events reach the server.
 * The senders queue events into request batches, and Events() answers the open batches on a fake
 * HTTP client, then reads the entries back from the sent requests. FakeClip stands in for a
 * window, so window events can be tested with chosen parameters and a chosen lifetime. The tests
 * share one logger and one growing list of sent events, so they compare the whole list, its tail
 * or its growth.
 */
#include "player/server_logs.h"
#include "player/server_logs_params.h"
#include "player_fixture.h"
#include "static_data/static_bank_item.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace player_test {
namespace {

using engine::json::Json;

// A window as the event log sees it.
class FakeClip : public player::IServerLogsClip {
public:
    FakeClip(std::string class_name, Json params) : m_class_name(std::move(class_name)), m_params(std::move(params)) {}
    // Yields nothing once exists is false, so a logger that still holds a pointer to the clip sees
    // a destroyed window as one without parameters.
    std::optional<player::ServerLogsParams> LogParams() const override {
        if (!exists) {
            return std::nullopt;
        }
        return player::ServerLogsParams(m_params);
    }
    std::string ClassName() const override { return m_class_name; }
    bool Exists() const override { return exists; }

    // Public so that a test can end the window's life while its shared_ptr still keeps the object
    // in memory.
    bool exists = true;

private:
    std::string m_class_name;
    Json m_params;
};

// The event log over the request service on scripted HTTP, for a player with a valid uid.
class ServerLogsTest : public PlayerFixture {
protected:
    ServerLogsTest() {
        UseRequestService();
        // The uid matters: with "-1" in its place nothing is sent, as
        // NothingIsSentWithoutAValidUid shows.
        MakeCurrent().RegisterData().ChangeUid("100001", "secret-key");
    }

    // A missing "data" key and an empty object are different results here: SendActivate must give
    // nullopt, ShareSuccess must give {}.
    struct Event {
        std::string act;
        std::optional<Json> data;
    };
    // Every event sent so far, batch entries in order; open batches are answered.
    std::vector<Event> Events() {
        // Answering one request may let the next batch go out, so a frame runs after each answer
        // and the loop goes on until no request is open. Without this, entries still waiting
        // behind an open batch would be missing from the result.
        while (http->CompleteOldest(engine::FakeHttpClient::Ok(R"({"responses":[]})"))) {
            engine.RunFrames(1);
        }
        std::vector<Event> events;
        // The walk covers the whole history on each call, so a second call returns the earlier
        // events again with the new ones behind them. Tests that want only the new ones compare
        // sizes or look at the end.
        for (const Json& request : SentRequests()) {
            if (request.value("action", "") != "requests") {
                continue;
            }
            for (const Json& entry : request["requests"]) {
                // EXPECT is needed here, because a fatal ASSERT returns without a value and cannot
                // be used in a function that returns a vector.
                EXPECT_EQ(entry.value("action", ""), "fllogs");
                const auto found = entry.find("data");
                events.push_back({entry.value("act", ""), found != entry.end() ? std::optional<Json>(*found)
                                                                                : std::nullopt});
            }
        }
        return events;
    }
    std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (const Event& event : Events()) {
            codes.push_back(event.act);
        }
        return codes;
    }
    void SetRegistered(bool registered) {
        // The flag goes in through a server record with the same uid, so the player stays the same
        // and only its registration changes.
        const network::ServerUser record = User(std::string(R"({"info": {"uid": "100001", "register": )") +
                                                (registered ? "true" : "false") + "}}");
        current->Update(&record);
    }

    // This initializer runs before the constructor body, so the logger is built before the request
    // service and the current player are set up. It therefore has to look them up at the time of a
    // call, not when it is built.
    player::ServerLogs server_logs{context};
};

// The second event depends on two keys: "val" must be there and "pos" must not. The three rows
// thus give winOpen, w_show, winOpen, winOpen, in that order.
TEST_F(ServerLogsTest, AWindowWithValAndNoPosAlsoSendsShow) {
    struct Case {
        const char* params;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        {R"({"win":"BankWindow","val":"gems"})", {"winOpen", "w_show"}},
        {R"({"win":"BankWindow","val":"gems","pos":[1]})", {"winOpen"}},
        {R"({"win":"BankWindow"})", {"winOpen"}},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        server_logs.OnWindowOpen(std::make_shared<FakeClip>("BankWindow", Json::parse(c.params)));
        expected.insert(expected.end(), c.codes.begin(), c.codes.end());
    }
    const std::vector<Event> events = Events();
    std::vector<std::string> codes;
    for (const Event& event : events) {
        codes.push_back(event.act);
    }
    EXPECT_EQ(codes, expected);
    // Guards the two index accesses below; an EXPECT would carry on and read past the end of a
    // short list.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].data, events[1].data) << "the same map twice";
    // The log line is the code in brackets, then compact JSON with "win" still ahead of "val", so
    // the keys keep their given order and are not sorted.
    EXPECT_TRUE(AnyLogContains(R"([winOpen] {"win":"BankWindow","val":"gems"})"));
}

// A registered player gets the suffix "_reg" and the type is dropped, so type 3 gives sr0_reg.
// Otherwise the type is appended, as in sr0_3, except that -1 stands for no type and gives plain
// sr0.
TEST_F(ServerLogsTest, SocketEventCodesFollowTheRegistrationFlagAndTheType) {
    struct Case {
        bool registered;
        int type;
        const char* code;
    };
    const Case cases[] = {
        {true, -1, "sr0_reg"}, {true, 3, "sr0_reg"}, {false, -1, "sr0"}, {false, 3, "sr0_3"}, {false, 5, "sr0_5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetRegistered(c.registered);
        // Counting also answers the open batches, so the event sent next is the only one that can
        // make the list grow.
        const std::size_t before = Events().size();
        server_logs.SocketDisconnect(c.type);
        const std::vector<Event> events = Events();
        ASSERT_EQ(events.size(), before + 1);
        EXPECT_EQ(events.back().act, c.code);
        EXPECT_FALSE(events.back().data.has_value());
    }
    SetRegistered(true);
    server_logs.SocketConnect();
    server_logs.LoadGame();
    SetRegistered(false);
    server_logs.SocketConnect();
    server_logs.LoadGame();
    const std::vector<std::string> codes = Codes();
    // The loop above has already left five events in the list, so only the last four belong to
    // these calls.
    EXPECT_EQ(std::vector<std::string>(codes.end() - 4, codes.end()),
              (std::vector<std::string>{"sr1_reg", "gl_reg", "sr1", "gl"}));
}

TEST_F(ServerLogsTest, NothingIsSentWithoutAValidUid) {
    // Covers both ways to lack a valid uid: first a current player whose uid is "-1", then no
    // current player at all. LoadGame gives no result to check, so the empty event list at the end
    // speaks for it.
    current->RegisterData().ChangeUid("-1", "k");
    server_logs.LoadGame();
    EXPECT_FALSE(server_logs.SendLog("game_enter"));
    context.SetCurrentUser(nullptr);
    EXPECT_FALSE(server_logs.SendLog("game_enter"));
    EXPECT_TRUE(Events().empty());
}

TEST_F(ServerLogsTest, TheLastWindowOutlivesItsCloseButNotItsDestruction) {
    auto first = std::make_shared<FakeClip>("LobbyWindow", Json{{"win", "LobbyWindow"}});
    auto second = std::make_shared<FakeClip>("BankWindow", Json{{"win", "BankWindow"}});
    EXPECT_EQ(server_logs.GetLastWindow(), std::nullopt);
    server_logs.OnWindowOpen(first);
    server_logs.OnWindowOpen(second);
    // Closing leaves the last window in place, so later events can still refer to it.
    server_logs.OnWindowClose(second.get());
    EXPECT_EQ(server_logs.GetLastWindow(), "BankWindow");
    second->exists = false;
    // The answer becomes empty and does not fall back to LobbyWindow, although that clip still
    // exists.
    EXPECT_EQ(server_logs.GetLastWindow(), std::nullopt);
    // Closing a window that no longer exists sends nothing, which is why the expected list has a
    // single winClose.
    server_logs.OnWindowClose(second.get());
    EXPECT_EQ(Codes(), (std::vector<std::string>{"winOpen", "winOpen", "winClose"}));
}

TEST_F(ServerLogsTest, ParameterBuildersAndTheirTexts) {
    const std::vector<static_data::ItemCount> items{{1, 10}, {7, 2}};
    EXPECT_EQ(player::ServerLogsParams::ItemCountsVectorToString(items), "1:10|7:2");
    EXPECT_EQ(player::ServerLogsParams::ItemCountsVectorToString({}), "");
    EXPECT_EQ(player::ServerLogsParams().ToString(), "Empty");
    // The item list goes under "need" in the same text form as above: id and count joined by a
    // colon, pairs split by a bar, so {1, 10} and {7, 2} give 1:10|7:2.
    EXPECT_EQ(player::ServerLogsParams::OfNeedItems(items), (Json{{"need", "1:10|7:2"}}));

    player::ServerLogsParams params;
    const Json custom = {{"win", "Other"}, {"x", 1}};
    const FakeClip window("BankWindow", Json::object());
    // The order of the chain counts: custom parameters come after the window, and their "win" is
    // the one that stays. A false AddByUser and an empty reference add no key at all.
    params.AddWinToParams(&window).AddCustomParams(&custom).AddByUser(false).AddNeedBuyRef(std::nullopt);
    EXPECT_EQ(params.Params(), (Json{{"win", "Other"}, {"x", 1}}));
    // Continues on the same object, so these keys join the ones added above.
    params.AddByUser(true).AddBankTab(2);
    EXPECT_EQ(params.Params()["user"], 1);
    EXPECT_EQ(params.Params()["tab"], 2);

    FakeClip target("UnitCard", Json{{"obj", "u5"}});
    // The window's class name goes under "target" and its own parameters are merged in beside it.
    // A null window gives no map, not an empty one.
    EXPECT_EQ(player::ServerLogsParams::OfTarget(&target), (Json{{"target", "UnitCard"}, {"obj", "u5"}}));
    EXPECT_EQ(player::ServerLogsParams::OfTarget(nullptr), std::nullopt);
    // Unlike AddByUser(false), which leaves the key out, OfUser(false) writes an explicit 0.
    EXPECT_EQ(player::ServerLogsParams::OfUser(false), (Json{{"user", 0}}));
}

TEST_F(ServerLogsTest, EverySenderSendsItsCodeAndData) {
    static_data::StaticBankItem bank_item;
    bank_item.Id = 12;
    struct Case {
        // A std::function is used because the StartBuy row captures bank_item by reference, which
        // a plain function pointer could not hold. The item must therefore live as long as the
        // table.
        std::function<void(player::ServerLogs&)> send;
        // Null means that the call must send no event.
        const char* act;
        const char* data; // null: no "data"
    };
    // Some rows pin more than a plain copy of arguments. PaymentErrorFromAne joins both arguments
    // into one "val", the AppsFlyer text arrives as a nested object and not as a string,
    // OnShowInterstitial puts the ad type into the code itself, and SendRatingsTab leaves out
    // "params" for an empty list. The ad value 1234567890123 does not fit in 32 bits, so it must
    // stay 64-bit all the way.
    const std::vector<Case> cases = {
        {[](auto& l) { l.PaymentErrorFromAne("cancelled", "p.gems1"); }, "pay_error",
         R"({"val":"cancelled; last orderId = p.gems1"})"},
        {[](auto& l) { l.PaymentBefore("p.gems1", 3); }, "pay_before", R"({"val":"p.gems1","bank":3})"},
        {[](auto& l) { l.PaymentGotAlreadyProvidedFromServer("p.gems1", 3); }, "pay_doublet",
         R"({"val":"p.gems1","bank":3})"},
        {[](auto& l) { l.PaymentGotGoodAnswerFromServer("p.gems1", 3); }, "pay_success",
         R"({"val":"p.gems1","bank":3})"},
        {[](auto& l) { l.PaymentGotBadAnswerFromServer("p.gems1", 3); }, "pay_fail", R"({"val":"p.gems1","bank":3})"},
        {[](auto& l) { l.PaymentGotGoodAnswerFromLocal("p.gems1"); }, "pay_success_local", R"({"val":"p.gems1"})"},
        {[](auto& l) { l.PaymentGotBadAnswerFromLocal("p.gems1"); }, "pay_fail_local", R"({"val":"p.gems1"})"},
        {[](auto& l) { l.SocialConnect("mobile"); }, "sc", R"({"val":"mobile"})"},
        {[](auto& l) { l.GDPRClick("accept"); }, "gdpr", R"({"val":"accept"})"},
        {[](auto& l) { l.AnalyticsInitEvent("[Partner] start init"); }, "analytics",
         R"({"action":"[Partner] start init"})"},
        {[](auto& l) { l.LoadGameProgress("static start"); }, "ldpr", R"({"action":"static start"})"},
        {[](auto& l) { l.AppOpenAdLoadingStarted(); }, "app_open_ad_loading_started", nullptr},
        {[](auto& l) { l.AppOpenAdLoadingFinished(); }, "app_open_ad_loading_finished", nullptr},
        {[](auto& l) { l.AppOpenAdShowingStarted(); }, "app_open_ad_showing_started", nullptr},
        {[](auto& l) { l.AppOpenAdShowingFinished({"USD", 3, 1234567890123}, 20); }, "app_open_ad_showing_finished",
         R"({"currencyCode":"USD","precision":3,"value":1234567890123,"adPoint":20})"},
        {[](auto& l) { std::ignore = l.SendAppsFlyerConversionData(R"({"af_status":"Organic"})", "af-1"); }, "af",
         R"({"data":{"af_status":"Organic"},"uid":"af-1"})"},
        {[](auto& l) { l.OnShowInterstitial(Json{{"type_ads", "level_end"}}); }, "show_int:level_end", nullptr},
        {[](auto& l) { l.SendFPS(58); }, "fps", R"({"val":58})"},
        {[](auto& l) { l.SendActivate(); }, "OnActivate", nullptr},
        {[](auto& l) { l.SendDeactivate(); }, "OnDeactivate", nullptr},
        {[](auto& l) { l.OnFriendsLoadError("timeout"); }, "fr_error", R"({"msg":"timeout"})"},
        {[&](auto& l) { l.StartBuy(bank_item); }, "startBuy", R"({"pos":[12]})"},
        {[](auto& l) { l.OnChangeArea(4, "100002"); }, "area", R"({"val":4,"uid":"100002"})"},
        {[](auto& l) { l.BankShowPos(true); }, "bank_show_pos", R"({"val":true})"},
        {[](auto& l) { l.Feedback(5, "a@b.c", "nice"); }, "feedback", R"({"star":5,"email":"a@b.c","message":"nice"})"},
        {[](auto& l) { l.InviteSuccessFromLocation("lobby"); }, "invite_success", R"({"val":"lobby"})"},
        {[](auto& l) { l.LevelTutor(2, 3); }, "tut", R"({"lvl":2,"stp":3})"},
        {[](auto& l) { l.WinLevelClick(2, "next"); }, "bravo", R"({"lvl":2,"btn":"next"})"},
        {[](auto& l) { l.StarsClick(2, "ok"); }, "stars", R"({"lvl":2,"btn":"ok"})"},
        {[](auto& l) { l.StartLevelClick(2, "play"); }, "st_lvl", R"({"lvl":2,"btn":"play"})"},
        {[](auto& l) { l.ZonesClick(2); }, "zn", R"({"lvl":2})"},
        {[](auto& l) { l.TasksClick(2, "go"); }, "tasks", R"({"lvl":2,"btn":"go"})"},
        {[](auto& l) { l.QuestClick(9); }, "qst", R"({"id":9})"},
        {[](auto& l) { l.QuestAdditionalStart(9, 2); }, "qst_stars", R"({"id":9,"strs":2})"},
        {[](auto& l) { l.SkipSuperBoomClick(2); }, "sbm", R"({"lvl":2})"},
        {[](auto& l) { l.MenuSliderClick(1); }, "menu", R"({"btn":1})"},
        {[](auto& l) { l.FieldMove(4, 7, "3x"); }, "move", R"({"mv_step":4,"chip":7,"cmb":"3x"})"},
        {[](auto& l) { l.StartLoadingProfile("p/1"); }, "load_udata", R"({"path":"p/1"})"},
        {[](auto& l) { l.CantLoadProfile("gone"); }, "no_udata", R"({"error":"gone"})"},
        {[](auto& l) { l.ShareSuccess(); }, "share_success", "{}"},
        {[](auto& l) { l.SendRatingsTab("top", {}); }, "ratings_screen", R"({"tab":"top"})"},
        {[](auto& l) { l.SendRatingsTab("top", {"a", "b"}); }, "ratings_screen", R"({"tab":"top","params":["a","b"]})"},
        {[](auto& l) { l.EventItemReceived(1, 2, 0.1f, 2.5f); }, "event_item_received",
         R"({"id":1,"eventId":2,"itemsReceived":0.1,"totalAmount":2.5})"},
        {[](auto& l) { l.SendBankLogs(player::ServerLogsParams()); }, nullptr, nullptr},
    };
    std::vector<Event> expected;
    for (const Case& c : cases) {
        c.send(server_logs);
        if (c.act != nullptr) {
            expected.push_back({c.act, c.data != nullptr ? std::optional<Json>(Json::parse(c.data)) : std::nullopt});
        }
    }
    const std::vector<Event> events = Events();
    // Equal sizes make the indexing below valid and also prove that the empty SendBankLogs call
    // added no event. Since events are matched by position, the senders' order must survive
    // batching.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t index = 0; index < events.size(); ++index) {
        SCOPED_TRACE(expected[index].act);
        EXPECT_EQ(events[index].act, expected[index].act);
        EXPECT_EQ(events[index].data, expected[index].data);
    }
}

} // namespace
} // namespace player_test
