#pragma once

#include "core/log_uploader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// What the logger needs from the running game. The root object fills these in with its own state (its alive
// flag, the player's crash-log flag, the server-synchronised clock, its request services, the free-space check);
// tests fill them with fakes. An empty hook gives the neutral answer noted beside it.
struct GameLoggerHooks {
    // Whether the game is running (from its start-up until quit). Empty: false, so nothing is uploaded.
    std::function<bool()> is_game_alive;
    // Whether crash logs may be uploaded for the current player; false while there is no player. Empty: false.
    std::function<bool()> crash_logs_allowed;
    // Server-synchronised time in whole seconds. Empty: the engine clock's UTC seconds.
    std::function<int64_t()> server_now;
    // The game's own request service, used while the logger has none of its own. Empty or null: none.
    std::function<ILogUploader*()> game_uploader;
    // Makes the logger's own upload channel for the server address the backend names. Empty: the logger keeps
    // using the game's.
    std::function<std::unique_ptr<ILogUploader>(const std::string& server)> create_uploader;
    // Whether there is room on the device for the text. Empty: asks the file system for its free space.
    std::function<bool(std::string_view text)> has_room_for;
};

} // namespace core
