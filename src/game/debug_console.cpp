/*
 * Keeps console commands in a map by name and runs them on request; registering a name again
 * replaces the earlier entry.
 */
#include "game/debug_console.h"

namespace game {

void DebugConsole::RegisterCommand(const std::string& name, const std::string& description,
                                   const std::string& parameter_description, Command command) {
    m_commands[name] = Entry{description, parameter_description, std::move(command)};
}

const DebugConsole::Entry* DebugConsole::Find(const std::string& name) const {
    auto it = m_commands.find(name);
    return it == m_commands.end() ? nullptr : &it->second;
}

bool DebugConsole::Run(const std::string& name, const std::vector<std::string>& arguments) {
    const Entry* entry = Find(name);
    // An entry registered with an empty function counts as unknown, because calling an empty
    // std::function throws.
    if (entry == nullptr || !entry->command) {
        return false;
    }
    entry->command(arguments);
    return true;
}

} // namespace game
