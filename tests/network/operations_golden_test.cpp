/*
 * Compares the JSON that operations write with complete expected texts, including key order, null
 * values and left-out keys. A table of cases pairs a factory for each operation with its request
 * file and text, and two tests walk the whole table, one for the text and one for the options. The
 * fixture's context supplies fixed values, and its Written method imitates the service by filling,
 * preparing and dumping the request. The remaining tests cover single rules, such as a missing
 * player, default advert values and entries inside a batch.
 */
#include "engine/clock.h"
#include "engine/device_info.h"
#include "engine/json.h"
#include "network/basic_request_context.h"
#include "network/operations/ad_show_operation.h"
#include "network/operations/artifact_upgrade_operation.h"
#include "network/operations/bank_refresh_operation.h"
#include "network/operations/check_payment_huawei_operation.h"
#include "network/operations/check_payment_operation.h"
#include "network/operations/collect_achievement_reward_operation.h"
#include "network/operations/collect_daily_quest_reward_operation.h"
#include "network/operations/collect_offline_reward_operation.h"
#include "network/operations/collect_pass_reward_operation.h"
#include "network/operations/collect_step_operation.h"
#include "network/operations/delete_profile_local_operation.h"
#include "network/operations/delete_profile_operation.h"
#include "network/operations/fb_delete_confirm_operation.h"
#include "network/operations/get_daily_quest_info_operation.h"
#include "network/operations/get_friend_info_operation.h"
#include "network/operations/get_hunt_pass_info_operation.h"
#include "network/operations/get_profile_operation.h"
#include "network/operations/get_server_operation.h"
#include "network/operations/get_sn_uids_operation.h"
#include "network/operations/get_sn_user_info_operation.h"
#include "network/operations/get_uids_operation.h"
#include "network/operations/item_buy_operation.h"
#include "network/operations/level_double_reward_operation.h"
#include "network/operations/level_end_operation.h"
#include "network/operations/level_start_operation.h"
#include "network/operations/level_up_operation.h"
#include "network/operations/link_to_sn_operation.h"
#include "network/operations/log_operation.h"
#include "network/operations/log_queries_operation.h"
#include "network/operations/multi_request_operation.h"
#include "network/operations/offer_get_reward_operation.h"
#include "network/operations/online_operation.h"
#include "network/operations/payment_huawei_operation.h"
#include "network/operations/payment_operation.h"
#include "network/operations/register_operation.h"
#include "network/operations/settings_set_operation.h"
#include "network/operations/show_bank_pos_operation.h"
#include "network/operations/test_add_item_operation.h"
#include "network/operations/unit_buy_operation.h"
#include "network/operations/unit_recruit_operation.h"
#include "network/operations/unit_upgrade_operation.h"
#include "network/operations/update_link_operation.h"
#include "network/operations/update_static_data_operation.h"
#include "network/operations/user_info_operation.h"
#include "network/operations/user_name_operation.h"
#include "network/operations/user_set_operation.h"
#include "network/operations/wave_road_reward_operation.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace network {
namespace {

using engine::json::Json;

// Every key a game action carries for the player u1 at the fixed time; ad_keys go after "ver", ad_params after
// "ssk", as the common keys are ordered.
std::string Common(const std::string& action, const std::string& ad_keys = "", const std::string& ad_params = "") {
    // Returns the inside of an object without its braces, so that a case can append its own keys
    // before closing it. The order is part of the check. There is no "seq" here, as Written only
    // fills and prepares the request and neither step numbers it.
    return R"("uid":"u1","muid":"mu1","auth_key":"ak1","action":")" + action +
           R"(","sn":"mobile","tm":1700000000,"srv_tm":1699999990,"ver":"1.0.0")" + ad_keys + R"(,"ssk":77)" +
           ad_params;
}
// Advert keys land in two places: "adp_id" and "stm" before the session key, "ad_params" after it.
// The values must match those in Advert below.
std::string WithAd(const std::string& action) {
    return Common(action, R"(,"adp_id":5,"stm":1699999000)", R"(,"ad_params":{"network":"x","ecpm":2})");
}
AdOptions Advert() {
    // 5 becomes "adp_id" and 1699999000 becomes "stm". The second argument, 51, appears in none of
    // the expected texts.
    return AdOptions::Of(5, 51, Json{{"network", "x"}, {"ecpm", 2}}, 1699999000);
}

