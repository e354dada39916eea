#include "social_fixture.h"

#include "engine/hash.h"
#include "social/network/abstract_adapter_network_manager.h"

namespace {

using engine::FakeHttpClient;
using engine::HttpResultKind;
using social::AbstractAdapterNetworkManager;
using social::AdapterNetworkQuery;

class AdapterNetworkManagerTest : public social_test::SocialTest {
protected:
    AbstractAdapterNetworkManager Manager() { return AbstractAdapterNetworkManager(*http, "http://sn.test/", "api"); }
};

TEST_F(AdapterNetworkManagerTest, SignsThePairsSortedByKeyWithTheSecret) {
    AbstractAdapterNetworkManager manager(*http, "http://sn.test/", "api", "s3cr3t");
    const std::string digest = engine::Md5Hex("a=1b=2s3cr3t");
    EXPECT_EQ(manager.Signature({{"b", "2"}, {"a", "1"}}), digest);
    EXPECT_EQ(manager.SignQuery("b=2&a=1"), "b=2&a=1&sig=" + digest);
    // A later duplicate replaces the earlier value; an underscore sorts before letters.
    EXPECT_EQ(manager.SignQuery("a=0&b=2&a=1"), "a=0&b=2&a=1&sig=" + digest);
    EXPECT_EQ(manager.Signature({{"ab", "1"}, {"a_b", "2"}, {"a", "3"}}), engine::Md5Hex("a=3a_b=2ab=1s3cr3t"));
}

TEST_F(AdapterNetworkManagerTest, RetriesThreeTimesAtOnceThenRejects) {
    AbstractAdapterNetworkManager manager = Manager();
    http->SetResponder([](const engine::HttpRequest&) -> std::optional<engine::HttpResponse> {
        engine::HttpResponse failure = FakeHttpClient::Failure(HttpResultKind::ConnectionError);
        failure.error = "refused";
        return failure;
    });
    AdapterNetworkQuery query;
    query.GetParams = social::QueryParams{{"method", "x"}};
    engine::Promise<std::string> body = manager.POSTGET(query);
    Frames(6);
    ASSERT_TRUE(body.IsRejected());
    EXPECT_EQ(body.GetError().Message(), "refused");
    EXPECT_EQ(http->Requests().size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(CountLogs("Server does not respond : iteration=" + std::to_string(i) + " error=refused"), 1);
    }
    EXPECT_EQ(CountLogs("Server does not respond : refused"), 1);
}

TEST_F(AdapterNetworkManagerTest, BuildsEscapedGetAndPostRequests) {
    AbstractAdapterNetworkManager manager = Manager();
    http->QueueResponse(FakeHttpClient::Ok("ok"));
    http->QueueResponse(FakeHttpClient::Ok("ok"));
    AdapterNetworkQuery get;
    get.GetParams = social::QueryParams{{"q", "a b&c=d"}, {"k#", "1"}};
    engine::Promise<std::string> got = manager.POSTGET(get);
    AdapterNetworkQuery post;
    post.EntryPoint = "other.php";
    post.PostParams = social::QueryParams{{"x", "1 2"}};
    manager.POSTGET(post).Done([](const std::string&) {});
    Frames();
    ASSERT_TRUE(got.IsResolved());
    EXPECT_EQ(got.Value(), "ok");
    ASSERT_EQ(http->Requests().size(), 2u);
    EXPECT_EQ(http->Requests()[0].request.method, "GET");
    EXPECT_EQ(http->Requests()[0].request.url, "http://sn.test/api?q=a%20b%26c%3Dd&k%23=1");
    EXPECT_EQ(http->Requests()[1].request.method, "POST");
    EXPECT_EQ(http->Requests()[1].request.url, "http://sn.test/other.php?");
    EXPECT_EQ(http->Requests()[1].request.body, "post=1&x=1%202");
}

TEST_F(AdapterNetworkManagerTest, AnEmptyBodyAndABadAnswerReject) {
    AbstractAdapterNetworkManager manager = Manager();
    http->QueueResponse(FakeHttpClient::Ok(""));
    engine::Promise<std::string> empty = manager.POSTGET(AdapterNetworkQuery{});
    http->QueueResponse(FakeHttpClient::Ok("not json"));
    engine::Promise<engine::json::Json> bad = manager.SendToSN("method");
    http->QueueResponse(FakeHttpClient::Ok(R"({"a":1})"));
    engine::Promise<engine::json::Json> good = manager.SendToSN("method", engine::json::Json::parse(R"({"n":5})"));
    Frames();
    EXPECT_TRUE(empty.IsRejected());
    EXPECT_EQ(CountLogs("Server error : "), 1);
    ASSERT_TRUE(bad.IsRejected());
    EXPECT_EQ(bad.GetError().Kind(), "SN error");
    bad.Done([](const engine::json::Json&) {}, [](const engine::Error&) {});
    ASSERT_TRUE(good.IsResolved());
    EXPECT_EQ(good.Value()["a"], 1);
    EXPECT_EQ(http->Requests()[2].request.url, "http://sn.test/method?n=5");

    http->SetResponder([](const engine::HttpRequest&) -> std::optional<engine::HttpResponse> {
        return FakeHttpClient::Failure(HttpResultKind::Timeout);
    });
    engine::Promise<engine::json::Json> failed = manager.SendToSN("method");
    Frames(6);
    EXPECT_TRUE(failed.IsRejected());
}

TEST_F(AdapterNetworkManagerTest, ADestroyedManagerCancelsItsRequestsAndHearsNothing) {
    engine::Promise<std::string> body;
    {
        AbstractAdapterNetworkManager manager = Manager();
        body = manager.POSTGET(AdapterNetworkQuery{});
        EXPECT_EQ(manager.InFlight(), 1u);
    }
    Frames(2);
    EXPECT_TRUE(body.IsPending());
    EXPECT_EQ(http->InFlight(), 0u);
}

} // namespace
