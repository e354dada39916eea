#include "player/server_data_updater.h"
#include "player/server_message.h"
#include "player/user_artifact.h"
#include "player/user_artifacts.h"
#include "player/user_energy.h"
#include "player/user_items.h"
#include "player/user_settings.h"
#include "player/user_unit.h"
#include "player/user_units.h"
#include "player_fixture.h"
#include "static_data/item_count.h"

#include <functional>
#include <limits>

namespace {

using player::ServerCommand;
using player::ServerDataUpdater;
using player::UserData;
using player_test::PlayerFixture;

class ServerDataUpdaterTest : public PlayerFixture {
protected:
    // The request service comes first and the player is registered with the context before it is
    // used. The uid is changed before Init, so Init runs for a player already known as "100", the
    // key under which the "users" records below address the current player.
    ServerDataUpdaterTest() {
        UseRequestService();
        current = std::make_unique<UserData>(context);
        context.SetCurrentUser(current.get());
        current->RegisterData().ChangeUid("100", "key-100-secret");
        current->Init();
    }
    // Apply takes the route of an ordinary answer and Push that of a push message. The difference
    // matters for commands: a uid change that works in an answer is ignored in a push.
    void Apply(const std::string& json) { context.Updater().Update(Answer(json)); }
    void Push(const std::string& json) { context.Updater().UpdateFromPush(Answer(json)); }
    // Reads through `current` on each call, so it follows a player that a test has replaced. An
    // item that was never set counts as 0.
    int64_t Scroll() const { return current->Items()->Get(4); }

    // Bound before the constructor body runs, so before there is a player: the updater is reached
    // through the context and not through the user.
    ServerDataUpdater& updater = context.Updater();
};

TEST_F(ServerDataUpdaterTest, UsersThenUserUpdateTheirRecordsInOrder) {
    UserData& partner = MakeOther("200");
    std::vector<std::string> order;
    auto mine = current->Updated().Subscribe([&](const engine::Unit&) { order.push_back("100"); });
    auto theirs = partner.Updated().Subscribe([&](const engine::Unit&) { order.push_back("200"); });
    Apply(R"({"users": {"200": {"items": {"4": 2}}, "100": {"items": {"4": 5}}},
              "user": {"items_delta": {"4": 1}}})");
    // "users" is handled before "user", and here its records go by key and not by their place in
    // the text, which gives "200" first. The current player therefore updates twice: the count of
    // item 4 is set to 5 and then raised by the delta of 1 to 6.
    EXPECT_EQ(order, (std::vector<std::string>{"100", "200", "100"}));
    EXPECT_EQ(Scroll(), 6);
    EXPECT_EQ(partner.Items()->Get(4), 2);
    mine.Dispose();
    theirs.Dispose();
}

TEST_F(ServerDataUpdaterTest, RecordsWithoutInfoAreNamedByTheirKey) {
    std::vector<std::string> uids;
    auto sub = updater.UpdatedUser().Subscribe([&](const ServerDataUpdater::UserUpdate& update) {
        // Separates two situations: "null" stands for an update without a record or without info,
        // "?" for info that has no uid.
        uids.push_back(update.user != nullptr && update.user->Info ? update.user->Info->Uid.value_or("?") : "null");
    });
    Apply(R"({"users": {"300": {"units": {}}, "301": {"info": {"level": 1}}, "302": {"info": {"uid": "302"}}}})");
    // "300" has no info at all and "301" has info without a uid, yet both arrive with the key
    // filled in as uid. The closing "null" is the update for the current player, which is
    // announced even though the answer has no "user" part.
    EXPECT_EQ(uids, (std::vector<std::string>{"300", "301", "302", "null"}));
    sub.Dispose();
}

TEST_F(ServerDataUpdaterTest, NullUserRecordIsSkippedAndTheOthersApply) {
    UserData& partner = MakeOther("200");
    std::vector<std::string> uids;
    auto sub = updater.UpdatedUser().Subscribe(
        [&](const ServerDataUpdater::UserUpdate& update) { uids.emplace_back(update.uid); });
    Apply(R"({"users":{"100":null,"200":{"info":{"uid":"200"},"items":{"4":77}}}})");
    EXPECT_EQ(partner.Items()->Get(4), 77);
    EXPECT_EQ(Scroll(), 0);
    // The null record under "100" causes no announcement. The second entry is the closing update
    // for the current player, which carries the player's uid even without a record.
    EXPECT_EQ(uids, (std::vector<std::string>{"200", current->Uid()}));
    sub.Dispose();
}

