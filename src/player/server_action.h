#pragma once

#include "engine/promise.h"

#include <memory>

namespace network {
class BaseApiResponse;
class IOperation;
} // namespace network

namespace player {

class PlayerContext;

using Answer = std::shared_ptr<const network::BaseApiResponse>;

// Sends a game action whose answer is a plain BaseApiResponse, with the input lock, and applies the answer to the
// player state (ServerDataUpdater.Update) before the promise resolves with it. Rejects with the request's error, or
// at once without a request service.
engine::Promise<Answer> RequestAndApply(PlayerContext& context, std::shared_ptr<network::IOperation> operation);

} // namespace player
