/*
 * Feeds JSON records to a player record and checks what it holds afterwards, for the current
 * player and for others. Records arrive directly through Update, through FromServerUser, or
 * through the context's updater, which routes the entries of an answer by uid. A record may be
 * partial, so many checks concern what stays when a section or key is missing. The last tests
 * cover the end of a record's life, after which answers and events must no longer reach it.
 */
#include "core/event_controller.h"
#include "network/operations/level_start_operation.h"
#include "player/server_data_updater.h"
#include "player/user_artifacts.h"
#include "player/user_items.h"
#include "player/user_settings.h"
#include "player/user_units.h"
#include "player_fixture.h"
#include "static_data/item.h"
#include "static_data/player_level.h"

namespace {

using player::UserData;
using player_test::PlayerFixture;

class UserDataTest : public PlayerFixture {};

TEST_F(UserDataTest, PartnerOfALevelStartBecomesAFullRecord) {
    const auto answer = engine::json::ReadText<network::LevelStartResponse>(R"({"coop": {
        "info": {"uid": "900001", "fn": "Partner", "nick": "Mate", "level": 3, "max_wave": 10, "avatar": 41},
        "units": {"11": 4, "12": 2}, "artifacts": {"1": 2}, "items": {"4": 9}}})");
    ASSERT_TRUE(answer.coop);
    // The current player exists beside the partner to show that their counts are separate: item 4
    // ends at 9 for one and 0 for the other.
    MakeCurrent();
    auto partner = UserData::FromServerUser(context, &*answer.coop);
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->Uid(), "900001");
    EXPECT_FALSE(partner->IsCurrent());
    // Settings and energy exist for the current player alone, so code handling a partner must
    // expect null here.
    EXPECT_EQ(partner->Settings(), nullptr);
    EXPECT_EQ(partner->Energy(), nullptr);
    EXPECT_EQ(partner->Nick().Value(), "Mate");
    EXPECT_EQ(partner->FirstName(), "Partner");
    EXPECT_EQ(partner->Level().Value()->Id, 3);
    EXPECT_EQ(partner->MaxWaveId().Value(), 10);
    EXPECT_EQ(partner->AvatarItem().Value(), data->Items().Get(41));
    const player::UserUnit& unit = *partner->Units()->Get(11);
    EXPECT_TRUE(unit.IsOwned().Value());
    EXPECT_EQ(unit.Level().Value(), 4);
    EXPECT_EQ(unit.Skills().size(), 2u);
    EXPECT_FLOAT_EQ(partner->Artifacts()->Get(1)->Value(), 6.5f);
    EXPECT_EQ(partner->Items()->Get(4), 9);
    EXPECT_EQ(current->Items()->Get(4), 0);

    // A null record and one without "info" both give null, not a blank player.
    EXPECT_EQ(UserData::FromServerUser(context, nullptr), nullptr);
    const auto no_info = User(R"({"units": {"11": 1}})");
    EXPECT_EQ(UserData::FromServerUser(context, &no_info), nullptr);
}

TEST_F(UserDataTest, InfoValues) {
    UserData& user = MakeOther("77");
    const auto fresh = User(R"({"info": {"uid": "77", "normal_clear": 4, "tutor": 2, "rt": 123}})");
    user.Update(&fresh);
    // With no "nick" delivered, the name is built from the uid.
    EXPECT_EQ(user.Nick().Value(), "Player_77");
    EXPECT_EQ(user.AvatarId().Value(), 40);
    EXPECT_EQ(user.AvatarItem().Value(), data->Items().Get(40));
    EXPECT_EQ(user.FrameId().Value(), 50);
    EXPECT_EQ(user.NormalWaveClear(), 4);
    EXPECT_EQ(user.Tutor(), 2);
    EXPECT_EQ(user.LastWasOnline(), 123);
    EXPECT_TRUE(user.IsDefaultName());
    EXPECT_EQ(user.FirstName(), "Player_77");

    // An empty nick counts as absent. Frame 999 is not in the static data, so its id is kept while
    // its item becomes null.
    const auto later = User(R"({"info": {"nick": "", "avatar": 41, "frame": 999, "fn": "Ann", "ln": "Lee",
                                          "level": 2}, "reg_tm": 55, "reg_ver": "1.2.3"})");
    user.Update(&later);
    EXPECT_EQ(user.Nick().Value(), "Player_77");
    EXPECT_EQ(user.AvatarId().Value(), 41);
    EXPECT_EQ(user.AvatarItem().Value(), data->Items().Get(41));
    EXPECT_EQ(user.FrameId().Value(), 999);
    EXPECT_EQ(user.FrameItem().Value(), nullptr);
    EXPECT_EQ(user.NormalWaveClear(), 4);
    EXPECT_EQ(user.FullName(), "Ann Lee");
    // This turns false while Nick still reads "Player_77", so comparing the nick is no substitute
    // for it.
    EXPECT_FALSE(user.IsDefaultName());
    EXPECT_EQ(user.Level().Value()->Id, 2);
    EXPECT_EQ(user.RegisterTime(), 55);
    EXPECT_EQ(*user.RegisterVersion(), "1.2.3");

    // An unknown level id leaves the level held.
    const auto unknown_level = User(R"({"info": {"level": 42}})");
    user.Update(&unknown_level);
    EXPECT_EQ(user.Level().Value()->Id, 2);
}

