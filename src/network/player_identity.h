#pragma once

#include <string>

namespace network {

// The player's registration values that requests carry. Empty means "not known yet" and is left out.
struct PlayerIdentity {
    std::string Uid;
    std::string AuthKey;
    std::string Muid;
    std::string MauthKey;
};

} // namespace network
