#pragma once

#include "network/ordered_map.h"
#include "network/server_socket_channel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace player {

class UserData;

// The push channels the server lists for the current player ("channels" of the player record), in its order.
class UserSocketChannels {
public:
    explicit UserSocketChannels(const UserData& user) : m_user(user) {}

    // False and nothing changed without a "channels" object; else the list is replaced by its values.
    bool Update(const std::optional<network::OrderedMap<network::ServerSocketChannel>>& data);
    // The first channel of that exact name, or null.
    const network::ServerSocketChannel* GetByName(std::string_view name) const;
    // "ch:{uid}:frndinfo".
    const network::ServerSocketChannel* FriendInfoChannel() const;

    const UserData& User() const { return m_user; }
    const std::vector<network::ServerSocketChannel>& All() const { return m_all; }

private:
    const UserData& m_user;
    std::vector<network::ServerSocketChannel> m_all;
};

} // namespace player
