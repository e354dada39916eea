#pragma once

#include "engine/json.h"

#include <string>

namespace network {
class BaseApiResponse;
}

namespace player {

// The mobile services an answer feeds (social connector, install referrer, advert partner), which build on this
// layer.
class IMobileHooks {
public:
    virtual ~IMobileHooks() = default;

    // The social connector's advert profile from the answer's "profiles".
    virtual void UpdateAdvertProfile(const network::BaseApiResponse& response) = 0;
    // The install-referrer service takes a new referrer.
    virtual void UpdateInstallRef(const std::string& referrer) = 0;
    // The advertising partner's segment ("iron_source").
    virtual void UpdateAdvertSegment(const engine::json::Json& segment) = 0;
};

} // namespace player