TEST_F(ServerDataUpdaterTest, OutOfRangeValuesAreLoggedAndContained) {
    // Static because the lambdas below have no captures and EXPECT_EQ takes its arguments by
    // reference; a plain local constant would have to be captured for that.
    static constexpr int64_t MAX64 = std::numeric_limits<int64_t>::max();
    static constexpr int32_t MAX32 = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        std::string answer;
        std::function<void(UserData&)> check;
        const char* log;
    };
    // Levels below 1 are skipped, so the unit or artifact stays unowned at level 1. A delta that
    // leaves the 64-bit range stops at its edge: 9223372036854775807 + 10 stays at the maximum,
    // and -9223372036854775807 - 10 ends at the minimum. A negative count sent directly is kept
    // but logged. A null `log` means that the case makes no demand on the log.
    const std::vector<Case> cases = {
        {"unit level below 1", R"({"user": {"units": {"11": -3}}})",
         [](UserData& user) {
             EXPECT_FALSE(user.Units()->Get(11)->IsOwned().Value());
             EXPECT_EQ(user.Units()->Get(11)->Level().Value(), 1);
         },
         "[UserUnits] unit 11 at level -3 is skipped"},
        {"artifact level below 1", R"({"user": {"artifacts": {"1": -4}}})",
         [](UserData& user) {
             EXPECT_FALSE(user.Artifacts()->Get(1)->IsOwned());
             EXPECT_EQ(user.Artifacts()->Get(1)->Level().Value(), 1);
         },
         "[UserArtifacts] artifact 1 at level -4 is skipped"},
        {"delta past the 64-bit range", R"({"user": {"items": {"4": 9223372036854775807}, "items_delta": {"4": 10}}})",
         [](UserData& user) { EXPECT_EQ(user.Items()->Get(4), MAX64); }, "past the 64-bit range"},
        {"delta below the 64-bit range",
         R"({"user": {"items": {"4": -9223372036854775807}, "items_delta": {"4": -10}}})",
         [](UserData& user) { EXPECT_EQ(user.Items()->Get(4), std::numeric_limits<int64_t>::min()); },
         "past the 64-bit range"},
        {"negative count stays as sent", R"({"user": {"items": {"4": -5}}})",
         [](UserData& user) { EXPECT_EQ(user.Items()->Get(4), -5); }, "[UserItems] the server sets item 4 to -5"},
        {"unit at the top level has no next level", R"({"user": {"units": {"11": 2147483647}}})",
         [](UserData& user) {
             // The next level would not fit into 32 bits, so there must be no cost and no upgrade
             // instead of a wrapped level number.
             const player::UserUnit* unit = user.Units()->Get(11);
             EXPECT_EQ(unit->Level().Value(), MAX32);
             EXPECT_EQ(unit->GetUpgradeCost(), nullptr);
             EXPECT_FALSE(unit->CanUpgrade());
         },
         nullptr},
        {"artifact at the top level has no next level", R"({"user": {"artifacts": {"1": 2147483647}}})",
         [](UserData& user) {
             const player::UserArtifact* artifact = user.Artifacts()->Get(1);
             EXPECT_EQ(artifact->Level().Value(), MAX32);
             EXPECT_EQ(artifact->GetUpgradeCost(), nullptr);
             EXPECT_FALSE(artifact->CanUpgrade());
         },
         nullptr},
        {"negative energy values", R"({"user": {"info": {"energy": 1700000010, "energy_time": -600, "energy_max": -30,
              "energy_extra": -2}}})",
         [](UserData& user) {
             // The maximum of -30, the point time of -600 and the extra of -2 must all act as 0,
             // and item 3 follows the energy number.
             EXPECT_EQ(user.Energy()->MaxEnergy(), 0);
             EXPECT_EQ(user.Energy()->EnergyTime(), 0);
             EXPECT_EQ(user.Energy()->Energy(), 0);
             EXPECT_EQ(user.Items()->Get(3), 0);
         },
         "[UserEnergy] \"energy_time\" -600 is below 0; 0 is used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        // A fresh player for each case, since a count or level left by the previous one could make
        // a check pass.
        current.reset();
        MakeCurrent();
        Apply(c.answer);
        c.check(*current);
        if (c.log != nullptr) {
            // Exactly one entry: a value reported twice for one answer fails as well.
            EXPECT_EQ(CountLogs(c.log), 1);
        }
    }
}

