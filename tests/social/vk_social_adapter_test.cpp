/*
 * Checks the adapter that turns page messages into results for game code. The tests call the
 * adapter, look at which page functions it called and then inject the page's answer as JSON text.
 * API calls are matched to answers by a numeric id. Payments and adverts carry no id, so a newer
 * request takes the place of a pending one, while availability checks all share the next answer.
 */
#include "social_fixture.h"

#include "social/adapters/vk_social_adapter.h"

namespace {

using engine::json::Json;
using social::VKSocialAdapter;

class VKSocialAdapterTest : public social_test::SocialTest {
protected:
    // The variables stand for what the hosting page passes to its frame; tests replace them to
    // change the viewer, the default photos or the wall parameters.
    std::unique_ptr<VKSocialAdapter> Make(Json vars = Json::parse(R"({"sn":"vk","viewer_id":"100"})")) {
        return std::make_unique<VKSocialAdapter>(Params(std::move(vars)));
    }
    // Answers the page's "api" calls by method with the given "response" values.
    void AnswerApi(std::function<std::optional<Json>(const std::string& method, const Json& params)> answer) {
        // The page answers inside the "api" call itself, so a result is settled before the
        // adapter's method returns. The third argument is the call's id and is echoed back
        // unchanged. An empty optional leaves "response" out, which the adapter treats as a
        // failure. The answer function is copied into the script because the script outlives this
        // helper.
        page.ScriptFunction("api", [answer](engine::sdk::FakeHostingPage& host, const std::vector<Json>& args) {
            const std::optional<Json> response = answer(args[0].get<std::string>(), Json::parse(args[1].get<std::string>()));
            Json message = {{"name", "apiCallback"}, {"data", {{"id", args[2]}, {"data", Json::object()}}}};
            if (response) {
                message["data"]["data"]["response"] = *response;
            }
            host.Inject(engine::json::Dump(message));
        });
    }
};

TEST_F(VKSocialAdapterTest, ApiAnswersAreCheckedBeforeTheyReachACall) {
    auto adapter = Make();
    Json params = {{"user_id", "100"}};
    social::ActionResult first = adapter->Api("friends.get", params);
    ASSERT_EQ(page.CallsOf("api").size(), 1u);
    // The parameters cross to the page as indented JSON text and not as an object, which is why
    // the helper above has to parse them again.
    EXPECT_EQ(page.CallsOf("api")[0].arguments[1], Json(engine::json::DumpPretty(params, 2)));
    EXPECT_EQ(page.CallsOf("api")[0].arguments[2], Json(0));
    // These two take ids 1 and 2, so 3 is the first id that was not handed out.
    social::ActionResult second = adapter->Api("x", Json::object());
    social::ActionResult third = adapter->Api("y", Json::object());

    // None of these may settle a call or throw: an id past the last call, a negative one, the text
    // "0", a fraction that would truncate to slot 0, and data that is not an object.
    const char* ignored[] = {
        R"({"name":"apiCallback","data":{"id":3,"data":{"response":1}}})",
        R"({"name":"apiCallback","data":{"id":-1,"data":{"response":1}}})",
        R"({"name":"apiCallback","data":{"id":"0","data":{"response":1}}})",
        R"({"name":"apiCallback","data":{"id":0.5,"data":{"response":1}}})",
        R"({"name":"apiCallback","data":"text"})",
    };
    for (const char* message : ignored) {
        SCOPED_TRACE(message);
        page.Inject(message);
        EXPECT_TRUE(first.IsPending());
    }
    page.Inject(R"({"name":"apiCallback","data":{"id":0,"data":{"response":{"items":[1]}}}})");
    ASSERT_TRUE(first.IsResolved());
    EXPECT_EQ(first.Value(), Json::parse(R"({"items":[1]})"));
    // An answered slot takes no second answer.
    page.Inject(R"({"name":"apiCallback","data":{"id":0,"data":{"response":2}}})");
    EXPECT_EQ(first.Value(), Json::parse(R"({"items":[1]})"));

    // A known id without data rejects its call, so the caller is not left waiting.
    page.Inject(R"({"name":"apiCallback","data":{"id":1}})");
    ASSERT_TRUE(second.IsRejected());
    EXPECT_EQ(second.GetError().Message(), "data is null");
    EXPECT_EQ(CountLogs("apiCallback 1 is null"), 1);
    // Data that lacks "response" rejects as well; the page's own error value does not reach the
    // message.
    page.Inject(R"({"name":"apiCallback","data":{"id":2,"data":{"error":1}}})");
    ASSERT_TRUE(third.IsRejected());
    EXPECT_EQ(third.GetError().Message(), "response is null");
}

TEST_F(VKSocialAdapterTest, FriendsArePagedFiftyAtATimeFromOneIdList) {
    auto adapter = Make();
    Json ids = Json::array();
    for (int i = 1; i <= 120; ++i) {
        ids.push_back(i);
    }
    std::vector<size_t> asked;
    // The id list is captured by reference, so changing it later changes what friends.get returns
    // to the second adapter.
    AnswerApi([&](const std::string& method, const Json& params) -> std::optional<Json> {
        if (method == "friends.get") {
            return Json{{"items", ids}};
        }
        Json users = Json::array();
        std::string list = params["user_ids"].get<std::string>();
        // The ids are joined by commas, so two commas mean three ids. The empty list needs its own
        // case, since the sum would give one.
        size_t count = list.empty() ? 0 : static_cast<size_t>(std::count(list.begin(), list.end(), ',')) + 1;
        asked.push_back(count);
        for (size_t i = 0; i < count; ++i) {
            users.push_back({{"id", i}, {"first_name", "F"}, {"photo_rec", "a"}, {"photo_medium_rec", "m"}});
        }
        return users;
    });
    for (int page_number = 0; page_number < 3; ++page_number) {
        auto friends = adapter->GetFriends(page_number);
        ASSERT_TRUE(friends.IsResolved()) << page_number;
    }
    // 120 ids split into 50, 50 and 20. With the single friends.get call that makes four page
    // calls in all.
    EXPECT_EQ(asked, std::vector<size_t>({50, 50, 20}));
    EXPECT_EQ(page.CallsOf("api").size(), 4u) << "the id list is loaded once";
    // Page 3 would start at index 150, past the 120 ids, and is rejected.
    auto beyond = adapter->GetFriends(3);
    ASSERT_TRUE(beyond.IsRejected());
    EXPECT_EQ(beyond.GetError().Message(), "Wrong page");

    auto lonely = Make();
    // With no friends at all page 0 still resolves, so a player without friends gets an empty
    // result and not an error. Page 1 is already out of range.
    ids = Json::array();
    EXPECT_TRUE(lonely->GetFriends(0).IsResolved());
    EXPECT_TRUE(lonely->GetFriends(1).IsRejected());
}

TEST_F(VKSocialAdapterTest, AMissingPhotoTakesTheDefaultFromTheFrameVariables) {
    auto adapter = Make(Json::parse(R"({"sn":"vk","default_photo_50":"d50","default_photo_100":"d100"})"));
    // The small photo decides: camera_50.png in photo_rec marks a missing picture, so the medium
    // "m" is passed over for default_photo_100. The numeric id comes out as text.
    const social::SocialProfile camera =
        adapter->ProfileOf(Json::parse(R"({"id":5,"first_name":"A","photo_rec":"x/camera_50.png","photo_medium_rec":"m"})"));
    EXPECT_EQ(camera.Uid, "5");
    EXPECT_EQ(camera.Avatar, "d100");
    const social::SocialProfile own = adapter->ProfileOf(Json::parse(R"({"id":6,"photo_rec":"p","photo_medium_rec":"m"})"));
    EXPECT_EQ(own.Avatar, "m");
    // A field the answer leaves out reads as an empty string.
    EXPECT_EQ(own.FirstName, "");
}

TEST_F(VKSocialAdapterTest, AvailabilityChecksAreAllAnsweredInOrderByOneReadyState) {
    auto adapter = Make();
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        // Each check calls the page once, yet a single state message answers all the waiting ones,
        // in the order they were made. "Not available" is a normal result here and not a
        // rejection.
        adapter->Request(social::Advertising(social::Advertising::PREPARE, Json::object()))
            .Done([&order, i](const Json& available) {
                EXPECT_EQ(available, Json(false));
                order.push_back(i);
            });
    }
    EXPECT_EQ(page.CallsOf("invokeAd").size(), 3u);
    page.Inject(R"({"name":"onMidrollReadyState","data":{"available":false,"data":"none"}})");
    EXPECT_EQ(order, std::vector<int>({0, 1, 2}));
    EXPECT_EQ(CountLogs("Adv is False with data: none"), 1);
}

