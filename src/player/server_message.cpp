/*
 * Turns a line of text beginning with a slash into a command name and its arguments. One splitter
 * serves three passes: blanks to find the name, double quotes to cut the remainder, and blanks
 * again for the unquoted pieces.
 */
#include "player/server_message.h"

namespace player {

namespace {

// Empty parts are kept and n separators give n + 1 parts, so the result has at least one element
// and front() needs no check.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

} // namespace

std::optional<ServerCommand> ParseServerCommand(std::string_view message) {
    const std::vector<std::string> words = Split(message, ' ');
    const std::string& head = words.front();
    if (head.empty() || head.front() != '/') {
        return std::nullopt;
    }
    ServerCommand command;
    command.name = head.substr(1);
    std::string rest;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (i > 1) {
            rest += ' ';
        }
        rest += words[i];
    }
    if (words.size() < 2) {
        return command;
    }
    const std::vector<std::string> pieces = Split(rest, '"');
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].empty()) {
            continue;
        }
        // Odd pieces lie after an opening quote. The remainder "big sword" 5 is cut into an empty
        // piece, big sword and a blank with 5; the last splits into an empty word and 5, giving
        // three arguments.
        if (i % 2 == 1) {
            command.arguments.push_back(pieces[i]);
            continue;
        }
        for (auto& word : Split(pieces[i], ' ')) {
            command.arguments.push_back(std::move(word));
        }
    }
    return command;
}

} // namespace player
