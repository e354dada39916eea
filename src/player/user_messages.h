#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace player {

class PlayerContext;

// Commands the server places in the user record ("msg"). "gamelogs" uploads the log; "online" and everything else
// are ignored.
class UserMessages {
public:
    using Message = std::map<std::string, std::string>;

    explicit UserMessages(PlayerContext& context) : m_context(context) {}

    void Update(const std::optional<std::vector<Message>>& messages);

private:
    PlayerContext& m_context;
};

} // namespace player