TEST_F(VKSocialAdapterTest, ASecondPendingActionSupersedesTheFirst) {
    auto adapter = Make();
    const social::Payment payment("pack", "desc", "7", 2.5f, Json::object());
    social::ActionResult first = adapter->Request(payment);
    // The first payment is rejected within this call. The onPayment message names no request, so
    // with two waiting the answer could not be matched to either.
    social::ActionResult second = adapter->Request(payment);
    ASSERT_TRUE(first.IsRejected());
    EXPECT_EQ(first.GetError().Message(), "superseded");
    // The page receives the id, the price and the title in that order, without the description.
    EXPECT_EQ(page.CallsOf("payment")[0].arguments, (std::vector<Json>{Json("7"), Json(2.5f), Json("pack")}));
    page.Inject(R"({"name":"onPayment","data":{"status":"ok"}})");
    ASSERT_TRUE(second.IsResolved());
    EXPECT_EQ(second.Value()["status"], "ok");

    social::ActionResult shown = adapter->Request(social::Advertising(social::Advertising::SHOW, Json::object()));
    social::ActionResult again = adapter->Request(social::Advertising(social::Advertising::SHOW, Json::object()));
    EXPECT_TRUE(shown.IsRejected());
    // An advert that ends without a reward rejects, and the page's data text becomes part of the
    // error.
    page.Inject(R"({"name":"onMidrollCompleteState","data":{"rewarded":false,"data":"skipped"}})");
    ASSERT_TRUE(again.IsRejected());
    EXPECT_EQ(again.GetError().Message(), "Adv error: skipped");

    social::ActionResult preroll = adapter->Request(social::AdvertisingPreroll(Json::object()));
    page.Inject(R"({"name":"onPrerollCompleteState","data":{"completed":true,"data":""}})");
    ASSERT_TRUE(preroll.IsResolved());
    // A reload request comes back rejected at once, with no page message needed.
    EXPECT_TRUE(adapter->Request(social::ReloadPage()).IsRejected());
}

