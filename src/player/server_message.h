#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace player {

// A server message that is a console command: the first blank-separated word begins with "/".
struct ServerCommand {
    std::string name;
    std::vector<std::string> arguments;

    bool operator==(const ServerCommand&) const = default;
};

// Splits a server message. Not a command: none. A command's arguments come from the words after its name, joined
// with single blanks and cut at double quotes: pieces inside quotes are one argument each as they stand, pieces
// outside are split at blanks and every word is an argument (an empty word too); empty pieces give nothing.
std::optional<ServerCommand> ParseServerCommand(std::string_view message);

} // namespace player
