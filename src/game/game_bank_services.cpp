/*
 * Answers the bank's price labels and passes on its purchases, using the platform and social
 * network the root holds at the moment of the call. Nothing is cached here, so a replaced service
 * is picked up on the next call.
 */
#include "game/game_bank_services.h"

#include "game/game.h"
#include "core/game_logger.h"
#include "mobile/mobile_platform.h"

namespace game {

// No value means either no store or a product the store does not know; the caller cannot tell
// which.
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
    // Without a social service the static Network() supplies the code, so the caller still gets a
    // string.
    return social != nullptr ? social->NetworkCode() : social::SocialNetwork::Network();
}

void GameBankStore::MakePurchase(int32_t bank_pack_id, const std::string& product_id, const std::string& referer,
                                 const std::map<std::string, std::string>& parameters) {
    mobile::IMobilePlatform* platform = Game::Mobile();
    mobile::IStorePurchases* purchases = platform != nullptr ? platform->Purchases() : nullptr;
    if (purchases == nullptr) {
        // The method returns nothing, so this log line is what records the refused pack.
        core::GameLogger::error("[Bank] no store: pack " + std::to_string(bank_pack_id) + " is not bought");
        return;
    }
    purchases->MakePurchase(bank_pack_id, product_id, referer, parameters);
}

} // namespace game