TEST_F(VKSocialAdapterTest, IdentityAndTransactionsReadTheirFields) {
    // is_app_user arrives as the text "1" and reads as true. In wp, underscores separate the pairs
    // and an equals sign separates key from value, so a=1_b=2 gives two entries whose values stay
    // text.
    auto adapter = Make(Json::parse(R"({"sn":"vk","viewer_id":"9","is_app_user":"1","wp":"a=1_b=2"})"));
    EXPECT_EQ(adapter->SN(), "vk");
    EXPECT_TRUE(adapter->IsLoggedIn().Value());
    EXPECT_EQ(adapter->Uid(), "9");
    EXPECT_TRUE(adapter->AppUser());
    EXPECT_EQ(adapter->WallParams(), Json::parse(R"({"a":"1","b":"2"})"));
    const social::TransactionQueueData entry = adapter->ParseTransactionQueue(Json::parse(R"({"item_id":12,"sig":"s"})"));
    EXPECT_EQ(entry.PositionId, 12);
    EXPECT_EQ(entry.Signature, "s");
}

TEST_F(VKSocialAdapterTest, AFreedAdapterHearsNoPageAnswers) {
    auto adapter = Make();
    social::ActionResult call = adapter->Api("friends.get", Json::object());
    // Free has to stop listening while the object still exists. The open call is neither resolved
    // nor rejected by the message that follows.
    adapter->Free();
    page.Inject(R"({"name":"apiCallback","data":{"id":0,"data":{"response":1}}})");
    EXPECT_TRUE(call.IsPending());
    adapter.reset();
    // A subscription that outlived the adapter would be called on freed memory here.
    page.Inject(R"({"name":"onPayment","data":{}})");
}

} // namespace
