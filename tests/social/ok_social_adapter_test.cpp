#include "social_fixture.h"

#include "core/game_logger.h"
#include "engine/hash.h"
#include "social/adapters/ok_social_adapter.h"

#include <map>

namespace {

using engine::FakeHttpClient;
using engine::json::Json;
using social::OKSocialAdapter;

// The query pairs of a request address, decoded.
std::vector<std::pair<std::string, std::string>> QueryOf(const std::string& url) {
    auto decode = [](const std::string& text) {
        std::string plain;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                plain += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                plain += text[i];
            }
        }
        return plain;
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string query = url.substr(url.find('?') + 1);
    size_t start = 0;
    while (start < query.size()) {
        size_t end = std::min(query.find('&', start), query.size());
        const std::string part = query.substr(start, end - start);
        const size_t eq = part.find('=');
        pairs.emplace_back(decode(part.substr(0, eq)), decode(part.substr(eq + 1)));
        start = end + 1;
    }
    return pairs;
}

class OKSocialAdapterTest : public social_test::SocialTest {
protected:
    static Json Vars() {
        return Json::parse(R"({"sn":"ok","logged_user_id":"42","api_server":"http://ok.test/","application_key":"APPKEY",
            "session_key":"sess-key-123","session_secret_key":"secret-456","authorized":"1","referer":"ref",
            "default_photo_50":"d50"})");
    }
    std::unique_ptr<OKSocialAdapter> Make(Json vars = Vars()) {
        return std::make_unique<OKSocialAdapter>(Params(std::move(vars)));
    }
    // Answers REST calls by method with a JSON body.
    void AnswerRest(std::function<Json(const std::string& method, const std::map<std::string, std::string>& args)> answer) {
        http->SetResponder([answer](const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
            const std::string path = request.url.substr(0, request.url.find('?'));
            std::map<std::string, std::string> args;
            for (const auto& [key, value] : QueryOf(request.url)) {
                args[key] = value;
            }
            return FakeHttpClient::Ok(engine::json::Dump(answer(path.substr(std::string("http://ok.test/api/").size()), args)));
        });
    }
};

TEST_F(OKSocialAdapterTest, RestCallsAreNumberedAndSignedOverTheirTexts) {
    auto adapter = Make();
    AnswerRest([](const std::string&, const auto&) { return Json::array(); });
    adapter->Api("users/getInfo", {{"uids", "1,2"}, {"fields", "uid"}, {"emptyPictures", true}});
    adapter->Api("friends/get");
    Frames(2);
    ASSERT_EQ(http->Requests().size(), 2u);
    const std::string& url = http->Requests()[0].request.url;
    EXPECT_EQ(url.rfind("http://ok.test/api/users/getInfo?", 0), 0u) << url;
    EXPECT_NE(url.find("uids=1%2C2"), std::string::npos) << "values are percent-encoded in the address";
    const auto pairs = QueryOf(url);
    std::vector<std::string> keys;
    for (const auto& pair : pairs) {
        keys.push_back(pair.first);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"uids", "fields", "emptyPictures", "application_key", "call_id", "format",
                                              "session_key", "sig"}));
    EXPECT_EQ(pairs[2].second, "True");
    EXPECT_EQ(pairs[4].second, "1");
    EXPECT_EQ(pairs[7].second,
              engine::Md5Hex("application_key=APPKEYcall_id=1emptyPictures=Truefields=uidformat=JSON"
                             "session_key=sess-key-123uids=1,2secret-456"));
    EXPECT_EQ(QueryOf(http->Requests()[1].request.url)[1].second, "2");
    // The session's keys are masked wherever they are logged.
    const std::string line = core::GameLogger::Redactor().Redact("key sess-key-123 secret secret-456");
    EXPECT_EQ(line.find("sess-key-123"), std::string::npos);
    EXPECT_EQ(line.find("secret-456"), std::string::npos);
}

TEST_F(OKSocialAdapterTest, FriendsArePagedFiftyAtATimeAndAnEmptyPageResolvesEmpty) {
    auto adapter = Make();
    std::vector<size_t> asked;
    AnswerRest([&](const std::string& method, const std::map<std::string, std::string>& args) {
        if (method == "friends/get") {
            Json ids = Json::array();
            for (int i = 1; i <= 75; ++i) {
                ids.push_back(std::to_string(i));
            }
            return ids;
        }
        if (method == "friends/getAppUsers") {
            return Json::object();
        }
        const std::string& list = args.at("uids");
        asked.push_back(static_cast<size_t>(std::count(list.begin(), list.end(), ',')) + 1);
        Json users = Json::array();
        for (size_t i = 0; i < asked.back(); ++i) {
            users.push_back({{"uid", std::to_string(i)}, {"first_name", "F"}, {"pic_1", ""}});
        }
        return users;
    });
    std::vector<size_t> sizes;
    for (int page_number = 0; page_number < 3; ++page_number) {
        auto friends = adapter->GetFriends(page_number);
        Frames(2);
        ASSERT_TRUE(friends.IsResolved()) << page_number;
        sizes.push_back(friends.Value().size());
        if (page_number == 0) {
            EXPECT_EQ(friends.Value()[0].Avatar, "d50") << "an empty picture takes the default photo";
        }
    }
    EXPECT_EQ(asked, (std::vector<size_t>{50, 25}));
    EXPECT_EQ(sizes, (std::vector<size_t>{50, 25, 0}));
    EXPECT_EQ(http->Requests().size(), 3u) << "the id list is loaded once";

    auto app = adapter->GetAppFriends();
    Frames(2);
    ASSERT_TRUE(app.IsResolved());
    EXPECT_TRUE(app.Value().empty());
    EXPECT_EQ(CountLogs("GetAppFriends No uids"), 1);
}

