#include "game/game_bank_services.h"

#include "game/game.h"

namespace game {

std::optional<std::string> GameBankServices::ProductPriceText(const std::string& product_id) const {
    (void)product_id;
    return std::nullopt;
}

std::optional<std::string> GameBankServices::ProfileCurrency() const {
    const ISocialNetwork* social = Game::Social();
    return social != nullptr ? social->ProfileCurrency() : std::nullopt;
}

std::string GameBankServices::NetworkCode() const {
    const ISocialNetwork* social = Game::Social();
    return social != nullptr ? social->NetworkCode() : social::SocialNetwork::Network();
}

} // namespace game
