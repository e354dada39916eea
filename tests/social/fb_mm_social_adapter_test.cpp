#include "social_fixture.h"

#include "core/game_logger.h"

#include "social/adapters/fb_social_adapter.h"
#include "social/adapters/mm_social_adapter.h"

namespace {

using engine::json::Json;
using social::FBSocialAdapter;
using social::MMSocialAdapter;

class WebAdaptersTest : public social_test::SocialTest {
protected:
    // Answers the page's "api" and "ui" calls with the given "data" (none: no "data").
    void Answer(const char* function, std::function<std::optional<Json>(const std::vector<Json>& args)> answer) {
        page.ScriptFunction(function, [answer](engine::sdk::FakeHostingPage& host, const std::vector<Json>& args) {
            Json message = {{"name", "apiCallback"}, {"data", {{"id", args.back()}}}};
            if (std::optional<Json> data = answer(args)) {
                message["data"]["data"] = *data;
            }
            host.Inject(engine::json::Dump(message));
        });
    }
};

TEST_F(WebAdaptersTest, FacebookProfilesSplitALoneNameAndReadThePicture) {
    struct Case {
        const char* user;
        const char* first;
        const char* last;
        const char* avatar;
    };
    const Case cases[] = {
        {R"({"id":"1","name":"Ann Lee"})", "Ann", "Lee", ""},
        {R"({"id":"1","name":"Ann"})", "Ann", "", ""},
        {R"({"id":"1","first_name":"A","last_name":"B","name":"X Y","picture":{"data":{"url":"u"}}})", "A", "B", "u"},
        {R"({"id":"1","picture":"broken"})", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        const social::SocialProfile profile = FBSocialAdapter::ProfileOf(Json::parse(c.user));
        EXPECT_EQ(profile.Uid, "1");
        EXPECT_EQ(profile.FirstName, c.first);
        EXPECT_EQ(profile.LastName, c.last);
        EXPECT_EQ(profile.Avatar, c.avatar);
    }
}

TEST_F(WebAdaptersTest, FacebookCallsGoThroughThePageAndItsAnswersAreChecked) {
    FBSocialAdapter adapter(Params(Json::parse(R"({"sn":"fb","viewer_id":"7","access_token":"fb-tok-999"})")));
    Answer("api", [](const std::vector<Json>& args) -> std::optional<Json> {
        if (args[0] == Json("me/invitable_friends?limit=10000")) {
            return Json::parse(R"({"data":[{"id":"1","name":"A B"},{"id":"2","first_name":"C"}]})");
        }
        if (args[0].get<std::string>().rfind("me/friends", 0) == 0) {
            return Json("no object");
        }
        return Json::parse(R"({"id":"7","first_name":"Me"})");
    });
    auto friends = adapter.GetFriends(3);
    auto first_page = adapter.GetFriends(0);
    ASSERT_EQ(page.CallsOf("api").size(), 2u);
    EXPECT_EQ(page.CallsOf("api")[0].arguments[0], page.CallsOf("api")[1].arguments[0]) << "the page is not used";
    ASSERT_TRUE(friends.IsResolved());
    ASSERT_EQ(friends.Value().size(), 2u);
    EXPECT_EQ(friends.Value()[0].LastName, "B");
    EXPECT_EQ(first_page.Value().size(), 2u);
    EXPECT_TRUE(adapter.GetAppFriends().IsRejected()) << "an answer that is no object rejects";
    auto profile = adapter.GetProfile();
    ASSERT_TRUE(profile.IsResolved());
    EXPECT_EQ(profile.Value().FirstName, "Me");
    EXPECT_EQ(adapter.FlashVarsAccessToken(), "fb-tok-999");
    EXPECT_EQ(core::GameLogger::Redactor().Redact("t=fb-tok-999").find("fb-tok-999"), std::string::npos);

    Answer("ui", [](const std::vector<Json>&) { return std::nullopt; });
    auto request = adapter.Request(social::SocialRequest("hi", "5", "key", "", ""));
    EXPECT_EQ(page.CallsOf("ui")[0].arguments[0],
              Json::parse(R"({"method":"apprequests","message":"hi","data":"key","to":"5"})"));
    EXPECT_TRUE(request.IsRejected()) << "no data";
    EXPECT_EQ(CountLogs("Request wasn't sent"), 1);
    Answer("ui", [](const std::vector<Json>&) { return Json::parse(R"({"request":"r"})"); });
    auto invite = adapter.Invite("join", Json::parse(R"({"request_key":"k","to":"9"})"));
    EXPECT_EQ(page.CallsOf("ui")[1].arguments[0],
              Json::parse(R"({"method":"apprequests","message":"join","data":"k","filters":["app_non_users"],"to":"9"})"));
    ASSERT_TRUE(invite.IsResolved());
    EXPECT_EQ(CountLogs("Invited :{\"request\":\"r\"}"), 1);
}

TEST_F(WebAdaptersTest, FacebookPaymentsSupersedeAndTheOpenGraphUrlIsEncoded) {
    FBSocialAdapter adapter(Params(Json::parse(R"({"sn":"fb","ogurl":"https://og.test/a"})")));
    social::Payment payment("pack", "desc", "7", 2.5f, Json::object());
    payment.SetXbank("x");
    social::ActionResult first = adapter.Request(payment);
    social::ActionResult second = adapter.Request(payment);
    ASSERT_TRUE(first.IsRejected());
    EXPECT_EQ(first.GetError().Message(), "superseded");
    EXPECT_EQ(page.CallsOf("payment")[0].arguments,
              (std::vector<Json>{Json("7"), Json(2.5f), Json("pack"), Json("x"), Json("desc")}));
    page.Inject(R"({"name":"onPayment","data":{"ok":1}})");
    EXPECT_TRUE(second.IsResolved());
    social::ActionResult subscription = adapter.Request(social::Subscription("s", "d", "8", 1.0f, Json::object()));
    page.Inject(R"({"name":"onSubscription","data":{"ok":1}})");
    EXPECT_TRUE(subscription.IsResolved());

    EXPECT_EQ(adapter.OpengraphUrl(social::FBViralGraph("win", "level", 3, Json::object(), "m")),
              "https://og.test/a?obj=level&id=3&action=win");
    social::ActionResult graph =
        adapter.Request(social::FBViralGraph("win", "a&b", 3, Json::parse(R"({"x y":"1&2=3","n":4})"), "m"));
    EXPECT_TRUE(graph.IsResolved());
    ASSERT_EQ(page.CallsOf("opengraph").size(), 1u);
    EXPECT_EQ(page.CallsOf("opengraph")[0].arguments,
              (std::vector<Json>{Json("win"), Json("a&b"), Json("https://og.test/a?obj=a%26b&id=3&action=win&x%20y=1%262%3D3&n=4"),
                                 Json("m")}));
    EXPECT_TRUE(adapter.Request(social::ReloadPage()).IsRejected());
}

TEST_F(WebAdaptersTest, MailRuCallsSendTheirParamsAsTextAndTakeAnyAnswer) {
    MMSocialAdapter adapter(Params(Json::parse(R"({"sn":"mm","vid":"11","is_app_user":"1","commun":"c"})")));
    Answer("api", [](const std::vector<Json>& args) -> std::optional<Json> {
        if (args[0] == Json("common.friends.getAppUsers")) {
            return Json::object();
        }
        return Json::parse(R"([{"uid":"11","first_name":"M","pic":"p"},5])");
    });
    auto friends = adapter.GetFriends(2);
    ASSERT_TRUE(friends.IsResolved());
    ASSERT_EQ(friends.Value().size(), 2u);
    EXPECT_EQ(friends.Value()[0].Avatar, "p");
    auto app = adapter.GetAppFriends();
    ASSERT_TRUE(app.IsResolved()) << "an answer that is no list settles empty";
    EXPECT_TRUE(app.Value().empty());
    EXPECT_EQ(CountLogs("common.friends.getAppUsers response is null"), 1);
    auto profile = adapter.GetProfile();
    ASSERT_TRUE(profile.IsResolved());
    EXPECT_EQ(profile.Value().Uid, "11");

    const auto calls = page.CallsOf("api");
    EXPECT_EQ(calls[0].arguments[1], Json(engine::json::DumpPretty(Json::object(), 2)));
    EXPECT_EQ(calls[1].arguments[1], Json("True"));
    EXPECT_EQ(calls[2].arguments[1], Json("11"));
    EXPECT_EQ(adapter.Uid(), "11");
    EXPECT_TRUE(adapter.AppUser());
    EXPECT_EQ(adapter.CommunityURL(), std::string(MMSocialAdapter::MM_COMMUNITY_PREFIX) + "c");
}

TEST_F(WebAdaptersTest, MailRuDialogsAreAnsweredByTheirCallbacks) {
    MMSocialAdapter adapter(Params(Json::parse(R"({"sn":"mm","vid":"11"})")));
    social::ActionResult request = adapter.Request(social::SocialRequest("hi", "5", "", "img", ""));
    EXPECT_EQ(page.CallsOf("api")[0].arguments[0], Json("app.friends.request"));
    EXPECT_EQ(Json::parse(page.CallsOf("api")[0].arguments[1].get<std::string>()),
              Json::parse(R"({"friends":["5"],"text":"hi","img_url":"img"})"));
    social::ActionResult again = adapter.Request(social::SocialRequest("hi", "5", "", "img", ""));
    EXPECT_TRUE(request.IsRejected());
    page.Inject(R"({"name":"onRequest","data":{"ok":1}})");
    EXPECT_TRUE(again.IsResolved());

    social::ActionResult payment = adapter.Request(social::Payment("pack", "desc", "7", 2.5f, Json::object()));
    EXPECT_EQ(Json::parse(page.CallsOf("api")[2].arguments[1].get<std::string>()),
              Json::parse(R"({"service_id":"7","service_name":"pack","mailiki_price":2.5})"));
    page.Inject(R"({"name":"onPayment","data":{"ok":1}})");
    EXPECT_TRUE(payment.IsResolved());

    auto invite = adapter.Invite("m", Json::object());
    ASSERT_TRUE(invite.IsResolved());
    EXPECT_EQ(invite.Value(), Json::array({""}));
    EXPECT_TRUE(page.Inject(R"({"name":"onInvite","data":{}})"));
    EXPECT_TRUE(page.Inject(R"({"name":"onPublish","data":{}})"));
    EXPECT_TRUE(adapter.Request(social::Subscription("s", "d", "8", 1.0f, Json::object())).IsRejected());
}

} // namespace
