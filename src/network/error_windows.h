#pragma once

#include "engine/json.h"

#include <functional>
#include <string>

namespace network {

// The windows the request service opens when a request fails. log_params is an object with "actions", "rnds"
// and "responseCode"; on_close runs when the player closes the window with its button.
class IErrorWindows {
public:
    virtual ~IErrorWindows() = default;
    // Raise and lower the windows layer above everything else.
    virtual void HolderSetTopOrder() = 0;
    virtual void HolderSetBaseOrder() = 0;
    virtual void ShowNoConnection(std::function<void()> on_close, const engine::json::Json& log_params) = 0;
    // key is "server_not_available", "second_game_copy" or "game_logic_error".
    virtual void ShowError(const std::string& key, const std::string& message, std::function<void()> on_close,
                           const engine::json::Json& log_params) = 0;
    // Removes every window-creation lock held under the key.
    virtual void RemoveAllNewWindowsCreationAvailableLocks(const std::string& key) = 0;
};

} // namespace network
