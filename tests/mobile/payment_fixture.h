#pragma once

#include "engine/json.h"
#include "player/server_logs.h"
#include "player_fixture.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace mobile_test {

// The request service on scripted HTTP for a player with a valid uid, its event log installed: event-log batches
// are taken at once, every other request gets the next scripted answer (or waits while none is scripted).
class PaymentFixture : public player_test::PlayerFixture {
protected:
    PaymentFixture() {
        UseRequestService();
        MakeCurrent().RegisterData().ChangeUid("100001", "secret-key");
        context.SetServerLogs(&server_logs);
        http->SetResponder([this](const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
            if (engine::json::Parse(request.body.substr(32)).value("action", "") == "requests") {
                return engine::FakeHttpClient::Ok(R"({"responses":[]})");
            }
            if (answers.empty()) {
                return std::nullopt;
            }
            std::string body = answers.front();
            answers.pop_front();
            return engine::FakeHttpClient::Ok(std::move(body));
        });
    }
    ~PaymentFixture() override { context.SetServerLogs(nullptr); }

    // Lets the request service send and settle what it can.
    void Pump() { engine.RunFrames(5); }

    // Every entry of the action sent since `from_request` (batch entries in order); every action when empty.
    std::vector<engine::json::Json> Entries(const std::string& action = "") const {
        std::vector<engine::json::Json> found;
        const std::vector<engine::json::Json> sent = SentRequests();
        const auto keep = [&](const engine::json::Json& entry) {
            if (action.empty() || entry.value("action", "") == action) {
                found.push_back(entry);
            }
        };
        for (std::size_t i = from_request; i < sent.size(); ++i) {
            if (sent[i].value("action", "") == "requests") {
                for (const engine::json::Json& entry : sent[i]["requests"]) {
                    keep(entry);
                }
            } else {
                keep(sent[i]);
            }
        }
        return found;
    }
    // The event-log codes sent so far.
    std::vector<std::string> LogCodes() const {
        std::vector<std::string> codes;
        for (const engine::json::Json& entry : Entries("fllogs")) {
            codes.push_back(entry.value("act", ""));
        }
        return codes;
    }

    player::ServerLogs server_logs{context};
    std::deque<std::string> answers;
    std::size_t from_request = 0;
};

} // namespace mobile_test
