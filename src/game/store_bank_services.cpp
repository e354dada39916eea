/*
 * Looks up a product's own price text in the phone store, asking for the platform anew at each
 * call.
 */
#include "game/store_bank_services.h"

#include "mobile/mobile_platform.h"

namespace game {

std::optional<std::string> StoreBankServices::ProductPriceText(const std::string& product_id) const {
    mobile::IMobilePlatform* platform = m_mobile ? m_mobile() : nullptr;
    mobile::IStorePurchases* purchases = platform != nullptr ? platform->Purchases() : nullptr;
    // An empty getter, no platform and a platform without purchases all end here.
    if (purchases == nullptr) {
        return std::nullopt;
    }
    const std::shared_ptr<const mobile::IStoreProduct> product = purchases->GetProduct(product_id);
    if (product == nullptr) {
        return std::nullopt;
    }
    return product->Price();
}

} // namespace game
