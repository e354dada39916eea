#pragma once

#include "network/server_offers.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace player {

class IUserOffer;
class PlayerContext;

// The offer kinds: each pairs the kind string of a record's "type" with the live offer class and the server record
// class (the reading side's kind, which builds that record).
struct UserOfferType {
    static constexpr std::string_view DISCRIMINATOR_FIELD = network::ServerOfferDeserializeConverter::DISCRIMINATOR_FIELD;
    static constexpr std::string_view FIRST_PAY = "first_pay";

    std::string_view Type;
    std::function<std::unique_ptr<IUserOffer>(PlayerContext&)> UserType;
    const network::ServerOfferDeserializeConverter::Kind* ServerType = nullptr;

    static const std::vector<UserOfferType>& Types();
    // The first kind whose Type equals the text, or null.
    static const UserOfferType* GetOfferType(std::string_view discriminator);
};

} // namespace player