// Left without its closing brace on purpose: "server" closes it at once, while "info" first adds
// "DiagonalSize". The numbers are strings here, and the hour 10 fits the 12-hour form of 22:13:20
// UTC, which is the fixed time 1700000000.
const char* const DEVICE_INFO =
    R"({"Time":"2023-11-14 10:13:20","OperatingSystem":"Android OS 13 / API-33","OperatingSystemFamily":"Other",)"
    R"("SystemLanguage":"English","size":"1080x1920","Platform":"Android","BatteryLevel":"100",)"
    R"("DeviceModel":"Headless","DeviceName":"Headless","ProcessorType":"Headless CPU","ProcessorCount":"8",)"
    R"("MaxTextureSize":"4096","SystemMemorySize":"4096","GraphicsDeviceID":"0","GraphicsDeviceName":"Headless",)"
    R"("GraphicsMemorySize":"0","InstallerName":"")";

// One row of the table. The name labels failures and also decides which options are expected, so
// renaming a row can change what is checked. The factory builds a new operation on each call, so
// the tests never share a request that has already been filled.
struct GoldenCase {
    std::string name;
    std::string request_file;
    std::function<std::shared_ptr<IOperation>()> make;
    std::string expected;
};

// Builds the table anew for each test that walks it. A new operation needs a row here to be
// covered by both tests, with its own keys placed after the common ones in the order they are
// written.
std::vector<GoldenCase> Cases() {
    auto uname = [] {
        auto request = std::make_shared<UserNameRequest>();
        // An empty name is a value and is written as "", whereas avatar_id, which is not set here,
        // is written as null. The batch test further down covers a name that was never set.
        request->fn = "";
        request->lang = "de";
        request->frame_id = 3;
        request->tz = 120;
        return std::make_shared<UserNameOperation>(request);
    };
    auto batch = [] {
        auto log = std::make_shared<LogOperation>("ldpr");
        // A double-braced list holding one name and value pair makes an object, here {"music":0},
        // not an array.
        auto settings = std::make_shared<SettingsSetOperation>(Json{{"music", 0}});
        // The entries are the request objects themselves. They are shared pointers, so they stay
        // alive after the two operations go out of scope at the end of this function.
        std::vector<std::shared_ptr<BaseApiRequest>> entries{log->RequestObject(), settings->RequestObject()};
        return std::make_shared<MultiRequestOperation>(entries);
    };
    // Batch entries are filled when they are handed to the batch queue; the test fills them the same way.
    return {
        {"level_start", "api.php", [] { return std::make_shared<LevelStartOperation>(); },
         "{" + Common("level_start") + "}"},
        {"level_end", "api.php",
         [] {
             // The statistics object is passed through unchanged under "stats", after the common
             // keys.
             return std::make_shared<LevelEndOperation>(Json{{"wave", 3}});
         },
         "{" + Common("level_end") + R"(,"stats":{"wave":3}})"},
        {"level_reward_double", "api.php", [] { return std::make_shared<LevelDoubleRewardOperation>(Advert()); },
         "{" + WithAd("level_reward_double") + "}"},
        {"user_levelup", "api.php", [] { return std::make_shared<LevelUpOperation>(); },
         "{" + Common("user_levelup") + "}"},
        {"unit_buy", "api.php", [] { return std::make_shared<UnitBuyOperation>(3); },
         "{" + Common("unit_buy") + R"(,"id":3})"},
        {"unit_upgrade", "api.php", [] { return std::make_shared<UnitUpgradeOperation>(4); },
         "{" + Common("unit_upgrade") + R"(,"id":4})"},
        {"unit_recruit", "api.php", [] { return std::make_shared<UnitRecruitOperation>(10); },
         "{" + Common("unit_recruit") + R"(,"cnt":10})"},
        {"artifact_upgrade", "api.php", [] { return std::make_shared<ArtifactUpgradeOperation>(7); },
         "{" + Common("artifact_upgrade") + R"(,"id":7})"},
        {"wave_road_reward", "api.php", [] { return std::make_shared<WaveRoadRewardOperation>(); },
         "{" + Common("wave_road_reward") + "}"},
        {"achievements_reward", "api.php", [] { return std::make_shared<CollectAchievementRewardOperation>(8); },
         "{" + Common("achievements_reward") + R"(,"id":8})"},
        {"daily_quests_reward", "api.php", [] { return std::make_shared<CollectDailyQuestRewardOperation>(9); },
         "{" + Common("daily_quests_reward") + R"(,"id":9})"},
        {"daily_quests_step_reward", "api.php", [] { return std::make_shared<CollectStepOperation>(2); },
         "{" + Common("daily_quests_step_reward") + R"(,"id":2})"},
        {"daily_quests_info", "api.php", [] { return std::make_shared<GetDailyQuestInfoOperation>(); },
         "{" + Common("daily_quests_info") + "}"},
        {"hunt_pass_reward", "api.php", [] { return std::make_shared<CollectPassRewardOperation>(4, true); },
         "{" + Common("hunt_pass_reward") + R"(,"level":4,"paid":true})"},
        {"hunt_pass_info", "api.php", [] { return std::make_shared<GetHuntPassInfoOperation>(); },
         "{" + Common("hunt_pass_info") + "}"},
        {"offline_reward without advert", "api.php",
         [] { return std::make_shared<CollectOfflineRewardOperation>(std::nullopt); },
         "{" + Common("offline_reward") + R"(,"advert_id":null})"},
        {"offline_reward with advert", "api.php",
         [] { return std::make_shared<CollectOfflineRewardOperation>(12, Advert()); },
         "{" + WithAd("offline_reward") + R"(,"advert_id":12})"},
        {"item_buy", "api.php", [] { return std::make_shared<ItemBuyOperation>(6, Advert()); },
         "{" + WithAd("item_buy") + R"(,"pack_id":6})"},
        {"bank_show", "api.php", [] { return std::make_shared<BankRefreshOperation>(); },
         "{" + Common("bank_show") + "}"},
        {"bank_payment", "api.php",
         [] { return std::make_shared<PaymentOperation>("com.game.pack_4", 4, "sig", "receipt", "tx1", "info"); },
         "{" + Common("bank_payment") +
             R"(,"pos":"com.game.pack_4","pack_id":4,"sign":"sig","data":"receipt","transaction_id":"tx1","product_info":"info"})"},
        {"bank_payment alternative store", "api.php",
         [] { return std::make_shared<PaymentHuaweiOperation>(4, "o1", "t1", "p1"); },
         "{" + Common("bank_payment") + R"(,"pos":4,"orderId":"o1","purchase_token":"t1","productId":"p1"})"},
        {"check_payment alternative store", "api.php",
         [] { return std::make_shared<CheckPaymentHuaweiOperation>(4, "o1", "t1", "p1"); },
         "{" + Common("check_payment") + R"(,"pos":4,"orderId":"o1","purchase_token":"t1","productId":"p1"})"},
        {"actions_reward_get", "api.php", [] { return std::make_shared<OfferGetRewardOperation>(15); },
         "{" + Common("actions_reward_get") + R"(,"id":15})"},
        {"user_set", "api.php", [] { return std::make_shared<UserSetOperation>("Nick", std::nullopt, 2); },
         "{" + Common("user_set") + R"(,"vars":{"nick":"Nick","avatar":null,"frame":2}})"},
        {"uname", "api.php", uname,
         "{" + Common("uname") + R"(,"fn":"","lang":"de","avatar_id":null,"frame_id":3,"tz":120})"},
        {"settings_set", "api.php",
         [] {
             // Both settings are written in the order given here; swapping them would change the
             // text and fail the comparison.
             return std::make_shared<SettingsSetOperation>(Json{{"music", 1}, {"sound", 0}});
         },
         "{" + Common("settings_set") + R"(,"vars":{"music":1,"sound":0}})"},
        {"adshow", "api.php",
         [] {
             // The JSON argument becomes "ad_params" and sits with the common keys, ahead of
             // "adPoint" and the rest. The empty fourth argument leaves no key behind, and since
             // no advert options are passed, "adp_id" and "stm" are missing too.
             return std::make_shared<AdShowOperation>(3, 31, "admob", std::nullopt, true, Json{{"placement", "p"}});
         },
         "{" + Common("adshow", "", R"(,"ad_params":{"placement":"p"})") +
             R"(,"adPoint":3,"adPointChild":31,"partner":"admob","needInfo":true})"},
        {"fllogs without data", "api.php", [] { return std::make_shared<LogOperation>("load"); },
         "{" + Common("fllogs") + R"(,"act":"load"})"},
        {"fllogs with data", "api.php",
         [] {
             // With data given, a "data" key follows "act". In the case above, without data, the
             // key is left out rather than written as null.
             return std::make_shared<LogOperation>("ldpr", Json{{"action", "x"}});
         },
         "{" + Common("fllogs") + R"(,"act":"ldpr","data":{"action":"x"}})"},
        {"requests", "api.php", batch,
         "{" + Common("requests") +
             R"(,"requests":[{"muid":"mu1","action":"fllogs","tm":1700000000,"srv_tm":1699999990,"ssk":77,"act":"ldpr"},)"
             R"({"muid":"mu1","action":"settings_set","tm":1700000000,"srv_tm":1699999990,"ssk":77,"vars":{"music":0}}]})"},
        {"server", "api.php", [] { return std::make_shared<GetServerOperation>(); },
         "{" + Common("server") + R"(,"deviceInfo":)" + DEVICE_INFO + "}}"},
        {"info", "api.php",
         [] {
             // The table versions become one object with the names as keys, in the order of
             // Entries, so "items" comes before "sett". The model version is written separately as
             // "model_data", with 12 as "ver" and 500 as "time".
             OrderedMap<int64_t> versions;
             versions.Entries = {{"items", 3}, {"sett", 1}};
             return std::make_shared<UserInfoOperation>(versions, static_data::ModelVersionData{12, 500});
         },
         "{" + Common("info") + R"(,"versions":{"items":3,"sett":1},"model_data":{"ver":12,"time":500},"deviceInfo":)" +
             DEVICE_INFO + R"(,"DiagonalSize":"5.25"}})"},
        {"getrawfiles", "api.php",
         [] {
             // Unlike the versions in "info", the files form an array of name and version pairs. A
             // version of 0 is still written, not dropped as a default.
             return std::make_shared<UpdateStaticDataOperation>(
                 std::vector<FileWithVersion>{{"items", 3}, {"lang_en", 0}});
         },
         "{" + Common("getrawfiles") + R"(,"files":[{"name":"items","ver":3},{"name":"lang_en","ver":0}]})"},
        {"check_payment", "api.php",
         [] { return std::make_shared<CheckPaymentOperation>(2, "sig", "receipt", "tx", "info"); },
         "{" + Common("check_payment") +
             R"(,"pos":2,"sign":"sig","data":"receipt","transaction_id":"tx","product_info":"info"})"},
        {"fllogs2", "api.php",
         [] {
             // The vector becomes an array even when it holds a single entry, hence the square
             // brackets in the expected text.
             return std::make_shared<LogQueriesOperation>(std::vector<Json>{Json{{"q", 1}}});
         },
         "{" + Common("fllogs2") + R"(,"logs":[{"q":1}]})"},
        {"online", "api.php", [] { return std::make_shared<OnlineOperation>(); }, "{" + Common("online") + "}"},
        {"showbankpos", "api.php",
         [] {
             // The object is nested whole under "data", so its "pos" does not mix with the
             // request's own keys.
             return std::make_shared<ShowBankPosOperation>(Json{{"pos", "a"}});
         },
         "{" + Common("showbankpos") + R"(,"data":{"pos":"a"}})"},
        {"unlink", "api.php", [] { return std::make_shared<DeleteProfileOperation>("DELETE", std::nullopt); },
         "{" + Common("unlink") + R"(,"confirm":"DELETE"})"},
        {"remove_local", "api.php", [] { return std::make_shared<DeleteProfileLocalOperation>(); },
         "{" + Common("remove_local") + "}"},
        {"fb_delete", "api.php", [] { return std::make_shared<FBDeleteConfirmOperation>(); },
         "{" + Common("fb_delete") + "}"},
        {"frndinfo", "api.php", [] { return std::make_shared<GetFriendInfoOperation>("u7"); },
         "{" + Common("frndinfo") + R"(,"fid":"u7"})"},
        {"getsnuids", "api.php",
         [] {
             // The ids keep their order. This request also names the social network in "fsocnet",
             // with the same value as the context's "sn"; the similar "getuids" below has no such
             // key.
             return std::make_shared<GetSnUidsOperation>(std::vector<std::string>{"a", "b"});
         },
         "{" + Common("getsnuids") + R"(,"fuids":["a","b"],"fsocnet":"mobile"})"},
        {"getuids", "api.php", [] { return std::make_shared<GetUidsOperation>(std::vector<std::string>{"a"}); },
         "{" + Common("getuids") + R"(,"fuids":["a"]})"},
        {"test_get", "api.php", [] { return std::make_shared<TestAddItemOperation>(5, 100); },
         "{" + Common("test_get") + R"(,"id":5,"cnt":100})"},
        {"reg_guest", "reg_guest.php", [] { return std::make_shared<RegisterOperation>("mobile", "adv-1"); },
         R"({"sn":"mobile","advert_id":"adv-1","model":"Pixel","ver":"1.0.0"})"},
        {"get_profile", "get_profile.php",
         [] { return std::make_shared<GetProfileOperation>("mobile", "mu1", "mak1"); },
         R"({"sn":"mobile","muid":"mu1","mauth_key":"mak1","ver":"1.0.0"})"},
        {"auth", "auth.php", [] { return std::make_shared<GetSNUserInfoOperation>("tok", "vk"); },
         R"({"auth_token":"tok","sn":"mobile","auth_sn":"vk","info":1,"uid":"u1","auth_key":"ak1","muid":"mu1","mauth_key":"mak1"})"},
        {"auth link", "auth.php", [] { return std::make_shared<LinkToSNOperation>("u9", "tok", "vk"); },
         R"({"auth_token":"tok","sn":"mobile","auth_sn":"vk","uid":"u9","auth_key":"ak1","muid":"mu1","mauth_key":"mak1"})"},
        {"update_link", "update_link.php", [] { return std::make_shared<UpdateLinkOperation>(true); },
         R"({"uid":"u1","auth_key":"ak1","muid":"mu1","mauth_key":"mak1","need_profile":true,"sn":"mobile"})"},
    };
}