TEST_F(ServerDataUpdaterTest, EnergyNumbersOutOfRangeAreClampedAndTheArithmeticHolds) {
    constexpr int64_t MAX64 = std::numeric_limits<int64_t>::max();
    constexpr int32_t MAX32 = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        std::string info;
        // Serves as the expected result of Energy() and also as the expected count of item 3.
        int32_t energy;
        int32_t next_point;
        // After an hour of game clock.
        int32_t energy_later;
        int32_t next_point_later;
        const char* log;
    };
    // "energy" in the answer is the time at which the energy is full, in seconds; this one lies
    // half an hour ahead of the test clock.
    const std::string soon = std::to_string(NOW + 1800);
    // Point times are held between 0 and one year, 31536000 seconds. With 1800 seconds left until
    // full and a year per point, one point is still missing, so 10 - 1 = 9; an hour later the full
    // time has passed and the result is 10. Without "energy" the player counts as full. A full
    // time at the low end of the 64-bit range is long past and gives the maximum; one at the high
    // end would need more missing points than fit, so the number stops at the 32-bit minimum.
    // Adding the largest extra stops at the 32-bit maximum.
    const Case cases[] = {
        {"a point every 10^18 seconds", R"("energy_max": 10, "energy_time": 1000000000000000000)", 10, 0, 10, 0,
         "[UserEnergy] \"energy_time\" 1000000000000000000 is above one year; 31536000 is used"},
        {"a point every 10^18 seconds, full in half an hour",
         R"("energy": )" + soon + R"(, "energy_max": 10, "energy_time": 1000000000000000000)", 9, 31536000 - 1800, 10,
         0, "is above one year"},
        {"negative time and full at the 64-bit low end", R"("energy_time": -1, "energy": -9223372035154775808)", 0, 0,
         0, 0, "[UserEnergy] \"energy_time\" -1 is below 0; 0 is used"},
        {"full at the 64-bit low end", R"("energy": -9223372036854775808, "energy_max": 30, "energy_time": 600)", 30, 0,
         30, 0, nullptr},
        {"full at the 64-bit high end", R"("energy": 9223372036854775807, "energy_max": 30, "energy_time": 600)",
         std::numeric_limits<int32_t>::min(), 600 - static_cast<int32_t>((MAX64 - NOW) % 600),
         std::numeric_limits<int32_t>::min(), 600 - static_cast<int32_t>((MAX64 - NOW - 3600) % 600), nullptr},
        {"largest counts", R"("energy": )" + soon + R"(, "energy_max": 2147483647, "energy_time": 31536000,
              "energy_extra": 2147483647)",
         MAX32, 0, MAX32, 0, nullptr},
        {"largest maximum, a point a year",
         R"("energy": )" + soon + R"(, "energy_max": 2147483647, "energy_time": 31536000)", MAX32 - 1, 31536000 - 1800,
         MAX32, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        // Each case moves the clock forward by an hour, so it is put back before the new player is
        // made.
        clock_ptr->SetUtcMs(NOW * 1000);
        current.reset();
        MakeCurrent();
        // The record also sets item 3 to 1. That value must not survive, because the item has to
        // show the computed energy.
        Apply(R"({"user": {"info": {)" + c.info + R"(}, "items": {"3": 1}}})");
        const player::UserEnergy& energy = *current->Energy();
        EXPECT_EQ(energy.Energy(), c.energy);
        EXPECT_EQ(current->Items()->Get(3), c.energy);
        EXPECT_EQ(energy.TimeLeftForEnergy(), c.next_point);
        EXPECT_GE(energy.TimeLeftForFullEnergy(), 0);
        // No new answer follows, so the later numbers come from the clock alone.
        clock_ptr->AdvanceMs(3600 * 1000);
        EXPECT_EQ(energy.Energy(), c.energy_later);
        EXPECT_EQ(energy.TimeLeftForEnergy(), c.next_point_later);
        if (c.log != nullptr) {
            EXPECT_EQ(CountLogs(c.log), 1);
        }
    }
}

