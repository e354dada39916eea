#include "game/game_bank_services.h"

#include "game/game.h"
#include "mobile/mobile_platform.h"

namespace game {

std::optional<std::string> GameBankServices::ProductPriceText(const std::string& product_id) const {
    mobile::IMobilePlatform* platform = Game::Mobile();
    mobile::IStorePurchases* purchases = platform != nullptr ? platform->Purchases() : nullptr;
    if (purchases == nullptr) {
        return std::nullopt;
    }
    const std::shared_ptr<const mobile::IStoreProduct> product = purchases->GetProduct(product_id);
    if (product == nullptr) {
        return std::nullopt;
    }
    return product->Price();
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