class OperationsGoldenTest : public ::testing::Test {
protected:
    // The context is built from the clock and the device, so both must be declared before it in
    // the class. The clock takes milliseconds: 1700000000000 appears as "tm" 1700000000.
    OperationsGoldenTest() : m_clock(1700000000000, 0), m_context(m_clock, m_device) {
        m_context.PlayerValue = PlayerIdentity{"u1", "ak1", "mu1", "mak1"};
        m_context.SocialNetworkCode = "mobile";
        m_context.Version = "1.0.0";
        // Written as "ssk" in the expected texts.
        m_context.Session = 77;
        // Ten seconds behind the clock, so "srv_tm" and "tm" differ and a mix-up of the two would
        // fail the comparison.
        m_context.LastServerTime = 1699999990;
        // Only the guest registration case shows this value, as "model".
        m_context.Model = "Pixel";
    }

    // What the request service does before writing a request: fill, then prepare.
    std::string Written(IOperation& operation) {
        // This is the operation's own record, not a copy, so calling Written changes the
        // operation. The tests therefore write each one just once.
        const std::shared_ptr<BaseRequest> request = operation.RequestRecord();
        // Filling the batch alone would not be enough for the test, as its entries normally get
        // their values earlier, on the way into the batch queue. Other requests give a null
        // pointer here and skip the loop.
        if (auto* batch = dynamic_cast<BaseApiMultiRequest*>(request.get())) {
            for (const auto& entry : batch->requests) {
                entry->FillFromContext(m_context);
            }
        }
        // Filling comes before preparing, as in the service, so that preparation works on a
        // request that already has its context values.
        request->FillFromContext(m_context);
        request->PrepareToSend(m_context);
        // The result is text rather than a JSON value, so comparisons also catch a changed key
        // order.
        return engine::json::Dump(request->ToJson());
    }