// A server version above the app's, here 1.0.1 against 1.0.0, turns the whole answer away and
// reports one version error. Equal or older versions apply, and so do "2" and "x.y": a version
// that cannot be compared does not block the answer.
TEST_F(ServerDataUpdaterTest, VersionCheck) {
    struct Case {
        const char* fv;
        bool applied;
    };
    // The app is 1.0.0.
    const Case cases[] = {{"0.9.9", true}, {"1.0.0", true}, {"1.0.1", false}, {"2", true}, {"x.y", true}};
    int errors = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fv);
        // Clears the trace of the previous case, so that a 1 can only come from this answer.
        current->Items()->Set(4, 0);
        Apply(std::string(R"({"fv": ")") + c.fv + R"(", "user": {"items": {"4": 1}}})");
        EXPECT_EQ(Scroll(), c.applied ? 1 : 0);
        // A running total, which also proves that an accepted answer adds no error.
        errors += c.applied ? 0 : 1;
        EXPECT_EQ(root.version_errors, errors);
    }
    EXPECT_TRUE(AnyLogContains("[Game] app version = 1.0.0"));
    EXPECT_TRUE(AnyLogContains("[Game] server version = 1.0.1"));
    EXPECT_TRUE(AnyLogContains("cannot compare the app version"));
}

TEST_F(ServerDataUpdaterTest, SessionKeyCheck) {
    struct Case {
        const char* name;
        std::optional<int32_t> held;
        bool loaded;
        const char* keys;
        bool applied;
    };
    // An answer is refused when four things meet: a key is held, the game has loaded, the sent key
    // differs, and "fstssk" is absent. The first row has all four (5 held, 6 sent); each of the
    // next rows takes one away, or sends no key, and the answer applies.
    const Case cases[] = {
        {"differs after load", 5, true, R"("ssk": 6)", false},
        {"differs with fstssk", 5, true, R"("ssk": 6, "fstssk": 6)", true},
        {"differs before load", 5, false, R"("ssk": 6)", true},
        {"same key", 5, true, R"("ssk": 5)", true},
        {"no key held", std::nullopt, true, R"("ssk": 6)", true},
        {"no key sent", 5, true, R"("tm": 1)", true},
    };
    int errors = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        request_context->Session = c.held;
        root.loaded = c.loaded;
        current->Items()->Set(4, 0);
        Apply(std::string("{") + c.keys + R"(, "user": {"items": {"4": 1}}})");
        EXPECT_EQ(Scroll(), c.applied ? 1 : 0);
        errors += c.applied ? 0 : 1;
        EXPECT_EQ(root.ssk_errors, errors);
    }
    // One entry for the one refused case. Both keys appear masked, so the values 5 and 6 are not
    // in this message.
    EXPECT_EQ(CountLogs("Game.SessionKey.Value = ***; response.Ssk = ***"), 1);
}

TEST_F(ServerDataUpdaterTest, AnswersAreIgnoredWithoutAPlayerOrOnceTheServiceIsInvalid) {
    // From here until ResetManager, answers must leave the player unchanged; afterwards the same
    // answer applies.
    queries->Invalidate();
    Apply(R"({"user": {"items": {"4": 3}}})");
    EXPECT_EQ(Scroll(), 0);
    queries->ResetManager();
    Apply(R"({"user": {"items": {"4": 3}}})");
    EXPECT_EQ(Scroll(), 3);
}

