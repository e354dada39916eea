/*
 * Packs a server refusal into an engine::Error that carries the typed exception as its detail.
 */
#include "network/server_logic_exception.h"

namespace network {

engine::Error ServerLogicException::Make(std::string message, QueryErrorType type,
                                         std::shared_ptr<const BaseResponse> response) {
    // The message is needed twice, so it is copied before being moved into the detail.
    std::string text = message;
    return engine::Error(KIND, std::move(text),
                         std::make_shared<ServerLogicException>(std::move(message), type, std::move(response)));
}

} // namespace network
