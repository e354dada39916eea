/*
 * Sends twelve requests in a row through one plain libcurl handle and counts the connections
 * opened, which shows whether the loopback server keeps a connection alive between requests.
 */
#include "loopback_fixture.h"

#include <curl/curl.h>

namespace network::integration {
namespace {

class ServerConnectionTest : public LoopbackFixture {};

// Requests one after another reuse the first connection instead of paying for a new one every few requests.
TEST_F(ServerConnectionTest, SequentialRequestsShareOneConnection) {
    server::GameServer& game_server = StartServer();
    CURL* easy = curl_easy_init();
    ASSERT_NE(easy, nullptr);
    std::string answer;
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 10000L);
    // The unary plus turns the lambda into a plain function pointer; curl_easy_setopt is variadic
    // and would not convert it.
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) {
            static_cast<std::string*>(user)->append(data, size * count);
            return size * count;
        });
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
    const std::string url = game_server.BaseUrl() + "api.php?rnd=1";
    const std::string body = "not signed";
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // libcurl keeps the pointer and does not copy the text, so body must outlive the loop.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());

    long new_connections = 0;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        answer.clear();
        ASSERT_EQ(curl_easy_perform(easy), CURLE_OK);
        // An unsigned body is refused, but with a complete answer, which is enough to test reuse.
        EXPECT_NE(answer.find("Wrong signature"), std::string::npos) << answer;
        long connects = 0;
        curl_easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &connects);
        // The count covers the last transfer only: 1 for the first request and 0 for each of the
        // eleven that reuse it, so the sum is 1.
        new_connections += connects;
    }
    curl_easy_cleanup(easy);
    EXPECT_EQ(new_connections, 1);
}

} // namespace
} // namespace network::integration