TEST(ServerCommandTest, ParsesCommandsAndArguments) {
    struct Case {
        const char* message;
        std::optional<ServerCommand> command;
    };
    // A command needs a slash as its very first character; "/" alone is still a command, with an
    // empty name. Each space ends an argument, so two in a row give an empty one. A quote ends an
    // argument too: in `"a b" c` the closing quote completes "a b" and the space after it
    // completes an empty argument before "c". For the same reason `a"b c"d` falls into three
    // parts. Spaces inside quotes do not split.
    const Case cases[] = {
        {"/forcechangeuid 123 key", ServerCommand{"forcechangeuid", {"123", "key"}}},
        {R"(/installref "a b" c)", ServerCommand{"installref", {"a b", "", "c"}}},
        {"/ping", ServerCommand{"ping", {}}},
        {"/x  a", ServerCommand{"x", {"", "a"}}},
        {R"(/x "q")", ServerCommand{"x", {"q"}}},
        {R"(/x a"b c"d)", ServerCommand{"x", {"a", "b c", "d"}}},
        {"/", ServerCommand{"", {}}},
        {"hello /world", std::nullopt},
        {" /lead", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(player::ParseServerCommand(c.message), c.command);
    }
}

TEST_F(ServerDataUpdaterTest, ServerMessages) {
    struct Case {
        const char* name;
        const char* keys;
        bool loaded;
        bool push;
        size_t infos;
        size_t reloads;
        size_t referrers;
    };
    // A uid change takes effect with both arguments and in an ordinary answer; with one argument,
    // or in a push, nothing reloads. Plain text opens a window once the game has loaded and is
    // dropped before that, and an empty text opens none. An unknown command is not shown as text
    // either.
    const Case cases[] = {
        {"uid change", R"("message": "/forcechangeuid 555 key-555")", true, false, 0, 1, 0},
        {"uid change with one argument", R"("message": "/forcechangeuid 555")", true, false, 0, 0, 0},
        {"uid change in a push", R"("message": "/forcechangeuid 556 k")", true, true, 0, 0, 0},
        {"unknown command", R"("message": "/dance now")", true, false, 0, 0, 0},
        {"referrer", R"("message": "/installref \"a b\" c")", true, false, 0, 0, 1},
        {"plain text", R"("message": "Server restarts soon")", true, false, 1, 0, 0},
        {"plain text before load", R"("message": "Server restarts soon")", false, false, 0, 0, 0},
        {"text key", R"("message_key": "maintenance")", true, false, 1, 0, 0},
        {"empty text", R"("message": "")", true, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders are emptied for each case, but the player is kept, so the uid set by the
        // first case lasts through the rest.
        windows.infos.clear();
        root.reloads.clear();
        mobile.referrers.clear();
        root.loaded = c.loaded;
        const std::string answer = std::string("{") + c.keys + "}";
        c.push ? Push(answer) : Apply(answer);
        EXPECT_EQ(windows.infos.size(), c.infos);
        EXPECT_EQ(root.reloads.size(), c.reloads);
        EXPECT_EQ(mobile.referrers.size(), c.referrers);
        EXPECT_FALSE(updater.HasDeferredUidChange());
    }
    // Still the uid of the first case: neither the incomplete command nor the push with 556 has
    // replaced it.
    EXPECT_EQ(current->Uid(), "555");
    EXPECT_EQ(*current->RegisterData().AuthKey(), "key-555");
    EXPECT_TRUE(AnyLogContains("forcechangeuid = 555"));
    EXPECT_TRUE(AnyLogContains("forcechangeuid in a push is ignored"));
    EXPECT_EQ(mobile.referrers, std::vector<std::string>());
}

TEST_F(ServerDataUpdaterTest, ReferrerAndAttentionTexts) {
    root.loaded = true;
    Apply(R"({"message": "/installref \"a b\" c"})");
    // The first argument becomes the referrer. The quotes keep its space, and the "c" is not
    // passed on.
    EXPECT_EQ(mobile.referrers, (std::vector<std::string>{"a b"}));
    Apply(R"({"message": "Hello there", "message_key": "ignored"})");
    Apply(R"({"message_key": "maintenance"})");
    // Three answers have been applied but there are two windows: the referrer command shows none,
    // and an answer with both "message" and "message_key" shows one.
    ASSERT_EQ(windows.infos.size(), 2u);
    EXPECT_EQ(windows.infos[0].second, "Hello there");
    // Text given by key arrives as "@" plus the key, as does the title, while "message" is shown
    // exactly as sent.
    EXPECT_EQ(windows.infos[1].second, "@maintenance");
    EXPECT_EQ(windows.infos[0].first, "@attention");
}

TEST_F(ServerDataUpdaterTest, UidChangeDuringStartUpRunsOnceLoaded) {
    // The command arrives before loading has finished, so it is kept: the uid stays "100" and
    // nothing reloads yet.
    root.loaded = false;
    Apply(R"({"message": "/forcechangeuid 777 key-777"})");
    EXPECT_TRUE(updater.HasDeferredUidChange());
    EXPECT_EQ(current->Uid(), "100");
    EXPECT_TRUE(root.reloads.empty());
    root.loaded = true;
    // Runs the command kept by the updater. The loaded flag is raised beforehand, as it would
    // still count as start-up otherwise.
    current->OnLoad();
    EXPECT_EQ(current->Uid(), "777");
    EXPECT_EQ(root.reloads, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_FALSE(updater.HasDeferredUidChange());
}

TEST_F(ServerDataUpdaterTest, AvailabilityFlagsAreSticky) {
    Apply(R"({"user": {"settings": {"quests": 1}}})");
    EXPECT_TRUE(current->IsQuestsAvailable().Value());
    EXPECT_FALSE(current->IsRecruitAvailable().Value());
    Apply(R"({"user": {"settings": {"quests": 0, "recruit": 1}}})");
    // The second answer sends quests as 0, yet a flag that was once true stays true.
    EXPECT_TRUE(current->IsQuestsAvailable().Value());
    EXPECT_TRUE(current->IsRecruitAvailable().Value());

    tutorials.shop_done = true;
    // With the shop tutorial still running, shop and units become available but artifacts do not,
    // although both done flags are set.
    tutorials.shop_running = true;
    tutorials.units_done = true;
    Apply(R"({"user": {"info": {"level": 1}}})");
    EXPECT_TRUE(current->IsShopAvailable().Value());
    EXPECT_TRUE(current->IsUnitsAvailable().Value());
    EXPECT_FALSE(current->IsArtifactsAvailable().Value());
    tutorials.shop_running = false;
    // An empty "user" record is enough to have the flags worked out again; with the shop tutorial
    // no longer running, artifacts follow.
    Apply(R"({"user": {}})");
    EXPECT_TRUE(current->IsArtifactsAvailable().Value());
    // Back to a state with nothing done. The flags must outlast it, since they do not fall back to
    // false.
    tutorials = player_test::FakeTutorials();
    Apply(R"({"user": {}})");
    EXPECT_TRUE(current->IsShopAvailable().Value());
    EXPECT_TRUE(current->IsUnitsAvailable().Value());
    EXPECT_TRUE(current->IsArtifactsAvailable().Value());
}

TEST_F(ServerDataUpdaterTest, AnswerLevelKeysAndPushHolding) {
    player_test::FakePush push;
    // The context holds a pointer to this local object, so it is taken out again at the end of the
    // test.
    context.SetPushSubscriptions(&push);
    Apply(R"({"tester": 1, "user": {"channels": {"c1": {}, "c2": {}}, "iron_source": {"segment": "a"},
              "msg": [{"action": "online"}, {"x": "y"}]}})");
    EXPECT_TRUE(current->IsTester());
    EXPECT_TRUE(AnyLogContains("TESTER = True"));
    // The two channels are subscribed in one call, and that call falls between the start and the
    // stop.
    EXPECT_EQ(push.calls, (std::vector<std::string>{"start", "subscribe 2", "stop"}));
    EXPECT_EQ(mobile.profiles, 1);
    ASSERT_EQ(mobile.segments.size(), 1u);
    EXPECT_EQ(mobile.segments[0]["segment"], "a");
    context.SetPushSubscriptions(nullptr);
}

