/*
 * Reads short JSON texts into the network answer records and checks the resulting fields, and in a
 * few places writes records back to JSON. The recurring question is how a missing key, a null and
 * an empty value differ: optional fields stay without a value, while an empty list or object is
 * present and empty. Each test is independent and needs neither an engine nor a server.
 */
#include "engine/json.h"
#include "engine/json_fields.h"
#include "network/base_api_response.h"
#include "network/operations/get_server_operation.h"
#include "network/operations/unit_recruit_operation.h"
#include "network/server_user.h"

#include <gtest/gtest.h>
#include <string>

namespace network {
namespace {

using engine::json::Json;

BaseApiResponse ReadAnswer(const std::string& text) {
    return engine::json::ReadText<BaseApiResponse>(text);
}

TEST(AnswerRecordsTest, ZeroOneFlagsReadTrueOnlyForTheTextOne) {
    struct Case {
        const char* json;
        // Three results are possible: true, false, or no value when the key is missing or null.
        std::optional<bool> expected;
    };
    // The number 1 and the text "1" read as true. Every other value present, JSON true included,
    // reads as false and not as missing.
    const Case cases[] = {
        {R"({"tester":1})", true},
        {R"({"tester":"1"})", true},
        {R"({"tester":true})", false},
        {R"({"tester":0})", false},
        {R"({"tester":"true"})", false},
        {R"({"tester":2})", false},
        {R"({"tester":null})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ReadAnswer(c.json).Tester, c.expected);
        // Both records have this flag and must follow the same rule, so each text is read as
        // either type.
        EXPECT_EQ(engine::json::ReadText<ServerUser>(c.json).Tester, c.expected);
    }
    BaseApiResponse answer;
    answer.Tester = true;
    EXPECT_EQ(engine::json::Write(answer)["tester"], true) << "written as true or false";
}

TEST(AnswerRecordsTest, GetDropJoinsEveryDropHiddenOnesIncluded) {
    // Three drops with two, one and no items: the last has no drop list and must add nothing,
    // which gives the three items expected below.
    const BaseApiResponse answer = ReadAnswer(R"({"drop":[
        {"action":"level_end","drop":[{"id":1,"cnt":100},{"id":2,"cnt":5}]},
        {"action":"bonus","hide":true,"drop":[{"id":3,"cnt":1,"alt":{"id":4,"cnt":20}}]},
        {"action":"empty"}]})");
    const auto items = answer.GetDrop();
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 3u);
    EXPECT_EQ((*items)[0].ItemId, 1);
    EXPECT_EQ((*items)[1].Count, 5);
    // Comes from the drop marked as hidden: the flag is kept on the drop, but its items are joined
    // in the usual order.
    EXPECT_EQ((*items)[2].ItemId, 3);
    ASSERT_NE((*items)[2].AlternativeItemCount, nullptr);
    EXPECT_EQ((*items)[2].AlternativeItemCount->Count, 20);
    EXPECT_TRUE((*answer.Drop)[1].IsHidden);

    // No drop key gives no list at all, while an empty drop array gives an empty list; callers can
    // tell the two apart.
    EXPECT_FALSE(ReadAnswer("{}").GetDrop().has_value());
    EXPECT_TRUE(ReadAnswer(R"({"drop":[]})").GetDrop()->empty());
}

TEST(AnswerRecordsTest, ServerUserWritesOnlyItsPresentParts) {
    ServerUser user;
    // Present but empty, so it is written as an empty object while the untouched parts leave no
    // key.
    user.Units.emplace();
    EXPECT_EQ(engine::json::WriteText(user), R"({"units":{}})");

    // One text for many parts at once, with a null inside info and an unknown key at the end that
    // must not stop the reading.
    const ServerUser read = engine::json::ReadText<ServerUser>(
        R"({"info":{"uid":"u1","avatar":3,"energy":null},"items":{"5":10},"items_delta":{"5":-3},"units":{"7":2},
            "adverts":{"2":{"tm":100,"type":"reward","partners":[{"id":21,"partner":"admob","available":true}]}},
            "bank_data":{"daily_shop":{"tm":1000}},"hunt_pass":{"level":4},"unknown":1})");
    ASSERT_TRUE(read.Info.has_value());
    EXPECT_EQ(read.Info->AvatarId, 3);
    EXPECT_FALSE(read.Info->NormalWaveClear.has_value());
    EXPECT_FALSE(read.Info->EnergyTimeWhenFull.has_value());
    EXPECT_EQ(read.Items->GetCount(5), 10.0f);
    // An id that was not sent counts as 0, so a lookup needs no check first.
    EXPECT_EQ(read.Items->GetCount(6), 0.0f);
    EXPECT_EQ(read.ItemsDelta->at(5), -3);
    EXPECT_EQ(read.Ads->at(2).Partners->at(0).Name, "admob");
    // The end time is 1000, so 600 remain at 400. At 4000 the result is held at 0 and does not
    // become -3000.
    EXPECT_EQ(read.BankData->DailyShop->TimeLeft(400), 600);
    EXPECT_EQ(read.BankData->DailyShop->TimeLeft(4000), 0);
    EXPECT_EQ(read.Pass->CurrentLevelId, 4);
    EXPECT_FALSE(read.Settings.has_value());

    const Json copy = engine::json::Write(read.CopyForLog());
    EXPECT_FALSE(copy.contains("adverts"));
    // Tests for info first, so that energy is looked up only where the outer object exists.
    EXPECT_FALSE(copy.contains("info") && copy["info"].contains("energy"));

    // Builds a record from the three name parts alone; the exact text also pins the order of the
    // keys.
    ServerUser local = ServerUser::OfUserData("u3", "Ann", "Lee");
    EXPECT_EQ(engine::json::WriteText(local), R"({"info":{"uid":"u3","fn":"Ann","ln":"Lee"}})");
}

