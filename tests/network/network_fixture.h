/*
 * Builds the surroundings of a request service: an engine with a scripted HTTP client and a manual
 * clock, a context for a known player, and recording collaborators. A test makes a manager, sends
 * operations, then uses Answer or Fail to complete the oldest pending request and run one frame so
 * that the result arrives. What was sent, logged or locked is read back through the small helpers.
 */
#pragma once

#include "core/locker.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/fake_http_client.h"
#include "engine/json.h"
#include "network/basic_request_context.h"
#include "network/query_manager.h"
#include "network_fakes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace network::testing {

// An engine with scripted HTTP and a fixed clock, a request context of a known player and a request service
// with every collaborator faked.
class NetworkFixture : public ::testing::Test {
protected:
    static constexpr const char* SALT = "TestSalt0123abcd";
    static constexpr const char* SERVER = "http://127.0.0.1:8080/";
    // In milliseconds, while requests carry "tm" in seconds.
    static constexpr int64_t NOW_MS = 1700000000000;

    NetworkFixture() {
        m_engine.Log().SetEcho(false);
        auto http = std::make_unique<engine::FakeHttpClient>();
        // The engine takes ownership in the next call, so the raw pointer is saved first. It is
        // valid for as long as the engine keeps this client; the clock is handled the same way.
        m_http = http.get();
        m_engine.SetHttpClient(std::move(http));
        auto clock = std::make_unique<engine::ManualClock>(NOW_MS, 0);
        m_clock = clock.get();
        m_engine.SetClock(std::move(clock));
        // Must follow SetClock, because the context is handed the engine's clock here and should
        // get the manual one.
        m_context = std::make_unique<BasicRequestContext>(m_engine.GetClock(), m_engine.Device());
        m_context->PlayerValue = PlayerIdentity{"u1", "ak1", "mu1", "mak1"};
        m_context->SocialNetworkCode = "mobile";
        m_context->Version = "1.0.0";
        engine::GameObject& overlay = m_engine.CreateObject("Locker");
        overlay.SetActive(false);
        m_locker = &overlay.AddComponent<core::Locker>();
        // Collects messages with their type so that tests can search them, while echo is switched
        // off above.
        m_engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            m_logs.push_back({message, type});
        });
    }

    QueryManagerSettings Settings() const {
        QueryManagerSettings settings;
        settings.salt = SALT;
        settings.server = SERVER;
        // A fixed seed keeps the service's random values the same from run to run.
        settings.rnd_seed = 42;
        return settings;
    }

    // Passing false leaves out the locker, loader, windows and updater, for tests of a manager
    // that has none of them. The manager refers to the engine and context of this fixture and must
    // not outlive them.
    std::unique_ptr<QueryManager> MakeManager(bool with_collaborators = true) {
        auto manager = std::make_unique<QueryManager>(m_engine, *m_context, Settings());
        if (with_collaborators) {
            manager->SetLocker(m_locker);
            manager->SetLoader(&m_loader);
            manager->SetErrorWindows(&m_windows);
            manager->SetServerDataUpdater(&m_updater);
        }
        return manager;
    }

    // One frame: pending HTTP completions arrive.
    void Frame() { m_engine.RunFrames(1); }
    void Answer(const std::string& body, long status = 200) {
        // Completes the request that has waited longest, so answers must be given in sending
        // order. If nothing is pending, the assertion ends this helper but not the calling test.
        ASSERT_TRUE(m_http->CompleteOldest(engine::FakeHttpClient::Ok(body, status)));
        Frame();
    }
    void Fail(engine::HttpResultKind kind) {
        ASSERT_TRUE(m_http->CompleteOldest(engine::FakeHttpClient::Failure(kind)));
        Frame();
    }

    std::size_t SentCount() const { return m_http->Requests().size(); }
    // The index counts from 0 in sending order and includes requests already answered. One past
    // the end throws instead of reading stray memory.
    const engine::HttpRequest& Sent(std::size_t index) const { return m_http->Requests().at(index).request; }
    // The JSON text of a sent request: the body after its 32-character signature.
    static std::string JsonOf(const engine::HttpRequest& request) { return request.body.substr(32); }
    engine::json::Json SentJson(std::size_t index) const { return engine::json::Parse(JsonOf(Sent(index))); }

    // Finds the text anywhere within a message, so tests can leave out the variable parts.
    bool Logged(const std::string& text) const {
        for (const auto& entry : m_logs) {
            if (entry.message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    bool LoggedWith(const std::string& text, engine::LogType type) const {
        for (const auto& entry : m_logs) {
            if (entry.type == type && entry.message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // One key can be held several times and each hold counts, so 0 means fully released.
    long HeldCount(const std::string& key) const {
        const std::vector<std::string> keys = m_locker->GetAllLocks();
        return std::count(keys.begin(), keys.end(), key);
    }

    struct LogEntry {
        std::string message;
        engine::LogType type;
    };

    engine::Engine m_engine;
    engine::FakeHttpClient* m_http = nullptr;
    engine::ManualClock* m_clock = nullptr;
    // Held by pointer because it can only be built once the constructor has installed the clock.
    std::unique_ptr<BasicRequestContext> m_context;
    core::Locker* m_locker = nullptr;
    FakeLoader m_loader;
    FakeErrorWindows m_windows;
    FakeDataUpdater m_updater;
    std::vector<LogEntry> m_logs;
};

} // namespace network::testing
