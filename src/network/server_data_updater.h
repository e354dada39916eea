#pragma once

namespace network {

class BaseApiResponse;

// Where the answers of the fire-and-forget batch go: the player state's answer application.
class IServerDataUpdater {
public:
    virtual ~IServerDataUpdater() = default;
    virtual void Update(const BaseApiResponse& response) = 0;
};

} // namespace network
