/*
 * Answers the questions of the request context from public members that the owner sets directly;
 * only the time and the device description are worked out on demand. Session key and server time
 * are also written back through the interface, so an answer's values show up in requests filled
 * later.
 */
#pragma once

#include "engine/clock.h"
#include "engine/device_info.h"
#include "network/device_info_map.h"
#include "network/request_context.h"

#include <optional>
#include <string>

namespace network {

// A request context of plain settable values over the engine's clock and device record: for tests, tools and
// the time before the root object binds the real player record.
class BasicRequestContext : public IRequestContext {
public:
    // Both arguments are kept by reference and must outlive the context.
    BasicRequestContext(const engine::Clock& clock, const engine::DeviceInfo& device)
        : m_clock(clock), m_device(device) {}

    // None by default, which leaves the identity members of a filled request untouched.
    std::optional<PlayerIdentity> PlayerValue;
    std::string SocialNetworkCode = "mobile";
    std::string Version = "1.0.0";
    std::optional<int32_t> Session;
    int64_t LastServerTime = 0;
    std::string Window;
    bool Reachable = true;
    DeviceDetails Details;
    std::string Model;
    engine::json::Json Attribution;
    std::string AttributionIdValue;

    std::optional<PlayerIdentity> Player() const override { return PlayerValue; }
    std::string SocialNetwork() const override { return SocialNetworkCode; }
    std::string AppVersion() const override { return Version; }
    std::optional<int32_t> SessionKey() const override { return Session; }
    void SetSessionKey(std::optional<int32_t> key) override { Session = key; }
    // Milliseconds are cut down to whole seconds: 12999 gives 12.
    int64_t UtcNowSeconds() const override { return m_clock.UtcNowMs() / 1000; }
    int64_t ServerTime() const override { return LastServerTime; }
    void UpdateServerTime(int64_t server_now) override {
        // Zero is ignored and the last known time stays. The stored value does not advance with
        // the clock, so ServerTime returns the same number until the next update.
        if (server_now != 0) {
            LastServerTime = server_now;
        }
    }
    std::string LastWindow() const override { return Window; }
    bool NetworkReachable() const override { return Reachable; }
    engine::json::Json DeviceInfo(bool with_diagonal) const override {
        // Built anew on each call, so later changes to Details are picked up.
        return DeviceInfoMap::Build(m_device, Details, m_clock, with_diagonal);
    }
    std::string DeviceModel() const override { return Model; }
    engine::json::Json AttributionData() const override { return Attribution; }
    std::string AttributionId() const override { return AttributionIdValue; }

private:
    const engine::Clock& m_clock;
    const engine::DeviceInfo& m_device;
};

} // namespace network
