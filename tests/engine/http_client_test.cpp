/*
 * Runs the curl client against a real HTTP server on loopback, and the fake client with no network
 * at all. The server answers on threads of its own while the test thread pumps the client, and the
 * callbacks write to locals without a lock, so they rely on running inside a client call. Most
 * tests go through SendAndWait, which turns the callback into a return value. A server is declared
 * before its client, so the client is destroyed first and the server's destructor then frees
 * handlers that still wait.
 */
#include "engine/curl_http_client.h"
#include "engine/fake_http_client.h"

#include <arpa/inet.h>
#include <condition_variable>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using engine::CurlHttpClient;
using engine::FakeHttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpResultKind;

// A loopback server on a free port, run on its own thread for one test.
class LoopbackServer {
public:
    // Binding comes before the thread starts, so the port is known as soon as the constructor
    // returns. The wait for is_running keeps a short test from stopping a server that has not yet
    // begun to listen.
    LoopbackServer() {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~LoopbackServer() {
        // Must come first: a handler still waiting in Hold keeps its worker busy, the listen call
        // does not return until its workers are done, and join would then hang.
        Release();
        m_server.stop();
        m_thread.join();
    }
    httplib::Server& Server() { return m_server; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    // Handlers that must hold an answer back wait here until the test releases them.
    void Hold() {
        std::unique_lock lock(m_mutex);
        // The predicate covers a Release that came before the wait as well as a spurious wake-up.
        // The flag is never set back, so after the first Release each later Hold returns at once.
        m_cv.wait(lock, [this] { return m_released; });
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_cv.notify_all();
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_released = false;
};

// Sends one request and pumps until the callback has filled the result. The loop gives up after
// 2000 pumps and returns nullopt, so a lost answer fails the caller's ASSERT_TRUE instead of
// hanging the test run.
std::optional<HttpResponse> SendAndWait(engine::HttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> result;
    client.Send(std::move(request), [&](const HttpResponse& r) { result = r; });
    for (int i = 0; i < 2000 && !result; ++i) {
        client.Pump(5);
    }
    return result;
}

TEST(CurlHttpClientTest, PostsBodyAndReadsTheAnswer) {
    LoopbackServer server;
    // The answer joins the body, the uid from the query string and the extra header, so one
    // comparison shows that all three arrived.
    server.Server().Post("/api.php", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("X-Seen-Type", req.get_header_value("Content-Type"));
        res.set_content("echo:" + req.body + ":" + req.get_param_value("uid") + ":" + req.get_header_value("X-Extra"),
                        "application/json");
    });
    CurlHttpClient client;
    HttpRequest request;
    request.url = server.Url("/api.php?rnd=1&uid=42");
    request.body = "abc{\"a\":1}";
    request.headers = {{"X-Extra", "yes"}};
    auto response = SendAndWait(client, request);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->kind, HttpResultKind::Success);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "echo:abc{\"a\":1}:42:yes");
    // The server sets X-Seen-Type and the lookup uses lower case, so header names must match
    // without regard to case. The test names no content type, so application/json comes from the
    // client.
    EXPECT_EQ(response->Header("x-seen-type"), "application/json");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(CurlHttpClientTest, ResultKindsForFailures) {
    LoopbackServer server;
    server.Server().Post("/500", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.Server().Post("/302", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        // A client that followed this redirect would not report status 302.
        res.set_header("Location", "http://127.0.0.1:1/elsewhere");
    });
    server.Server().Post("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(4096, 'x'), "text/plain");
    });
    CurlHttpClient client;
    struct Case {
        std::string url;
        size_t max_bytes;
        HttpResultKind kind;
        long status;
    };
    // The status stays readable when the kind is a failure: 500 with ProtocolError, and 200 for
    // the 4096-byte body that breaks the 1024 limit. It is 0 where the URL is refused and no
    // server answers.
    const Case cases[] = {
        {server.Url("/500"), 1024, HttpResultKind::ProtocolError, 500},
        {server.Url("/302"), 1024, HttpResultKind::Success, 302}, // redirects are not followed
        {server.Url("/big"), 1024, HttpResultKind::TooLarge, 200},
        {server.Url("/big"), 8192, HttpResultKind::Success, 200},
        {"ftp://127.0.0.1/file", 1024, HttpResultKind::InvalidRequest, 0},
        {"", 1024, HttpResultKind::InvalidRequest, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpRequest request;
        request.url = c.url;
        request.max_response_bytes = c.max_bytes;
        auto response = SendAndWait(client, request);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->kind, c.kind) << response->error;
        EXPECT_EQ(response->status, c.status);
    }
}

