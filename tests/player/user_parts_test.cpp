/*
 * Feeds server-style JSON and direct calls into one player record and checks what its energy,
 * messages, window times, offline earnings, items and online tick report afterwards. Most tests go
 * through Apply, which parses the text and hands it to the record's Update, and then read the
 * parts through pointers taken from that record. The fixture builds a fresh current record for
 * each test, so successive Apply calls within a test build on each other. The last test class adds
 * a request service, so that outgoing requests can be read and answered.
 */
#include "core/game_logger.h"
#include "engine/frame_streams.h"
#include "player/game_checks.h"
#include "player/user_energy.h"
#include "player/user_items.h"
#include "player/user_messages.h"
#include "player/user_offline_earnings.h"
#include "player/user_windows.h"
#include "player_fixture.h"
#include "static_data/item.h"
#include "static_data/player_state.h"
#include "support/fake_log_uploader.h"

namespace {

using player::UserData;
using player_test::PlayerFixture;

class UserPartsTest : public PlayerFixture {
protected:
    UserPartsTest() { MakeCurrent(); }
    // The parsed record is a local that ends with this call, so Update may use the pointer only
    // while it runs.
    void Apply(const std::string& json) {
        const auto record = User(json);
        current->Update(&record);
    }
    // Builds an "info" answer. The "energy" key carries no amount but the absolute second at which
    // energy will be full, so full_in is given relative to NOW and may be negative for a moment
    // already past.
    std::string EnergyInfo(int64_t full_in, int max, int64_t seconds, int extra) const {
        return R"({"info": {"energy": )" + std::to_string(NOW + full_in) + R"(, "energy_max": )" + std::to_string(max) +
               R"(, "energy_time": )" + std::to_string(seconds) + R"(, "energy_extra": )" + std::to_string(extra) +
               "}}";
    }
};

TEST_F(UserPartsTest, EnergyFromTheServerNumbers) {
    struct Case {
        const char* name;
        int64_t full_in;
        int max;
        int64_t seconds;
        int extra;
        int32_t energy;
        int32_t next_point;
        int64_t to_full;
    };
    // Energy is the maximum plus the bonus, less one for each started stretch of regeneration time
    // until full. With 1700 s left at 600 s a point, three stretches have started, so 30 - 3 = 27.
    // With a bonus of 4 and 1200 s left it is 30 + 4 - 2 = 32. Nothing clamps at zero: 18600 s
    // makes 31 points missing and gives -1. A regeneration time of 0 leaves just the bonus, which
    // avoids a division by zero.
    const Case cases[] = {
        {"three points short", 1800, 30, 600, 0, 27, 600, 1800},
        {"part of a point", 1700, 30, 600, 0, 27, 100, 1700},
        {"full in the past", -5000, 30, 600, 0, 30, 0, 0},
        {"full with bonus", 0, 30, 600, 5, 35, 0, 0},
        {"bonus over the maximum while regenerating", 1200, 30, 600, 4, 32, 0, 1200},
        {"empty and below", 30 * 600 + 600, 30, 600, 0, -1, 600, 18600},
        {"no regeneration time yet", 1800, 30, 0, 3, 3, 0, 1800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(EnergyInfo(c.full_in, c.max, c.seconds, c.extra));
        const player::UserEnergy& energy = *current->Energy();
        EXPECT_EQ(energy.Energy(), c.energy);
        EXPECT_EQ(energy.TimeLeftForEnergy(), c.next_point);
        EXPECT_EQ(energy.TimeLeftForFullEnergy(), c.to_full);
    }
}

TEST_F(UserPartsTest, EnergyKeysThatAreMissingKeepTheirValues) {
    Apply(EnergyInfo(1800, 30, 600, 2));
    // Only the maximum arrives here, so it moves from 30 to 40 while the time per point, the bonus
    // and the moment of being full stay as first sent.
    Apply(R"({"info": {"energy_max": 40}})");
    const player::UserEnergy& energy = *current->Energy();
    EXPECT_EQ(energy.MaxEnergy(), 40);
    EXPECT_EQ(energy.EnergyTime(), 600);
    EXPECT_EQ(energy.BonusEnergy(), 2);
    EXPECT_EQ(energy.EnergyTimeWhenFull(), NOW + 1800);
}

TEST_F(UserPartsTest, GameLogsMessageUploadsTheLogOnce) {
    // The logger's hook captures the uploader by reference, so the uploader is declared first and
    // outlives the logger.
    test_support::FakeLogUploader uploader;
    core::GameLoggerHooks hooks;
    hooks.is_game_alive = [] { return true; };
    hooks.game_uploader = [&uploader]() -> core::ILogUploader* { return &uploader; };
    core::GameLogger logger(engine, hooks);
    logger.StartLogging();
    context.SetLogger(&logger);
    // Of these four messages only "gamelogs" asks for an upload. The entry without an action and
    // the one with an unknown action must not stop the ones after them.
    Apply(R"({"msg": [{"action": "online"}, {"text": "no action"}, {"action": "gamelogs"}, {"action": "other"}]})");
    EXPECT_EQ(uploader.uploads.size(), 1u);
    EXPECT_EQ(uploader.uploads.at(0).kind, core::LogUploadKind::Common);
    EXPECT_TRUE(AnyLogContains("CurrentDrop is null"));
    // Neither another message nor an empty list may repeat the earlier upload.
    Apply(R"({"msg": [{"action": "online"}]})");
    Apply(R"({"msg": []})");
    EXPECT_EQ(uploader.uploads.size(), 1u);
    // The logger is a local while the context belongs to the fixture, so the context has to let go
    // of it before the test body ends.
    context.SetLogger(nullptr);
    logger.StopLogging();
}

TEST_F(UserPartsTest, WindowOpeningTimes) {
    player::UserWindows& windows_part = *current->Windows();
    // A window that was never opened has opening time 0, so the time since then is the whole of
    // NOW.
    EXPECT_EQ(windows_part.GetTimeSinceLastOpen("offer", 1), NOW);
    windows_part.Update(player::UserWindows::Data{{"offer", {1, NOW - 100}}});
    EXPECT_EQ(windows_part.GetTimeWindowOppened("offer", 1), NOW - 100);
    EXPECT_EQ(windows_part.GetTimeSinceLastOpen("offer", 1), 100);
    // The name is known but was stored with id 1. A different id counts as never opened.
    EXPECT_EQ(windows_part.GetTimeWindowOppened("offer", 2), 0);
    // An absent value means the answer said nothing about windows, so the stored times stay.
    windows_part.Update(std::nullopt);
    EXPECT_EQ(windows_part.GetTimeWindowOppened("offer", 1), NOW - 100);
    // An opening time 50 s ahead of the clock gives 0, not -50.
    windows_part.Update(player::UserWindows::Data{{"offer", {1, NOW + 50}}});
    EXPECT_EQ(windows_part.GetTimeSinceLastOpen("offer", 1), 0);
}

TEST_F(UserPartsTest, OfflineEarnings) {
    player::UserOfflineEarnings& offline = *current->OfflineEarnings();
    EXPECT_FALSE(offline.HasUnclaimedRewards());
    // Before any answer the stats are present but empty, which differs from the missing value
    // checked further down.
    EXPECT_TRUE(offline.Stats() && offline.Stats()->empty());
    Apply(R"({"offline": {"stats": [{"wave": 12, "p1": {"dmg": 10}, "coop": {"info": {"uid": "5"}}}],
                          "reward": [{"id": 1, "cnt": 75}]}})");
    ASSERT_TRUE(offline.HasUnclaimedRewards());
    EXPECT_EQ(offline.Rewards()->at(0).Count, 75);
    EXPECT_EQ(offline.Rewards()->at(0).GetItem(), data->Items().Money1());
    ASSERT_EQ(offline.Stats()->size(), 1u);
    EXPECT_EQ(offline.Stats()->at(0)["wave"], 12);
    // An answer without "offline" leaves the unclaimed reward in place.
    Apply(R"({"info": {"level": 1}})");
    EXPECT_TRUE(offline.HasUnclaimedRewards());
    // Once "offline" is present it replaces both halves: the empty list clears the rewards, and
    // the missing "stats" key leaves no stats at all.
    Apply(R"({"offline": {"reward": []}})");
    EXPECT_FALSE(offline.HasUnclaimedRewards());
    EXPECT_FALSE(offline.Stats().has_value());
    // A reward of the wrong type ends as a log line and does not throw out of Update.
    Apply(R"({"offline": {"reward": "many"}})");
    EXPECT_TRUE(AnyLogContains("offline earnings not applied"));
}