TEST_F(OKSocialAdapterTest, ProfileAnswersAreCheckedAndFailuresSettle) {
    struct Case {
        const char* body;
        const char* uid;
        bool resolved;
    };
    const Case cases[] = {
        {R"([{"uid":"42","first_name":"A","last_name":"B","pic_1":"p"}])", "42", true},
        {R"({"error_code":100})", "", true},
        {"[]", "", true},
        {"not json", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto adapter = Make();
        http->SetResponder([&](const engine::HttpRequest&) { return FakeHttpClient::Ok(c.body); });
        auto profile = adapter->GetProfile();
        Frames(2);
        ASSERT_EQ(profile.IsResolved(), c.resolved);
        EXPECT_FALSE(profile.IsPending());
        if (c.resolved) {
            EXPECT_EQ(profile.Value().Uid, c.uid);
        }
    }
    EXPECT_EQ(CountLogs("No User Profile"), 2);
}

TEST_F(OKSocialAdapterTest, PageDialogsAreAnsweredByTheirCallbacks) {
    auto adapter = Make();
    social::ActionResult request = adapter->Request(social::SocialRequest("hi", "1,2,3", "", "", ""));
    ASSERT_EQ(page.CallsOf("FAPI.UI.showNotification").size(), 1u);
    EXPECT_EQ(page.CallsOf("FAPI.UI.showNotification")[0].arguments,
              (std::vector<Json>{Json("hi"), Json(""), Json("1;2;3")}));
    social::ActionResult alone = adapter->Request(social::SocialRequest("all", "", "", "", ""));
    EXPECT_TRUE(request.IsRejected()) << "superseded";
    EXPECT_EQ(page.CallsOf("FAPI.UI.showNotification")[1].arguments, (std::vector<Json>{Json("all")}));
    page.Inject(R"({"name":"confirmInvite","data":"ok"})");
    ASSERT_TRUE(alone.IsResolved());
    EXPECT_EQ(alone.Value(), Json("ok"));

    social::ActionResult invite = adapter->Invite("join", Json::object());
    EXPECT_EQ(page.CallsOf("FAPI.UI.showInvite")[0].arguments, (std::vector<Json>{Json("join"), Json(""), Json("")}));
    page.Inject(R"({"name":"confirmRequest","data":"sent"})");
    EXPECT_TRUE(invite.IsResolved());

    social::ActionResult payment = adapter->Request(social::Payment("pack", "desc", "7", 2.5f, Json::object()));
    EXPECT_EQ(page.CallsOf("FAPI.UI.showPayment")[0].arguments,
              (std::vector<Json>{Json("pack"), Json("desc"), Json("7"), Json(2.5f), Json(), Json(), Json("ok"),
                                 Json("true")}));
    page.Inject(R"({"name":"confirmPayment","data":{"ok":1}})");
    EXPECT_TRUE(payment.IsResolved());
    EXPECT_TRUE(page.Inject(R"({"name":"confirmStreamPublish","data":"{}"})")) << "no wall post pending is harmless";
}

TEST_F(OKSocialAdapterTest, HostAdvertsResolveWithTheirPresenceAndASecondSupersedes) {
    auto adapter = Make();
    social::ActionResult first = adapter->Request(social::Advertising(social::Advertising::PREPARE, Json::object()));
    social::ActionResult second = adapter->Request(social::Advertising(social::Advertising::SHOW, Json::object()));
    ASSERT_TRUE(first.IsRejected());
    EXPECT_EQ(first.GetError().Message(), "superseded");
    EXPECT_EQ(page.CallsOf("FAPI.invokeUIMethod")[1].arguments, (std::vector<Json>{Json("showMidroll")}));
    page.Inject(R"({"name":"confirmMidroll","data":{"isExist":false,"data":"no fill"}})");
    ASSERT_TRUE(second.IsResolved());
    EXPECT_EQ(second.Value(), Json(false));
    EXPECT_EQ(CountLogs("ads is absent with err: no fill"), 1);
    page.Inject(R"({"name":"confirmMidroll","data":"garbage"})");
}

TEST_F(OKSocialAdapterTest, IdentityWallAndTransactionsReadTheFrame) {
    Json vars = Vars();
    vars["custom_args"] = R"(a=1&b=\2)";
    vars["commun"] = "123";
    auto adapter = Make(vars);
    EXPECT_EQ(adapter->SN(), "vk");
    EXPECT_TRUE(adapter->IsLoggedIn().Value());
    EXPECT_EQ(adapter->Uid(), "42");
    EXPECT_TRUE(adapter->AppUser());
    EXPECT_EQ(adapter->FlashVarsReferrer(), "ref");
    EXPECT_EQ(adapter->CommunityURL(), std::string(OKSocialAdapter::OK_GROUP_PREFIX) + "123");
    EXPECT_EQ(adapter->WallParams(), Json::parse(R"({"a":"1","b":"2"})")) << "backslash escapes are undone";
    vars["custom_args"] = "a=1&junk";
    EXPECT_EQ(Make(vars)->WallParams(), Json::object());
    const social::TransactionQueueData entry =
        adapter->ParseTransactionQueue(Json::parse(R"({"product_code":"12","sig":"s"})"));
    EXPECT_EQ(entry.PositionId, 12);
    EXPECT_EQ(entry.Signature, "s");
}

} // namespace