TEST(AnswerRecordsTest, ServerItemsClearZeroesOnlyPresentCounts) {
    ServerItems items = engine::json::ReadText<ServerItems>(R"({"1":5,"2":7})");
    items.Clear(1);
    // Id 9 has no entry. Clearing it must not create one, which the count on the map checks,
    // because GetCount would give 0 either way.
    items.Clear(9);
    EXPECT_EQ(items.GetCount(1), 0.0f);
    EXPECT_EQ(items.GetCount(2), 7.0f);
    EXPECT_EQ(items.Counts.count(9), 0u);
}

TEST(AnswerRecordsTest, UsersAndProfilesKeepTheServersOrder) {
    // The keys are deliberately not in alphabetical order: a sorted container would put "a1"
    // before "z9" and "fb" before "vk".
    const BaseApiResponse answer = ReadAnswer(R"({"users":{"z9":{"tester":1},"a1":{}},
        "profiles":{"vk":{"uid":"v","level":3},"fb":{"uid":"f"}}})");
    ASSERT_EQ(answer.Users->Size(), 2u);
    EXPECT_EQ(answer.Users->Entries[0].first, "z9");
    EXPECT_EQ(answer.Users->Entries[0].second->Tester, true);
    EXPECT_EQ(answer.Profiles->Entries.front().first, "vk");
    EXPECT_EQ(answer.Profiles->Entries.front().second.level, 3);
    EXPECT_NE(answer.Users->Find("a1"), nullptr);
    // An unknown uid gives a null pointer, whereas "a1" is found even though its object is empty.
    EXPECT_EQ(answer.Users->Find("b2"), nullptr);
}

TEST(AnswerRecordsTest, CommonAnswerKeysAreRead) {
    const BaseApiResponse answer = ReadAnswer(R"({"error":"","warn":"w","fv":"1.2.0","tm":1700000000,"ssk":4,
        "message":"hello","message_key":"k","show_adv":{"id":2},"payment":[{"id":1,"cnt":2}],
        "remote_profile":{"uid":"r","money":5},"responses":[null,{"error":"x"}]})");
    // The error key is present but empty, which reads as no error text.
    EXPECT_TRUE(answer.ErrorText().empty());
    EXPECT_EQ(answer.WarningText(), "w");
    EXPECT_EQ(answer.Version, "1.2.0");
    EXPECT_EQ(answer.TimeStamp, 1700000000);
    EXPECT_EQ(answer.Ssk, 4);
    EXPECT_FALSE(answer.Fstssk.has_value());
    EXPECT_EQ(answer.RemoteProfile->money, 5);
    EXPECT_EQ((*answer.ServerAdvert)["id"], 2);
    ASSERT_EQ(answer.Responses->size(), 2u);
    // A null in the list keeps its place as a null pointer, so the answer after it stays at index
    // 1. Code that walks the list has to check each entry.
    EXPECT_EQ((*answer.Responses)[0], nullptr);
    EXPECT_EQ((*answer.Responses)[1]->ErrorText(), "x");
}

TEST(AnswerRecordsTest, ActionAnswersReadTheirOwnKeys) {
    const auto recruit = engine::json::ReadText<UnitRecruitResponse>(
        R"({"recruit":[{"free":true,"spawn":[{"give":true,"item":{"id":30,"cnt":1}},{"give":false}]}]})");
    ASSERT_EQ(recruit.recruit->size(), 1u);
    EXPECT_TRUE((*recruit.recruit)[0].free);
    EXPECT_EQ((*(*recruit.recruit)[0].spawn)[0].item->ItemId, 30);
    // This spawn has no item, so its give flag alone is looked at.
    EXPECT_FALSE((*(*recruit.recruit)[0].spawn)[1].give);

    const auto backend = engine::json::ReadText<GetServerResponse>(
        R"({"server":"https://a.example/","timeout":20,"fb_delete":"1","wss":{"host":"h","port":443,"vhost":"v"},
            "consent":false,"langs":["en"],"crash_url":"https://c.example/"})");
    EXPECT_EQ(backend.timeout, 20);
    // The flag arrives as the text "1" and still reads as true.
    EXPECT_TRUE(backend.fb_delete);
    EXPECT_EQ(backend.wss->port, 443);
    // A false that was sent is a value, unlike the test-suite flag below, which is missing and
    // therefore has none.
    EXPECT_EQ(backend.consent, false);
    EXPECT_FALSE(backend.is_test_suite.has_value());
}

} // namespace
} // namespace network