// The flags after the price say whether a shortage may open windows and whether amounts still in
// flight count as owned.
TEST_F(UserPartsTest, EnoughItemsOpensAtMostOneWindow) {
    player::GameChecks& checks = context.Checks();
    current->Items()->Set(1, 100);
    // The player has 100 of item 1, so the 50 asked for is covered. Items 2 and 3 are both short,
    // which is what could open two windows.
    const std::vector<static_data::ItemCount> price{static_data::ItemCount(1, 50, std::nullopt, data.get()),
                                                    static_data::ItemCount(2, 5, std::nullopt, data.get()),
                                                    static_data::ItemCount(3, 5, std::nullopt, data.get())};
    const std::vector<static_data::ItemCount> none;
    EXPECT_TRUE(checks.EnoughItems(&none, true, false));
    // The two null cases differ: a missing price list is not affordable, while a missing single
    // price is. The casts are needed to choose the overload.
    EXPECT_FALSE(checks.EnoughItems(static_cast<const std::vector<static_data::ItemCount>*>(nullptr), true, false));
    EXPECT_TRUE(checks.EnoughItems(static_cast<const static_data::ItemCount*>(nullptr), true, false));
    EXPECT_FALSE(checks.EnoughItems(&price, false, false));
    EXPECT_TRUE(windows.calls.empty());

    // The shop is not open yet: windows close, nothing else opens.
    EXPECT_FALSE(checks.EnoughItems(&price, true, false));
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"close_all"}));
    windows.calls.clear();
    tutorials.shop_done = true;
    Apply(R"({"info": {"level": 1}})");
    EXPECT_FALSE(checks.EnoughItems(&price, true, false));
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"close_all", "shop_tab"}));
    windows.calls.clear();
    // Missing energy leads to its own purchase window instead of the shop tab.
    EXPECT_FALSE(checks.EnoughItems(data->Items().Energy(), 500, true, false));
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"close_all", "buy_energy"}));

    // Amounts still flying count only when asked.
    current->Items()->OnDropStart(static_data::ItemCount(1, 80, std::nullopt, data.get()));
    EXPECT_FALSE(checks.EnoughItems(data->Items().Money1(), 50, false, false));
    EXPECT_TRUE(checks.EnoughItems(data->Items().Money1(), 50, false, true));
}

