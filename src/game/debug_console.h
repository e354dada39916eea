#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

// The in-game debug console: commands by name, each with a description and a parameter description, and an
// object that is shown or hidden.
class DebugConsole {
public:
    using Command = std::function<void(const std::vector<std::string>& arguments)>;

    struct Entry {
        std::string description;
        std::string parameter_description;
        Command command;
    };

    void RegisterCommand(const std::string& name, const std::string& description,
                         const std::string& parameter_description, Command command);
    bool HasCommand(const std::string& name) const { return m_commands.count(name) > 0; }
    const Entry* Find(const std::string& name) const;
    // False for an unknown command.
    bool Run(const std::string& name, const std::vector<std::string>& arguments = {});

    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    const std::string& DisplayName() const { return m_display_name; }

private:
    std::map<std::string, Entry> m_commands;
    bool m_active = false;
    std::string m_display_name = "DebugConsole";
};

} // namespace game
