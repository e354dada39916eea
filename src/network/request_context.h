#pragma once

#include "engine/json.h"
#include "network/player_identity.h"

#include <cstdint>
#include <optional>
#include <string>

namespace network {

// What requests and answers need from the rest of the game: the player's identity, the session key, the clock
// and version values. The root object implements it over the player record and the game clock; tests use
// BasicRequestContext.
class IRequestContext {
public:
    virtual ~IRequestContext() = default;

    // No value while there is no player record.
    virtual std::optional<PlayerIdentity> Player() const = 0;
    // The current social-network code ("sn").
    virtual std::string SocialNetwork() const = 0;
    virtual std::string AppVersion() const = 0;

    // The game's session key: requests carry it as "ssk"; only "fstssk" of an answer sets it.
    virtual std::optional<int32_t> SessionKey() const = 0;
    virtual void SetSessionKey(std::optional<int32_t> key) = 0;

    // The device's UTC clock in Unix seconds.
    virtual int64_t UtcNowSeconds() const = 0;
    // The last server time received (0 when none), and the hook that takes a new one (0 is ignored).
    virtual int64_t ServerTime() const = 0;
    virtual void UpdateServerTime(int64_t server_now) = 0;

    // The class name of the last window opened, or empty.
    virtual std::string LastWindow() const = 0;
    // False when the platform reports that the network cannot be reached.
    virtual bool NetworkReachable() const = 0;

    // The device information map of the start-up requests, in its fixed key order; with_diagonal adds
    // "DiagonalSize".
    virtual engine::json::Json DeviceInfo(bool with_diagonal) const = 0;
    // Values only the guest registration carries: the device model, the attribution partner's conversion data
    // (null until it has arrived) and its id.
    virtual std::string DeviceModel() const = 0;
    virtual engine::json::Json AttributionData() const = 0;
    virtual std::string AttributionId() const = 0;
};

} // namespace network