    engine::ManualClock m_clock;
    engine::DeviceInfo m_device;
    BasicRequestContext m_context;
};

// A failure prints the case name from the trace, and since the checks are not fatal, the remaining
// rows still run.
TEST_F(OperationsGoldenTest, EveryOperationWritesItsRequestExactly) {
    for (const GoldenCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<IOperation> operation = c.make();
        // Most requests go to the common script, but registration, profile and login requests have
        // files of their own, so the target is checked along with the body.
        EXPECT_EQ(operation->GetRequestFile(), c.request_file);
        EXPECT_EQ(Written(*operation), c.expected);
    }
}

TEST_F(OperationsGoldenTest, EveryOperationChecksTheInternetAndShowsWindowsExceptTheEventLog) {
    for (const GoldenCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The operation is a temporary that is gone after this line, so the options are kept as a
        // copy.
        const OperationOptions options = c.make()->Options();
        // Matches names that start with "fllogs with". That covers both "fllogs with data" and
        // "fllogs without data", but not "fllogs2", which must behave like the other operations.
        // The batch also counts as an ordinary request, although it contains an event log entry.
        const bool event_log = c.name.rfind("fllogs with", 0) == 0;
        EXPECT_EQ(options.NeedCheckInternet, !event_log);
        EXPECT_EQ(options.NeedShowWindowError, !event_log);
        // Holds for the event log as well, so it stands outside the distinction made above.
        EXPECT_TRUE(options.NeedSendRequestOnErrorClose);
    }
}