TEST_F(ServerDataUpdaterTest, PaymentsShowTheirItems) {
    // Neither a null list nor an empty one may open the window for claimed items.
    updater.OnPayment(nullptr);
    const std::vector<static_data::ItemCount> none;
    updater.OnPayment(&none);
    EXPECT_TRUE(root.claimed.empty());
    const std::vector<static_data::ItemCount> items{static_data::ItemCount(1, 50, std::nullopt, data.get())};
    updater.OnPayment(&items);
    ASSERT_EQ(root.claimed.size(), 1u);
    EXPECT_EQ(root.claimed[0][0].Count, 50);
    EXPECT_TRUE(updater.WaitToUnlockPayment().IsResolved());
}

// Level-ups begin with experience, item 11: when it reaches the "need" of the current level, the
// player sends "user_levelup" and waits for the answer. The tests look at how many requests have
// gone out, since a check repeated at the wrong moment shows up as an extra one.
class LevelUpTest : public ServerDataUpdaterTest {
protected:
    // The level-up answer as the server gives it: the new level and its reward.
    static std::string LevelAnswer(int level) {
        return R"({"user": {"info": {"level": )" + std::to_string(level) +
               R"(}}, "drop": [{"action": "user_levelup", "drop": [{"id": 1, "cnt": 50}]}]})";
    }
};

