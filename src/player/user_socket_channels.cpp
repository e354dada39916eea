/*
 * Replaces the channel list whenever server data carries one and looks channels up by exact name.
 * Lookups return pointers into that list, so a later Update that replaces it leaves them dangling.
 */
#include "player/user_socket_channels.h"

#include "player/user_data.h"

namespace player {

bool UserSocketChannels::Update(const std::optional<network::OrderedMap<network::ServerSocketChannel>>& data) {
    if (!data) {
        return false;
    }
    m_all.clear();
    m_all.reserve(data->Size());
    for (const auto& [key, channel] : data->Entries) {
        m_all.push_back(channel);
    }
    return true;
}

const network::ServerSocketChannel* UserSocketChannels::GetByName(std::string_view name) const {
    for (const network::ServerSocketChannel& channel : m_all) {
        // Channels without a name are passed over.
        if (channel.Name && *channel.Name == name) {
            return &channel;
        }
    }
    return nullptr;
}

const network::ServerSocketChannel* UserSocketChannels::FriendInfoChannel() const {
    return GetByName("ch:" + m_user.Uid() + ":frndinfo");
}

} // namespace player