TEST_F(UserPartsTest, StaticDataReadsTheCurrentPlayer) {
    // Static items have no amounts of their own. They ask this player state, which in turn reads
    // whichever record is current.
    data->SetPlayerState(&context.PlayerState());
    current->Items()->Set(4, 6);
    const static_data::Item& scroll = *data->Items().Scroll();
    EXPECT_EQ(scroll.UserAmount(), 6);
    EXPECT_TRUE(scroll.UserHas());
    ASSERT_NE(scroll.UserReactive(), nullptr);
    EXPECT_EQ(scroll.UserReactive()->Value(), 6);
    EXPECT_TRUE(static_data::ItemCount(4, 6, std::nullopt, data.get()).EnoughInUser());
    EXPECT_EQ(context.PlayerState().ServerNowSeconds(), NOW);
    // With the record gone the item must answer 0 and not reach into the destroyed record.
    current.reset();
    EXPECT_EQ(scroll.UserAmount(), 0);
    data->SetPlayerState(nullptr);
}

TEST_F(UserPartsTest, OnlineTickEndsWithTheRecord) {
    // Taken after the record was made, so timers its parts already run are included and the
    // difference shows only what OnLoad adds.
    const std::size_t before = engine.Streams().IntervalCount();
    current->OnLoad();
    EXPECT_TRUE(current->Inited().IsResolved());
    EXPECT_EQ(engine.Streams().IntervalCount(), before + 1);
    current->OnLoad();
    EXPECT_EQ(engine.Streams().IntervalCount(), before + 1);
    int ran = 0;
    // Loading has already finished, so the callback runs at once instead of waiting for another
    // load.
    current->AddOnLoad([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    // A session error blocks being online whatever the argument is. An inactive game blocks it
    // only when the argument is true.
    root.ssk_error = true;
    EXPECT_FALSE(current->IsOnlineAvailable(false));
    root.ssk_error = false;
    root.active = false;
    EXPECT_FALSE(current->IsOnlineAvailable(true));
    EXPECT_TRUE(current->IsOnlineAvailable(false));
    current.reset();
    EXPECT_EQ(engine.Streams().IntervalCount(), 0u) << "the online tick and every part's timer end with the record";
}

TEST_F(UserPartsTest, DeleteConfirmationWord) {
    // The word is compared exactly, so a change of case or a trailing space is refused.
    EXPECT_TRUE(UserData::ValidateConfirmString(context, "ok"));
    EXPECT_FALSE(UserData::ValidateConfirmString(context, "OK"));
    EXPECT_FALSE(UserData::ValidateConfirmString(context, "ok "));
}

class UserNameTest : public PlayerFixture {
protected:
    UserNameTest() {
        UseRequestService();
        MakeCurrent();
    }
};

TEST_F(UserNameTest, NameRequestCarriesTheNamesAndAlwaysSettles) {
    current->SetFirstName("Ann");
    auto saved = UserData::SaveUserNameAndAvatarRequest(context, true);
    const auto sent = SentRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["action"], "uname");
    EXPECT_EQ(sent[0]["fn"], "Ann");
    // No last name was set, so its key is left out entirely, while the missing avatar is sent as
    // an explicit null.
    EXPECT_FALSE(sent[0].contains("ln"));
    EXPECT_EQ(sent[0]["tz"], -180);
    EXPECT_TRUE(sent[0]["avatar_id"].is_null());
    // The answer both settles the promise and updates the record, so the nick is already new here.
    Reply(R"({"user": {"info": {"nick": "Annie"}}})");
    EXPECT_TRUE(saved.IsResolved());
    EXPECT_EQ(current->Nick().Value(), "Annie");

    auto failed = UserData::SaveUserNameAndAvatarRequest(context, true);
    Reply(R"({"error": "Bad name"})");
    EXPECT_TRUE(failed.IsRejected());
    // Handles the rejection, so that it does not remain an unhandled one.
    failed.Catch([](const engine::Error&) {});

    // The locale save uses the same "uname" action but travels inside a "requests" batch and
    // carries the language without any name.
    UserData::SaveLocale(context);
    const auto batch = SentRequests().back();
    EXPECT_EQ(batch["requests"][0]["action"], "uname");
    EXPECT_FALSE(batch["requests"][0].contains("fn"));
    EXPECT_EQ(batch["requests"][0]["lang"], "en");
}

} // namespace
