#pragma once

#include "engine/json.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace server_test {

struct Reply {
    // False when no complete answer arrived (connection dropped, time-out).
    bool transport_ok = false;
    int status = 0;
    std::string body;
    std::string location;
    // The body parsed as JSON, when it is.
    std::optional<engine::json::Json> json;

    std::string Error() const;
};

// A small signing client for tests, speaking what the game client sends: POST of the signature and the JSON
// text to a request file with "rnd" (and "uid") in the query.
class TestClient {
public:
    TestClient(int port, std::string salt);
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    void SetReadTimeout(std::chrono::milliseconds timeout);

    Reply PostSigned(const std::string& target, const engine::json::Json& request);
    Reply PostBody(const std::string& target, const std::string& body, const std::string& content_type);
    // A request as it went out: the same bytes to the same address make a re-send.
    struct SentRequest {
        std::string target;
        std::string body;
    };
    SentRequest LastSent() const { return {m_last_target, m_last_body}; }
    // The last request again, byte for byte, to the same address; or an earlier one.
    Reply Resend();
    Reply Resend(const SentRequest& request);

    // A game action with the common keys of this player and the next "seq".
    Reply Api(engine::json::Json request, const std::string& path_prefix = "/");
    engine::json::Json ApiRequest(const std::string& action);
    std::string ApiTarget(const std::string& path_prefix = "/");

    // reg_guest -> get_profile -> server -> info; fills the credentials and the session key.
    void StartUp();
    // get_profile and info with another client's device, as a second copy of the game would.
    void StartUpAs(const TestClient& other);

    std::string muid;
    std::string mauth_key;
    std::string uid;
    std::string auth_key;
    std::optional<int64_t> session_key;
    uint32_t next_seq = 1;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_salt;
    std::string m_last_target;
    std::string m_last_body;
    // Random like the game's, so two clients never send byte-identical requests.
    uint32_t m_rnd;
};

} // namespace server_test