TEST_F(LevelUpTest, TwoLevelsAtOnceSendTwoRequestsOneAfterTheOther) {
    // The current player in both "users" and "user", with experience past two thresholds (100 and 250).
    Apply(R"({"users": {"100": {"items": {"11": 300}}}, "user": {"items": {"11": 300}}})");
    // The experience is written twice, once through "users" and once through "user", but the
    // request already on its way prevents a second one.
    EXPECT_EQ(CountSent("user_levelup"), 1);
    Reply(LevelAnswer(2));
    EXPECT_EQ(windows.level_ups, (std::vector<std::pair<std::size_t, int32_t>>{{1, 2}}));
    // Level 2 needs 250 and the player has 300, so the first answer leads straight to the next
    // request.
    EXPECT_EQ(CountSent("user_levelup"), 2);
    Reply(LevelAnswer(3));
    EXPECT_EQ(windows.level_ups.size(), 2u);
    EXPECT_EQ(windows.level_ups[1].second, 3);
    // At level 3 the need is 450, which 300 does not reach, so the chain ends.
    EXPECT_EQ(CountSent("user_levelup"), 2);
    EXPECT_EQ(tutorials.level_ups, 2);
    EXPECT_EQ(http->Pending().size(), 0u);
}

TEST_F(LevelUpTest, WritingTheSameExperienceChecksAgain) {
    current->Items()->Set(11, 50);
    EXPECT_EQ(CountSent("user_levelup"), 0);
    Apply(R"({"user": {"items": {"11": 150}}})");
    EXPECT_EQ(CountSent("user_levelup"), 1);
    Reply(LevelAnswer(2));
    EXPECT_EQ(CountSent("user_levelup"), 1);
    // Writing the same 150 again must not send anything, because the need is now 250.
    current->Items()->Set(11, 150);
    EXPECT_EQ(CountSent("user_levelup"), 1);
}

TEST_F(LevelUpTest, RefusedLevelUpStopsWithoutLooping) {
    Apply(R"({"user": {"items": {"11": 120}}})");
    ASSERT_EQ(CountSent("user_levelup"), 1);
    Reply(R"({"error": "Not enough experience"})");
    // Experience 120 still exceeds the need of 100 after the refusal, so a plain repeat of the
    // check would ask forever.
    EXPECT_EQ(CountSent("user_levelup"), 1);
    EXPECT_TRUE(windows.level_ups.empty());
    // This counter matches the requests sent, not the windows shown: it is 1 although the level-up
    // was refused.
    EXPECT_EQ(tutorials.level_ups, 1);
    // A later experience change checks afresh.
    Apply(R"({"user": {"items": {"11": 130}}})");
    EXPECT_EQ(CountSent("user_levelup"), 2);
}

TEST_F(LevelUpTest, AnswerWithoutANewLevelIsNotAskedAgainAndShowsNoWindow) {
    Apply(R"({"user": {"items": {"11": 120}}})");
    ASSERT_EQ(CountSent("user_levelup"), 1);
    // A successful answer that carries no level. The player stays at level 1 with enough
    // experience, the same situation that could loop after a refusal.
    Reply(R"({"tm": 1700000000})");
    EXPECT_EQ(CountSent("user_levelup"), 1);
    EXPECT_TRUE(windows.level_ups.empty());
    EXPECT_EQ(CountLogs("level up answered without a new level"), 1);
    EXPECT_EQ(tutorials.level_ups, 1);
    EXPECT_EQ(http->Pending().size(), 0u);
    // The same level and experience again ask nothing; more experience asks once more.
    Apply(R"({"user": {"items": {"11": 120}}})");
    EXPECT_EQ(CountSent("user_levelup"), 1);
    Apply(R"({"user": {"items": {"11": 140}}})");
    // 140 differs from the 120 that was asked about in vain, so it counts as a new reason to ask.
    EXPECT_EQ(CountSent("user_levelup"), 2);
    Reply(LevelAnswer(2));
    EXPECT_EQ(windows.level_ups, (std::vector<std::pair<std::size_t, int32_t>>{{1, 2}}));
    EXPECT_EQ(CountSent("user_levelup"), 2);
}

TEST_F(LevelUpTest, RecordFreedWhileTheRequestRunsIsLeftAlone) {
    Apply(R"({"user": {"items": {"11": 120}}})");
    ASSERT_EQ(CountSent("user_levelup"), 1);
    // Frees the player while its request is still open. The answer below must not touch the freed
    // record, and no window may appear for it.
    current.reset();
    Reply(LevelAnswer(2));
    EXPECT_TRUE(windows.level_ups.empty());
    EXPECT_EQ(tutorials.level_ups, 1);
}

} // namespace