TEST_F(OperationsGoldenTest, RequestBuiltWithoutAPlayerCarriesNoRegistrationKeys) {
    // The context is filled in when the request is written, not when the operation is made, so the
    // reset takes effect for the operation created below.
    m_context.PlayerValue.reset();
    UnitUpgradeOperation operation(4);
    const Json json = Json::parse(Written(operation));
    for (const char* key : {"uid", "muid", "auth_key"}) {
        // The keys must be missing altogether; an empty string or a null would fail here.
        EXPECT_FALSE(json.contains(key)) << key;
    }
    // Guards against passing for the wrong reason: the request still has its action, so it isn't
    // simply empty.
    EXPECT_EQ(json["action"], "unit_upgrade");
}

TEST_F(OperationsGoldenTest, AdvertKeysAreLeftOutWhileDefault) {
    // Uses the same operation as the "item_buy" case, but with default options in place of the
    // filled advert, so the three keys below depend on the options alone.
    ItemBuyOperation operation(6, AdOptions{});
    const Json json = Json::parse(Written(operation));
    for (const char* key : {"adp_id", "stm", "ad_params"}) {
        EXPECT_FALSE(json.contains(key)) << key;
    }
}

TEST_F(OperationsGoldenTest, LastWindowIsSentWhenKnown) {
    // The other tests leave this unset, which is why no "win" key appears in the common text.
    m_context.Window = "UnitInfoWindow";
    LevelUpOperation operation;
    EXPECT_EQ(Json::parse(Written(operation))["win"], "UnitInfoWindow");
}

