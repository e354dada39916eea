/*
 * Maps the kind string of an offer record to the factory of its live offer, through one fixed
 * table.
 */
#include "player/user_offer_type.h"

#include "player/user_offer_first_pay.h"

namespace player {

const std::vector<UserOfferType>& UserOfferType::Types() {
    // Built on the first call and never changed, so the pointers GetOfferType returns into it stay
    // valid.
    static const std::vector<UserOfferType> types = {
        {FIRST_PAY, [](PlayerContext& context) { return std::make_unique<UserOfferFirstPay>(context); },
         network::ServerOfferDeserializeConverter::FindKind(FIRST_PAY)},
    };
    return types;
}

const UserOfferType* UserOfferType::GetOfferType(std::string_view discriminator) {
    for (const UserOfferType& type : Types()) {
        if (type.Type == discriminator) {
            return &type;
        }
    }
    return nullptr;
}

} // namespace player