TEST(CurlHttpClientTest, RefusedConnectionIsAConnectionError) {
    // Bind a port and close it again without listening: connecting there is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0 from the braces, so bind picks a free one, and getsockname writes the
    // chosen port back into addr.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    socklen_t len = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    ::close(fd);
    CurlHttpClient client;
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/api.php";
    request.timeout_ms = 5000;
    auto response = SendAndWait(client, request);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->kind, HttpResultKind::ConnectionError);
    EXPECT_FALSE(response->error.empty());
}

TEST(CurlHttpClientTest, WholeTransferTimeOut) {
    LoopbackServer server;
    server.Server().Post("/slow", [&server](const httplib::Request&, httplib::Response& res) {
        // The test never calls Release itself, so the answer stays back until the server is
        // destroyed, long after the 100 ms limit has passed.
        server.Hold();
        res.set_content("late", "text/plain");
    });
    CurlHttpClient client;
    HttpRequest request;
    request.url = server.Url("/slow");
    request.timeout_ms = 100;
    auto response = SendAndWait(client, request);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->kind, HttpResultKind::Timeout);
}

TEST(CurlHttpClientTest, CallbackMaySendTheNextRequestAndCancelSettlesOnce) {
    LoopbackServer server;
    server.Server().Post(
        "/n", [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.body, "text/plain"); });
    CurlHttpClient client;
    std::vector<std::string> bodies;
    HttpRequest second;
    second.url = server.Url("/n");
    second.body = "2";
    HttpRequest first = second;
    first.body = "1";
    // The second request is sent from inside the first one's callback, so the client must accept a
    // new request while it is delivering an answer.
    client.Send(first, [&](const HttpResponse& r) {
        bodies.push_back(r.body);
        client.Send(second, [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
    });
    for (int i = 0; i < 2000 && bodies.size() < 2; ++i) {
        client.Pump(5);
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));

    int cancelled = 0;
    // The comparison adds 1 only for a Cancelled result. The repeated Cancel and the two pumps
    // give a wrong second callback the chance to show up in the count.
    auto id = client.Send(first, [&](const HttpResponse& r) { cancelled += r.kind == HttpResultKind::Cancelled; });
    client.Cancel(id);
    client.Cancel(id);
    client.Pump();
    client.Pump();
    EXPECT_EQ(cancelled, 1);
}

TEST(FakeHttpClientTest, RecordsRequestsAndAnswersOnPump) {
    FakeHttpClient fake;
    // A queued response is used before the responder is asked: "a" gets "first", "b" finds the
    // queue empty and gets "auto:b", and "manual" gets nullopt and stays pending until Complete.
    fake.QueueResponse(FakeHttpClient::Ok("first"));
    fake.SetResponder([](const HttpRequest& r) -> std::optional<HttpResponse> {
        if (r.body == "manual") {
            return std::nullopt;
        }
        return FakeHttpClient::Ok("auto:" + r.body);
    });
    std::vector<std::string> answers;
    auto record = [&](const HttpResponse& r) { answers.push_back(r.body); };
    HttpRequest a;
    a.body = "a";
    fake.Send(a, record);
    a.body = "b";
    fake.Send(a, record);
    a.body = "manual";
    auto manual = fake.Send(a, record);
    EXPECT_TRUE(answers.empty()) << "nothing is answered before Pump";
    fake.Pump();
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "auto:b"}));
    EXPECT_EQ(fake.Pending(), (std::vector<engine::HttpRequestId>{manual}));
    EXPECT_TRUE(fake.Complete(manual, FakeHttpClient::Failure(HttpResultKind::Timeout)));
    EXPECT_FALSE(fake.Complete(manual, FakeHttpClient::Ok("twice")));
    fake.Pump();
    // The failure carries an empty body. "auto:b" here would mean it was never delivered, and
    // "twice" that the refused second Complete got through.
    EXPECT_EQ(answers.back(), "");
    EXPECT_EQ(fake.Requests().size(), 3u);
    EXPECT_TRUE(fake.Requests()[2].settled);
    EXPECT_EQ(fake.InFlight(), 0u);
}

} // namespace