TEST_F(UserDataTest, DefaultNamesAndIdentity) {
    UserData& fresh = MakeCurrent();
    EXPECT_EQ(fresh.Uid(), "-1");
    EXPECT_TRUE(fresh.IsDefaultUid());
    EXPECT_TRUE(fresh.IsFake());
    EXPECT_EQ(fresh.DefaultFreeName(), "Player -1");
    const auto info = User(R"({"info": {"level": 1}})");
    fresh.Update(&info);
    EXPECT_EQ(fresh.Nick().Value(), "Player -1");
    EXPECT_TRUE(fresh.CanChangeNameForFree());
    // No "rt" has come, and the current player then reads as online at the present time.
    EXPECT_EQ(fresh.LastWasOnline(), NOW);
    EXPECT_FALSE(MakeOther("12").IsFake());
    EXPECT_FALSE(MakeOther("abc").IsFake());
}

TEST_F(UserDataTest, RecordWithOnlyInfoLeavesThePartsAlone) {
    UserData& user = MakeCurrent();
    const auto full = User(R"({"items": {"4": 5}, "units": {"11": 2}, "settings": {"quests": 1}})");
    user.Update(&full);
    const auto only_info = User(R"({"info": {"max_wave": 3}})");
    user.Update(&only_info);
    EXPECT_EQ(user.Items()->Get(4), 5);
    EXPECT_EQ(user.Units()->Get(11)->Level().Value(), 2);
    EXPECT_TRUE(user.Settings()->IsQuestsAvailable());
    EXPECT_EQ(user.MaxWaveId().Value(), 3);
}

TEST_F(UserDataTest, UpdatedIsRaisedAfterEveryUpdate) {
    UserData& user = MakeCurrent();
    int updates = 0;
    auto sub = user.Updated().Subscribe([&](const engine::Unit&) { ++updates; });
    const auto record = User(R"({"info": {"level": 1}})");
    user.Update(&record);
    // A null record is ignored and raises nothing, hence one notification and not two.
    user.Update(nullptr);
    EXPECT_EQ(updates, 1);
    // The callback writes to a local while the fixture's player outlives this body, so the
    // subscription ends here.
    sub.Dispose();
}

TEST_F(UserDataTest, OtherRecordsFollowAnswersForTheirUidUntilFreed) {
    MakeCurrent();
    UserData& partner = MakeOther("900001");
    const auto answer = Answer(R"({"users": {"900001": {"items": {"4": 3}}, "555": {"items": {"4": 8}}}})");
    context.Updater().Update(answer);
    EXPECT_EQ(partner.Items()->Get(4), 3);
    EXPECT_EQ(current->Items()->Get(4), 0);
    // An unforced free is enough for another player. The counts stay readable, but the next answer
    // no longer lands: 3 stays, not 30.
    partner.Free(false);
    EXPECT_TRUE(partner.IsDisposed());
    const auto again = Answer(R"({"users": {"900001": {"items": {"4": 30}}}})");
    context.Updater().Update(again);
    EXPECT_EQ(partner.Items()->Get(4), 3);
}

TEST_F(UserDataTest, CurrentPlayerIsFreedOnlyWhenForced) {
    UserData& user = MakeCurrent();
    user.Settings()->Set("quests", int32_t{1}, false);
    user.Free(false);
    EXPECT_FALSE(user.IsDisposed());
    user.Free(true);
    EXPECT_TRUE(user.IsDisposed());
    // Freeing wipes the stored settings, and sound then reads as on with nothing stored.
    EXPECT_FALSE(user.Settings()->Contains("quests"));
    EXPECT_TRUE(user.Settings()->IsSound());
    // Freeing twice is allowed and changes nothing.
    user.Free(true);
    EXPECT_TRUE(user.IsDisposed());
}

TEST_F(UserDataTest, ReloadEventFreesTheRecord) {
    UserData& user = MakeCurrent();
    core::EventController::TriggerEvent(core::GameEvents::DeleteDataOnGameReload{});
    EXPECT_TRUE(user.IsDisposed());
    current.reset();
    // The listener went with the record.
    core::EventController::TriggerEvent(core::GameEvents::DeleteDataOnGameReload{});
}

} // namespace