TEST_F(OperationsGoldenTest, BatchEntryOfUnameKeepsNullPortraitKeysAndDropsTheNullName) {
    // Name, avatar and frame are all left unset, yet they are treated differently: the two
    // portrait keys are written as null and the name is dropped.
    auto request = std::make_shared<UserNameRequest>();
    request->lang = "en";
    auto uname = std::make_shared<UserNameOperation>(request);
    MultiRequestOperation batch({uname->RequestObject()});
    // Reads the entry from the finished batch text, so the check covers what is sent rather than
    // the request object on its own.
    const Json entry = Json::parse(Written(batch))["requests"][0];
    EXPECT_TRUE(entry.contains("avatar_id") && entry["avatar_id"].is_null());
    EXPECT_TRUE(entry.contains("frame_id") && entry["frame_id"].is_null());
    EXPECT_FALSE(entry.contains("fn"));
    // An entry leaves out what the surrounding batch request already states, such as the version
    // and the player's id and key.
    for (const char* key : {"ver", "uid", "auth_key", "sn", "seq"}) {
        EXPECT_FALSE(entry.contains(key)) << key;
    }
    // The master id is the exception: it is repeated in each entry as well as in the batch, as the
    // "requests" case also shows.
    EXPECT_EQ(entry["muid"], "mu1");
}

TEST_F(OperationsGoldenTest, EventLogTextNamesTheEvent) {
    // The operation is neither filled nor sent here, so the text must be available from the
    // constructor's values alone, with 0 in the second pair of brackets.
    LogOperation operation("ldpr");
    EXPECT_EQ(operation.ToString(), "[LogOperation] [0] [fllogs] [ldpr]");
}

} // namespace
} // namespace network
